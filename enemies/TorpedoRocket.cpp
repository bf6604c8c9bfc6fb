/*
 * Moves a torpedo, hurts the player when it meets the boat and plays out its destruction. A hit on
 * the boat goes through onTriggerEnter to DamageThePlayer and leaves the torpedo running, while
 * DestryTheRocket starts a sequence that ends by removing it. That sequence detaches the trails,
 * lights the fire, sets off the blast, takes the torpedo off the level's targets and destroys the
 * object; destroying_ lets it run once.
 */
#include "enemies/TorpedoRocket.h"

#include "enemies/EnemiesBlastSoundManager.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemySpawn.h"
#include "enemies/LevelTargets.h"
#include "enemies/RemainingTargetsText.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenAnimation.h"
#include "feedback/ThreatMarks.h"
#include "flow/GameManager.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "flow/SwipeRotate.h"

namespace {

constexpr const char* kName = "TorpedoRocket";
// Explosions show above the water line, at these fractions of their template scale.
constexpr float kBlastHeight = 20.0f;
constexpr float kHitBlastScale = 1.0f / 1.5f;
constexpr float kDeathBlastScale = 1.0f / 2.3f;

void ShakeGunRig() {
    auto* rig = engine::findFirst<SwipeRotate>();
    if (rig == nullptr) return;
    // A rig without a hit animation simply does not shake.
    auto* shake = rig->get<engine::tween::TweenAnimation>();
    if (shake == nullptr) return;
    // Rewound first, so that a hit during an earlier shake starts again from the beginning of the
    // animation.
    shake->rewind();
    shake->restart();
}

void PlayBlastSound() {
    GameManager* manager = GameManager::instance;
    EnemiesBlastSoundManager* sounds = manager != nullptr && manager->BlastSound
                                           ? manager->BlastSound->get<EnemiesBlastSoundManager>()
                                           : nullptr;
    if (sounds == nullptr) {
        engine::log::warning(
            "WARNING: GameManager.BlastSound carries no EnemiesBlastSoundManager, so the torpedo blows up "
            "silently");
        return;
    }
    sounds->PlayReload();
}

// Detached with its world pose kept, a trail stays where it is instead of moving on with the
// torpedo. From then on it is not removed along with the torpedo either, hence RemoveTrail.
void LeaveBehind(engine::Ref<engine::SceneObject>& trail) {
    if (trail) trail->transform().setParent(nullptr, true);
}

void RemoveTrail(engine::Ref<engine::SceneObject>& trail) {
    if (trail) engine::destroy(*trail);
}

}  // namespace

void TorpedoRocket::reflect(engine::Reflector& r) {
    r.field("canTransform", canTransform);
    r.field("fireEffect", fireEffect);
    r.field("selfDestructionExplosion", selfDestructionExplosion);
    r.field("trail1", trail1);
    r.field("trail2", trail2);
}

void TorpedoRocket::methods(engine::Methods<TorpedoRocket> m) {
    m.add("DestryTheRocket", &TorpedoRocket::DestryTheRocket);
    m.add("DamageThePlayer", &TorpedoRocket::DamageThePlayer);
    m.add("PerformDestroyEffect", &TorpedoRocket::PerformDestroyEffect);
}

void TorpedoRocket::onUpdate() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: at 60 frames per
    // second one step is 135 / 60 = 2.25 units.
    if (canTransform) transform().translate({0.0f, 0.0f, kSpeed * engine::time::deltaTime()});
}

void TorpedoRocket::onTriggerEnter(engine::Collider& other) {
    // The name must match exactly; entering a volume with another name does nothing.
    if (other.object().name() != "PlayerBoat") return;
    ShakeGunRig();
    DamageThePlayer();
}

void TorpedoRocket::DamageThePlayer() {
    HurtPlayer();
    MarkAttacker(object());
    SpawnScaled(selfDestructionExplosion, transform().position() + glm::vec3(0.0f, kBlastHeight, 0.0f),
                transform().rotation(), kHitBlastScale, *this, "selfDestructionExplosion");
}

void TorpedoRocket::DestryTheRocket() { startSequence(PerformDestroyEffect()); }

engine::Sequence TorpedoRocket::PerformDestroyEffect() {
    // One death per torpedo: a second hit while it burns would count the target twice.
    if (destroying_) co_return;
    // Set before the first wait, so a second call during the waits ends at the check above.
    destroying_ = true;
    if (LevelManager::Instance != nullptr) ShowRemainingTargets(LevelManager::Instance->currentLevel);
    // Whatever brought it down, no off-screen arrow points at the wreck.
    UnmarkTarget(object());
    LeaveBehind(trail1);
    LeaveBehind(trail2);
    co_await engine::wait(0.01f);
    if (fireEffect) {
        fireEffect->setActive(true);
    } else {
        engine::log::warning("WARNING: the torpedo " + object().path() + " has no fireEffect to burn with");
    }
    co_await engine::wait(0.001f);
    SpawnScaled(selfDestructionExplosion, transform().position() + glm::vec3(0.0f, kBlastHeight, 0.0f),
                transform().rotation(), kDeathBlastScale, *this, "selfDestructionExplosion");
    // Looked up after the last wait, so the pointer is used within one uninterrupted run and
    // cannot go stale between these steps.
    LevelInfo* level = CurrentLevelFor(kName);
    if (level != nullptr) RemoveEnemyTarget(*level, object());
    PlayBlastSound();
    if (level != nullptr) {
        CountTargetDown(*level, object());
        // Read after this kill is counted down; a total below zero completes the level just as
        // zero does.
        if (level->totalTargets <= 0) RequestLevelComplete();
    } else {
        ReportTargetDestroyed();
    }
    RemoveTrail(trail1);
    RemoveTrail(trail2);
    engine::destroy(object());
}
