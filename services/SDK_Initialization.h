#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

// Starts the social SDK once per run: the first one created keeps itself across scene loads and
// starts the SDK before its first frame; a later one, brought in by a scene load, removes its
// whole object at once.
class SDK_Initialization : public engine::Component {
public:
    inline static SDK_Initialization* instance = nullptr;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // Initialises the social SDK, with no callbacks.
    void initailzeFB();

private:
    bool duplicate_ = false;
    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};
