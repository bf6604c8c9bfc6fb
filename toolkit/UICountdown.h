#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The countdown panel shown before an interstitial: hidden at creation, it shows the remaining
// seconds on scaled game time, then calls back and hides itself.
class UICountdown : public engine::Component {
public:
    void reflect(engine::Reflector& r) override;
    void onCreate() override;

    // Shows the panel and counts `time` seconds down to 0 on `timer`, then calls callback.
    virtual void ShowCountdown(float time, std::function<void()> callback = {});

    // The text of the countdown after `remaining` seconds of a `total`-second run (":05", ":12").
    static std::string CountdownText(float total, float remaining);

    engine::Ref<engine::Text> timer;
    // Kept by those who open the panel; the countdown itself never changes it.
    bool isShowing = false;
};
