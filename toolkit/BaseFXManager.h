#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Math.h"
#include "toolkit/BaseFX.h"
#include "toolkit/Currency.h"
#include "toolkit/PerItemCallbackTiming.h"
#include "toolkit/SafeInstancedComponent.h"

// The scene's effects manager: seven effect slots prepared when it is created and played at
// world positions through class-level calls, plus floating texts, weapon tracer lines and the
// flight of a currency's model from one object to another. Floating texts and tracers configure
// the copy a play returns, so their slots must make copies (INSTANTIATE or INSTANTIATE_POOLED);
// other modes are reported.
class BaseFXManager : public SafeInstancedComponent<BaseFXManager> {
public:
    using Callback = std::function<void()>;

    void reflect(engine::Reflector& r) override;
    void onCreate() override;

    static void MakeHitParticle(const glm::vec3& pos);
    static void MakeCollectStartEffect(const glm::vec3& pos);
    static void MakeCollectEndEffect(const glm::vec3& pos);
    static void MakeMeleeHitParticle(const glm::vec3& pos);
    static void MakeBloodHitParticle(const glm::vec3& pos);
    // The floating-text slot at pos, showing text in color.
    static void MakeFloatingText(const glm::vec3& pos, const std::string& text, const engine::Color& color);
    // The same with an amount as the currency writes it, in the currency's text colour.
    static void MakeFloatingText(const glm::vec3& pos, CurrencyReference currency, double amount);
    // A line from pos 100 units along direction (a point when direction is about zero).
    static void MakeWeaponTracer(const glm::vec3& pos, const glm::vec3& direction,
                                 const engine::Color& color);
    static void MakeCurrencyTransfer(
        CurrencyReference currency, double amount, engine::Transform& fromPos, engine::Transform& toPos,
        bool playHaptics = true, Callback callback = {}, Callback perItemCallback = {},
        PerItemCallbackTiming perItemCallbackTiming = PerItemCallbackTiming::ON_FINISH, bool render = true);

    PositionEffect hitParticle;
    PositionEffect collectStartEffect;
    PositionEffect collectEndEffect;
    PositionEffect floatingText;
    PositionEffect weaponTracer;
    PositionEffect meleeHitParticle;
    PositionEffect bloodHitParticle;

private:
    // The scene's manager, or nullptr with an error line.
    static BaseFXManager* found();
    static void play(PositionEffect BaseFXManager::*slot, const glm::vec3& pos);
    // The copy a configuring play needs, or nullptr with a line saying why.
    static engine::SceneObject* playForCopy(PositionEffect& slot, const char* slotName, const glm::vec3& pos);
};
