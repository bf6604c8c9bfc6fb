#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"

namespace engine::tween {

// What the two tween components share: timing settings from scene data, one tween made at
// the first-frame step (playing, or paused until "Play" when playOnStart is off), and the
// operations scene data and animation events call by name: Play, Pause, Rewind, Restart,
// Complete, Kill. The tween is not killed when it completes, so it can be rewound.
class TweenComponent : public Component {
public:
    float duration = 1.0f;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float delay = 0.0f;
    int32_t loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    // Plays on unscaled time, so it runs while the game is paused.
    bool unscaled = false;
    bool playOnStart = true;
    std::string id;
    Listeners onComplete;

    void reflect(Reflector& r) override;
    static void methods(Methods<TweenComponent> m);

    void onStart() override;
    void onDestroy() override;

    // Plays the tween (making it first if it was never made or was killed).
    void play();
    void pause();
    void rewind();
    void restart();
    void complete();
    void kill();

    const Tween& tween() const { return tween_; }

protected:
    // Makes this component's tween of its transform; the base applies the shared settings.
    virtual Tween make() = 0;

private:
    // The live tween, made on demand; false (with the reason logged) when it cannot be made.
    bool ensureTween();

    Tween tween_;
};

}  // namespace engine::tween
