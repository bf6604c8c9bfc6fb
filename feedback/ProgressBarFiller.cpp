/*
 * Moves a marker object through three stages, each started by its own call; no stage starts the
 * next. The second and third stages first place the marker at the previous stage's target, so they
 * begin from the right spot wherever it stood before. All three share the slider check and the
 * same delayed, linear tween.
 */
#include "feedback/ProgressBarFiller.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/TransformTweens.h"

namespace {

const engine::StaticReset resetInstance([] { ProgressBarFiller::instance = nullptr; });

constexpr float kDelaySeconds = 1.0f;
constexpr float kMoveSeconds = 3.0f;

}  // namespace

void ProgressBarFiller::reflect(engine::Reflector& r) {
    r.field("slider", slider);
    r.field("firstMove", firstMove);
    r.field("secondMove", secondMove);
    r.field("thirdMove", thirdMove);
}

void ProgressBarFiller::methods(engine::Methods<ProgressBarFiller> m) {
    m.add("moveSliderToFirst", &ProgressBarFiller::moveSliderToFirst);
    m.add("moveSliderToSecond", &ProgressBarFiller::moveSliderToSecond);
    m.add("moveSliderToThird", &ProgressBarFiller::moveSliderToThird);
}

void ProgressBarFiller::onCreate() { instance = this; }

void ProgressBarFiller::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ProgressBarFiller::moveSliderToFirst() {
    // Without a marker the stage is skipped with a warning, before anything dereferences slider.
    if (!hasSlider()) return;
    moveSlider(firstMove);
}

void ProgressBarFiller::moveSliderToSecond() {
    if (!hasSlider()) return;
    slider->transform().setPosition(firstMove);
    // The second stage is the one that switches the marker on; the first and third leave its
    // active state as they find it.
    slider->setActive(true);
    moveSlider(secondMove);
}

void ProgressBarFiller::moveSliderToThird() {
    if (!hasSlider()) return;
    slider->transform().setPosition(secondMove);
    moveSlider(thirdMove);
}

bool ProgressBarFiller::hasSlider() const {
    if (slider) return true;
    engine::log::warning("WARNING: ProgressBarFiller on " + object().path() +
                         " has no slider; set the marker object to move");
    return false;
}

void ProgressBarFiller::moveSlider(const glm::vec3& to) {
    // The delay comes before the move, so the marker arrives 4 s after the call: 1 s waiting and 3
    // s moving.
    engine::tween::move(slider->transform(), to, kMoveSeconds)
        .setEase(engine::tween::Ease::Linear)
        .setDelay(kDelaySeconds);
}
