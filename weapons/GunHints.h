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
