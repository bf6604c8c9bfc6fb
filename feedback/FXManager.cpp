/*
 * Flies coin images across the interface to a target and plays particle effects. A coin transfer
 * runs as two chained sequences, a short delay and then one TransferCoins call per coin, which
 * takes the next image from a shared pool and starts a tween that hides it on arrival. Hit effects
 * are fresh copies of a template, destroyed after a delay, while confetti and upgrade effects are
 * single scene objects moved into place and replayed. Missing references are logged and that coin
 * or effect is skipped.
 */
#include "feedback/FXManager.h"

#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

const engine::StaticReset resetInstance([] { FXManager::instance = nullptr; });

constexpr float kFlightDelaySeconds = 0.1f;   // game time, before the first coin's own wait
constexpr float kCoinIntervalSeconds = 0.1f;  // game time between two coins
constexpr float kCoinFlightSeconds = 0.7f;    // real time
constexpr float kShortEffectSeconds = 2.0f;   // game time a destroyed-on-hit copy lives
constexpr float kLongEffectSeconds = 8.0f;    // game time any other copy lives
constexpr float kConfettiRise = 1.0f;         // world units above or below the object

// Gives nullptr for an object with a plain transform, which callers must check.
engine::RectTransform* rectOf(engine::SceneObject& object) {
    return dynamic_cast<engine::RectTransform*>(&object.transform());
}

// Moves an interface element so that its pivot shows at a window pixel.
void placeAtScreenPoint(engine::RectTransform& rect, glm::vec2 pixel) {
    // Works from where the element shows now and shifts it by the difference, so its anchors need
    // not be known.
    const engine::Rect shown = rect.screenRect();
    const glm::vec2 pivotPixel = shown.min + shown.size * rect.pivot();
    const engine::Canvas* canvas = rect.canvas();
    const float pixelsPerUnit = canvas ? canvas->scaling().scale : 1.0f;
    // anchoredPosition is in canvas units, hence the division: at a scale of 2, a pivot showing at
    // pixel 300 and wanted at 500 moves by 100 units.
    rect.setAnchoredPosition(rect.anchoredPosition() + (pixel - pivotPixel) / pixelsPerUnit);
}

}  // namespace

void FXManager::reflect(engine::Reflector& r) {
    r.field("i", i);
    r.field("numberOfCoins", numberOfCoins);
    r.field("coinsTarget", coinsTarget);
    r.field("coinImages", coinImages);
    r.field("confetti", confetti);
    r.field("upgradeParticles", upgradeParticles);
    r.field("confettiOnLevelEnd", confettiOnLevelEnd);
}

void FXManager::methods(engine::Methods<FXManager> m) {
    m.add("PlayConfettiOnLevelEnd", &FXManager::PlayConfettiOnLevelEnd);
}

void FXManager::onCreate() { instance = this; }

void FXManager::onDestroy() {
    // Leaves instance alone when another manager has replaced this one.
    if (instance == this) instance = nullptr;
}

void FXManager::TransferCoinsFromUIToUI(glm::vec3 coinsPositionReference) {
    startSequence(StartFlightAfterDelay(coinsPositionReference, true));
}

void FXManager::TransferCoinFromWorldToCanvas(glm::vec3 coinsPositionReference) {
    startSequence(StartFlightAfterDelay(coinsPositionReference, false));
}

// Waits once for the whole batch, then hands over to a second sequence that spaces out the coins.
engine::Sequence FXManager::StartFlightAfterDelay(glm::vec3 refPos, bool uiTransfer) {
    co_await engine::wait(kFlightDelaySeconds);
    startSequence(WaitThenTransfer(refPos, uiTransfer));
}

engine::Sequence FXManager::WaitThenTransfer(glm::vec3 refPos, bool uiTransfer) {
    // The wait comes before each coin, the first included, so coins leave about 0.2, 0.3, 0.4 s
    // after the request. numberOfCoins is read on every pass, so a change counts during a run, and
    // zero or less sends none.
    for (int32_t sent = 0; sent < numberOfCoins; ++sent) {
        co_await engine::wait(kCoinIntervalSeconds);
        TransferCoins(refPos, uiTransfer);
    }
}

void FXManager::TransferCoins(glm::vec3 pos, bool isUITransfer) {
    const auto poolSize = static_cast<int32_t>(coinImages.size());
    if (poolSize == 0) {
        engine::log::warning("WARNING: FXManager on " + object().path() +
                             " has no coinImages; add interface images for the coin flight");
        return;
    }
    // The pool is used in turn and wraps; an index outside the pool starts it again.
    i = (i >= 0 && i < poolSize - 1) ? i + 1 : 0;
    // The index moves on before use, so i names the last image tried: from 0 with three images the
    // order is 1, 2, 0. It has moved on even if this image turns out to be missing, so the next
    // coin tries another.
    engine::SceneObject* coin = coinImages[static_cast<size_t>(i)].get();
    if (!coin) {
        engine::log::warning("WARNING: FXManager coin image " + std::to_string(i) +
                             " is missing; skipping that coin");
        return;
    }
    engine::RectTransform* coinRect = rectOf(*coin);
    if (!coinRect) {
        engine::log::warning("WARNING: FXManager coin image " + coin->path() +
                             " is not an interface element; give it a rect transform");
        return;
    }
    engine::RectTransform* targetRect = coinsTarget ? rectOf(*coinsTarget) : nullptr;
    if (!targetRect) {
        engine::log::warning("WARNING: FXManager on " + object().path() +
                             " has no coinsTarget interface element; the coins have nowhere to fly");
        return;
    }

    // Switched on only after the checks above, so a coin that has nowhere to fly is not left
    // showing.
    coin->setActive(true);
    if (!isUITransfer) {
        if (engine::Camera* camera = engine::Camera::main()) {
            placeAtScreenPoint(*coinRect, glm::vec2(camera->worldToScreenPoint(pos)));
        } else {
            engine::log::warning(
                "WARNING: no main camera to place a coin at its world position; it flies from where it "
                "stands");
        }
    }

    // The callback runs when the flight ends, and the manager or the coin may be gone by then. It
    // therefore holds references it can test instead of raw pointers.
    engine::Ref<FXManager> self(this);
    engine::Ref<engine::SceneObject> flying(coin);
    // The target's anchoredPosition is used as a plain number, so the coin lands on the target
    // only when both measure it from the same point, as with the same parent, anchors and pivot.
    // It is read once here; a target that moves later is not followed.
    engine::tween::anchorPos(*coinRect, targetRect->anchoredPosition(), kCoinFlightSeconds)
        .setEase(engine::tween::Ease::InOutQuad)
        .setUnscaled(true)
        .onComplete([self, flying] {
            if (!flying) return;
            if (self) {
                self->CallFunction(*flying);
            } else {
                // Without the manager the coin must still be hidden, or it would stay on the
                // target.
                flying->setActive(false);
            }
        });
}

// Hiding ends the flight; the image stays in the pool and is switched on again at its next turn.
void FXManager::CallFunction(engine::SceneObject& coinImage) { coinImage.setActive(false); }

void FXManager::PlayParticles(const engine::TemplateRef& hitParticles, glm::vec3 hitPosition,
                              bool destroyParticles) {
    // The manager's own transform becomes the parent, so these copies sit under it in the
    // hierarchy.
    PlayParticlesWithParent(&transform(), hitParticles, hitPosition, destroyParticles);
}

void FXManager::PlayParticlesWithParent(engine::Transform* parentToSet,
                                        const engine::TemplateRef& hitParticles, glm::vec3 hitPosition,
                                        bool destroyParticles) {
    const engine::Template* source = hitParticles.get();
    if (!source) {
        engine::log::error("Particle template not found: \"" + hitParticles.name +
                           "\"; the effect is skipped");
        return;
    }
    engine::SceneObject* copy = engine::instantiate(*source);
    if (!copy) {
        engine::log::error("Particle template \"" + hitParticles.name +
                           "\" could not be created; the effect is skipped");
        return;
    }
    // The copy keeps the template's rotation and takes the hit's place.
    copy->transform().setPosition(hitPosition);
    copy->transform().setParent(parentToSet, true);
    // Searches the children as well, so the effect need not be on the template's top object. A
    // copy without one is still placed and later destroyed.
    if (auto* effect = copy->getInChildren<engine::ParticleSystem>()) {
        effect->play();
    } else {
        engine::log::warning("WARNING: template \"" + hitParticles.name +
                             "\" carries no particle effect to play");
    }
    // Both settings remove the copy: destroyParticles only chooses between 2 s and 8 s.
    engine::destroy(*copy, destroyParticles ? kShortEffectSeconds : kLongEffectSeconds);
}

void FXManager::PlayConfettiParticles(engine::SceneObject& playerPosition) {
    // Plays one unit above the object: at height 3 the confetti starts at 4.
    playAt(confetti, "confetti",
           playerPosition.transform().position() + glm::vec3(0.0f, kConfettiRise, 0.0f));
}

void FXManager::PlayUpgradeParticles(engine::SceneObject& playerPosition) {
    // Plays one unit below the object, so at height 3 it starts at 2.
    playAt(upgradeParticles, "upgradeParticles",
           playerPosition.transform().position() - glm::vec3(0.0f, kConfettiRise, 0.0f));
}

void FXManager::PlayConfettiOnLevelEnd(float waitTime) { startSequence(PlayConfettiAfter(waitTime)); }

engine::Sequence FXManager::PlayConfettiAfter(float waitTime) {
    co_await engine::wait(waitTime);
    // Tested after the wait, because the effect can be set or go away while the sequence sleeps.
    if (!confettiOnLevelEnd) {
        engine::log::warning("WARNING: FXManager on " + object().path() +
                             " has no confettiOnLevelEnd effect to play");
        co_return;
    }
    confettiOnLevelEnd->play();
}

// Moves the one shared effect, so a second call takes it away from the first place instead of
// adding another. The field name serves only the warning.
void FXManager::playAt(engine::Ref<engine::ParticleSystem>& effect, const char* field,
                       const glm::vec3& position) {
    if (!effect) {
        engine::log::warning("WARNING: FXManager on " + object().path() + " has no " + field +
                             " effect to play");
        return;
    }
    // Moved before it plays, so that it starts at the new place.
    effect->transform().setPosition(position);
    effect->play();
}
