/*
 * Runs a shooter's endless cycle of waiting, pausing and firing, as one sequence started in
 * onStart. Each round picks one aim point through pickAimPoint, and InstantiateBullet then makes
 * the bullets one by one, scatters them around that point and hands each to its BulletMovement,
 * which does the flying and the damage. The lists of possible targets belong to the current level
 * and are read anew for each pick, so they may shrink while a burst is running.
 */
#include "weapons/BulletLerpToTarget.h"

#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "flow/LevelManager.h"
#include "weapons/BulletMovement.h"
#include "weapons/GunInPlay.h"

namespace {

constexpr const char* kBulletTemplate = "BulletPrefab";

// Points into the level's own list rather than copying it; null means there is no level manager
// yet.
const std::vector<engine::Ref<engine::SceneObject>>* listOf(bool enemies) {
    if (LevelManager::Instance == nullptr) return nullptr;
    LevelInfo& level = LevelManager::Instance->currentLevel;
    return enemies ? &level.EnemyAeroplanesList : &level.PlayerBaseList;
}

}  // namespace

void BulletLerpToTarget::reflect(engine::Reflector& r) {
    r.field("shootingPos", shootingPos);
    r.field("bulletSpeed", bulletSpeed);
    r.field("sphereArea", sphereArea);
    r.field("fireDelay", fireDelay);
    r.field("minNextFireDelay", minNextFireDelay);
    r.field("maxNextFireDelay", maxNextFireDelay);
    r.field("minBulletPerBrust", minBulletPerBrust);
    r.field("maxBulletPerBrust", maxBulletPerBrust);
    r.field("inPlayerHand", inPlayerHand);
    r.field("isDummyBullets", isDummyBullets);
    r.field("isDrone", isDrone);
}

void BulletLerpToTarget::methods(engine::Methods<BulletLerpToTarget> m) {
    m.add("InstantiateBullet", &BulletLerpToTarget::InstantiateBullet);
}

void BulletLerpToTarget::onStart() { startSequence(BurstCycle()); }

engine::Sequence BulletLerpToTarget::BurstCycle() {
    for (;;) {
        // The distance is tested only here, once per round: a burst already begun goes on even if
        // the camera moves away. Without a camera the wait simply continues.
        co_await engine::until([this] {
            engine::Camera* camera = gun_in_play::mainCamera();
            return camera != nullptr &&
                   glm::distance(camera->transform().position(), transform().position()) < kWakeDistance;
        });
        // One draw serves both pauses of the round. With the default 3 s pauses and 0.05 s
        // fireDelay, the last bullet of a burst and the first of the next are 0.05 + 3 + 3 = 6.05
        // s apart, if the camera is still near.
        const float pause = engine::random::range(minNextFireDelay, maxNextFireDelay);
        co_await engine::wait(pause);
        if (!pickAimPoint()) co_return;

        for (int32_t fired = 0;;) {
            // The burst length is drawn anew before every bullet.
            const int32_t length = engine::random::range(minBulletPerBrust, maxBulletPerBrust);
            // With bounds 2 and 5 each draw gives 2, 3 or 4, so a burst has at least 2 bullets and
            // at most 4, and short ones are likelier. With both at 0 nothing is fired.
            if (fired >= length) break;
            InstantiateBullet();
            co_await engine::wait(fireDelay);
            ++fired;
        }
        co_await engine::wait(pause);
    }
}

// Returns false only when there is no list or it is empty, which ends the cycle; this holds for a
// drone too, though it aims at the camera. If the picked object is gone, the previous aim point
// stays.
bool BulletLerpToTarget::pickAimPoint() {
    const auto* list = listOf(inPlayerHand);
    if (list == nullptr || list->empty()) return false;
    randomEnemy = engine::random::range(0, static_cast<int>(list->size()));
    const engine::Ref<engine::SceneObject>& picked = (*list)[static_cast<size_t>(randomEnemy)];
    engine::Camera* camera = gun_in_play::mainCamera();
    if (!inPlayerHand && isDrone && camera != nullptr) {
        RandomTargetPosition = camera->transform().position();
    } else if (picked) {
        RandomTargetPosition = picked->transform().position();
    }
    return true;
}

void BulletLerpToTarget::InstantiateBullet() {
    const engine::Template* source = engine::resources::loadTemplate(kBulletTemplate);
    if (source == nullptr) {
        engine::log::error(std::string("Prefab not found in Resources folder: ") + kBulletTemplate);
        return;
    }
    const glm::vec3 from = shootingPos ? shootingPos->position() : transform().position();
    engine::SceneObject* bullet = engine::instantiate(*source, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (bullet == nullptr) return;
    auto* glide = bullet->get<BulletMovement>();
    if (glide != nullptr && isDummyBullets) glide->Stopdamaging = true;
    const glm::vec3 scatter = engine::random::insideUnitSphere();

    // The object that takes the damage is drawn for each bullet, apart from the burst's aim point.
    targetObject = nullptr;
    if (const auto* list = listOf(inPlayerHand); list != nullptr && !list->empty()) {
        randomEnemy = engine::random::range(0, static_cast<int>(list->size()));
        targetObject = (*list)[static_cast<size_t>(randomEnemy)];
    }
    if (gun_in_play::levelHasEnded() || !targetObject) {
        engine::destroyNow(*bullet);
        return;
    }
    if (glide == nullptr) {
        engine::log::warning(std::string("WARNING: ") + kBulletTemplate +
                             " has no BulletMovement; it stays where it was made");
        return;
    }
    glide->SetTarget(RandomTargetPosition + scatter * sphereArea, targetObject.get(), bulletSpeed);
}
