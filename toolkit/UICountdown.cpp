/*
 * Shows a countdown on its own object for the length of one linear animation. The object is
 * switched off at creation, switched on by ShowCountdown and off again when the animation ends.
 */
#include "toolkit/UICountdown.h"

#include <cmath>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "toolkit/SimpleAnimation.h"

void UICountdown::reflect(engine::Reflector& r) {
    r.field("timer", timer);
    r.field("isShowing", isShowing);
}

void UICountdown::onCreate() { object().setActive(false); }

std::string UICountdown::CountdownText(float total, float remaining) {
    const long seconds = std::lround(remaining);
    // The total decides the leading zero: a total of 5 with 3.4 left gives ":03".
    return (total < 10.0f ? ":0" : ":") + std::to_string(seconds);
}

void UICountdown::ShowCountdown(float time, std::function<void()> callback) {
    object().setActive(true);
    // Tested at each use, as the animation can outlive this component; the callback runs either
    // way.
    engine::Ref<UICountdown> self(this);
    SimpleAnimation::AnimateLinear(
        time,
        [self, time](float v) {
            if (self && self->timer) self->timer->text = CountdownText(time, (1.0f - v) * time);
        },
        [self, callback = std::move(callback)] {
            if (callback) callback();
            if (self) self->object().setActive(false);
        });
}
