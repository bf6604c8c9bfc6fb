/*
 * Drives one tween from a component's scene settings. The operations that need a tween go through
 * ensureTween(), which makes it on first use, or anew after a kill, and hands over the settings as
 * they stand at that moment; later changes to the fields reach only the next tween made.
 */
#include "engine/tween/TweenComponent.h"

namespace engine::tween {

void TweenComponent::reflect(Reflector& r) {
    r.field("duration", duration);
    r.field("ease", ease);
    r.field("overshoot", overshoot);
    r.field("delay", delay);
    r.field("loops", loops);
    r.field("loopType", loopType);
    r.field("relative", relative);
    r.field("unscaled", unscaled);
    r.field("playOnStart", playOnStart);
    r.field("id", id);
    r.field("onComplete", onComplete);
}

void TweenComponent::methods(Methods<TweenComponent> m) {
    m.add("Play", &TweenComponent::play);
    m.add("Pause", &TweenComponent::pause);
    m.add("Rewind", &TweenComponent::rewind);
    m.add("Restart", &TweenComponent::restart);
    m.add("Complete", &TweenComponent::complete);
    m.add("Kill", &TweenComponent::kill);
}

void TweenComponent::onStart() {
    if (tween_.isActive()) return;  // already made by an early Play
    if (!ensureTween()) return;
    if (playOnStart) tween_.play();
}

// Must come before the component goes, since the tween's on-complete callback holds this.
void TweenComponent::onDestroy() { tween_.kill(); }

void TweenComponent::play() {
    if (ensureTween()) tween_.play();
}

void TweenComponent::pause() { tween_.pause(); }

void TweenComponent::rewind() {
    if (ensureTween()) tween_.rewind();
}

void TweenComponent::restart() {
    if (ensureTween()) tween_.restart();
}

void TweenComponent::complete() {
    if (ensureTween()) tween_.complete();
}

void TweenComponent::kill() { tween_.kill(); }

bool TweenComponent::ensureTween() {
    if (tween_.isActive()) return true;
    Tween made = make();
    if (!made.isActive()) return false;
    TweenDesc desc;
    desc.ease = ease;
    desc.overshoot = overshoot;
    desc.delay = delay;
    desc.loops = loops;
    desc.loopType = loopType;
    desc.relative = relative;
    desc.unscaled = unscaled;
    // Without auto-kill the tween stays after its end, so rewind() and restart() can use it again.
    // It is made paused so that the caller decides when it runs.
    desc.autoKill = false;
    desc.paused = true;
    desc.id = id;
    made.set(desc).onComplete([this] { onComplete.invoke(); });
    tween_ = made;
    return true;
}

}  // namespace engine::tween
