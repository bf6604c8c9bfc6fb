/*
 * Runs an image's alpha up and then down in timed steps. ShowEffect starts the fade-in sequence,
 * which waits, steps the alpha and then starts the fade-out itself, so one follows the other. Both
 * end at once without a usable step, and both write through setAlpha.
 */
#include "feedback/Fade.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

namespace {

const engine::StaticReset resetInstance([] { Fade::instance = nullptr; });

}  // namespace

void Fade::reflect(engine::Reflector& r) {
    r.field("img", img);
    r.field("waitTime", waitTime);
    r.field("startAlpha", startAlpha);
    r.field("fadeAmount", fadeAmount);
    r.field("endAlpha", endAlpha);
    r.field("startDelay", startDelay);
}

void Fade::methods(engine::Methods<Fade> m) { m.add("ShowEffect", &Fade::ShowEffect); }

void Fade::onCreate() {
    instance = this;
    if (!img) img = get<engine::Image>();
}

void Fade::onDestroy() {
    // A later Fade may have taken instance over; destroying an older one must leave that pointer
    // alone.
    if (instance == this) instance = nullptr;
}

void Fade::ShowEffect() { startSequence(FadeInImage()); }

engine::Sequence Fade::FadeInImage() {
    if (!hasUsableStep()) co_return;
    co_await engine::wait(startDelay);
    for (float a = startAlpha; a <= endAlpha; a += fadeAmount) {
        // Replaces an img set beforehand, so from here on this object's own Image is what fades.
        img = get<engine::Image>();
        setAlpha(a);
        co_await engine::wait(waitTime);
    }
    startSequence(FadeOutImage());
}

engine::Sequence Fade::FadeOutImage() {
    if (!hasUsableStep()) co_return;
    // With fadeAmount 0.3 the alpha goes 1, 0.7, 0.4, 0.1; the next value is below 0, so the image
    // stays at about 0.1.
    for (float a = 1.0f; a >= 0.0f; a -= fadeAmount) {
        setAlpha(a);
        co_await engine::wait(waitTime);
    }
}

bool Fade::hasUsableStep() const {
    // A step that is not positive would never reach the end of the fade.
    if (fadeAmount > 0.0f && std::isfinite(fadeAmount)) return true;
    engine::log::warning("WARNING: Fade on " + object().path() + " has fadeAmount " +
                         std::to_string(fadeAmount) + "; give it a positive step such as 0.1");
    return false;
}

void Fade::setAlpha(float alpha) {
    if (!img) {
        engine::log::warning("WARNING: Fade on " + object().path() + " has no image to fade; add an Image");
        return;
    }
    img->color.a = alpha;
}
