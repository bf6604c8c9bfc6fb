#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// What the fire control does with this gun, in the words the hints show. It sits on the root
// of a gun template; an empty hint means the gun shows none (a gun whose control is hidden).
class GunHints : public engine::Component {
public:
    // Shown while the player should press and hold the fire control ("HOLD TO ZOOM").
    std::string pressHint;
    // Shown once letting go does something ("RELEASE TO FIRE").
    std::string releaseHint;
    // The whole of how the gun fires, in one line, for the first seconds of a mission with it
    // ("HOLD TO AIM, RELEASE TO LAUNCH").
    std::string introHint;

    void reflect(engine::Reflector& r) override;
};

// A hint label that says what the loaded gun's fire control does. The press and release hints
// share one place on the screen: the press label gives way while its release label is on.
class GunHintText : public engine::Component {
public:
    // The label shows the release hint (otherwise the press hint).
    bool isReleaseHint = false;
    // The label this one gives way to while that label is on.
    engine::Ref<engine::SceneObject> givesWayTo;

    void reflect(engine::Reflector& r) override;

    void onEnable() override;
    // Keeps the text in step with the loaded gun and the label it gives way to.
    void onUpdate() override;

private:
    void refresh();
};

// A hint label that tells, for the first seconds of a mission, how the loaded gun fires (its
// introHint), then fades away. It starts counting when it comes on with the gameplay screen.
// The first-run tutorial teaches a gun that has a fire control with hints of its own, so for
// such a gun this label stays empty while the tutorial runs.
class GunIntroHint : public engine::Component {
public:
    // Seconds of game time the hint is shown, then seconds it takes to fade.
    float showSeconds = 6.0f;
    float fadeSeconds = 0.8f;

    void reflect(engine::Reflector& r) override;

    // Starts the count.
    void onEnable() override;
    // Shows, fades or hides the hint by the time since the label came on.
    void onUpdate() override;

private:
    double shownAt_ = 0.0;
    float fullAlpha_ = -1.0f;
};
