#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Holds the panel that a network-availability check would show. The game needs no network to
// play, so nothing checks and the panel stays as the scene has it.
class DataAvailability : public engine::Component {
public:
    engine::Ref<engine::SceneObject> notDataAvailablePanel;

    void reflect(engine::Reflector& r) override;
    void onStart() override {}
    void CheckNetworkAvailibility() {}

    static void methods(engine::Methods<DataAvailability> m);
};
