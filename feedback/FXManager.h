#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/media/ParticleSystem.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The coin flight (coin images flying to the wallet's coin icon when a reward is paid) and
// one-shot particle effects such as confetti.
class FXManager : public engine::Component {
public:
    inline static FXManager* instance = nullptr;

    // Index of the coin image sent last.
    int32_t i = 0;
    // Coin images sent per flight.
    int32_t numberOfCoins = 0;
    // Where the coins fly to (the wallet's coin icon); an interface element.
    engine::Ref<engine::SceneObject> coinsTarget;
    // The pool of coin images (interface elements), reused in turn.
    std::vector<engine::Ref<engine::SceneObject>> coinImages;
    engine::Ref<engine::ParticleSystem> confetti;
    engine::Ref<engine::ParticleSystem> upgradeParticles;
    engine::Ref<engine::ParticleSystem> confettiOnLevelEnd;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<FXManager> m);
    // Publishes instance.
    void onCreate() override;
    void onDestroy() override;

    // Sends a coin flight from where the coin images stand (a pressed reward control).
    void TransferCoinsFromUIToUI(glm::vec3 coinsPositionReference);
    // Sends a coin flight from the screen point of a world position.
    void TransferCoinFromWorldToCanvas(glm::vec3 coinsPositionReference);
    // Sends numberOfCoins coins, one every 0.1 s of game time.
    engine::Sequence WaitThenTransfer(glm::vec3 refPos, bool uiTransfer);
    // Sends the next coin image of the pool to coinsTarget over 0.7 s of real time.
    void TransferCoins(glm::vec3 pos, bool isUITransfer);
    // Puts a coin image away once its flight has ended.
    void CallFunction(engine::SceneObject& coinImage);

    // Plays a copy of a particle template at a world position under this object; the copy
    // goes after 2 s when destroyParticles is set, after 8 s otherwise.
    void PlayParticles(const engine::TemplateRef& hitParticles, glm::vec3 hitPosition, bool destroyParticles);
    // The same under another parent (nullptr: at the scene's root).
    void PlayParticlesWithParent(engine::Transform* parentToSet, const engine::TemplateRef& hitParticles,
                                 glm::vec3 hitPosition, bool destroyParticles);
    // Plays the confetti 1 unit above an object.
    void PlayConfettiParticles(engine::SceneObject& playerPosition);
    // Plays the upgrade effect 1 unit below an object.
    void PlayUpgradeParticles(engine::SceneObject& playerPosition);
    // Plays the level-end confetti after waitTime seconds of game time.
    void PlayConfettiOnLevelEnd(float waitTime);

private:
    engine::Sequence StartFlightAfterDelay(glm::vec3 refPos, bool uiTransfer);
    engine::Sequence PlayConfettiAfter(float waitTime);
    void playAt(engine::Ref<engine::ParticleSystem>& effect, const char* field, const glm::vec3& position);
};
