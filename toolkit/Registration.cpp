/*
 * Ties each toolkit component type to a text name in the registry it is given.
 */
#include "toolkit/Registration.h"

#include "toolkit/BaseFXManager.h"
#include "toolkit/Currency.h"
#include "toolkit/Database.h"
#include "toolkit/Entity.h"
#include "toolkit/EntityCurrencyInventory.h"
#include "toolkit/EntityLevelXP.h"
#include "toolkit/FXEvent.h"
#include "toolkit/FloatingTextRise.h"
#include "toolkit/ParticlePoolRelease.h"
#include "toolkit/SimpleAnimation.h"
#include "toolkit/SimpleVectorPath.h"
#include "toolkit/ToolkitStage.h"
#include "toolkit/TransferAnimation.h"
#include "toolkit/UICountdown.h"
#include "toolkit/UICurrencyDisplay.h"

// The strings are what scene data refers to, so renaming a class must leave its string alone or
// existing scenes no longer match. SafeInstancedManagerComponent::instance() also asks the global
// registry for its type's name, so a manager such as SimpleAnimation belongs there before its
// first use.
void registerToolkitComponents(engine::ComponentRegistry& registry) {
    registry.add<SimpleAnimation>("SimpleAnimation");
    registry.add<SimpleVectorPath>("SimpleVectorPath");
    registry.add<UICountdown>("UICountdown");
    registry.add<Database>("Database");
    registry.add<Entity>("Entity");
    registry.add<EntityLevelXP>("EntityLevelXP");
    registry.add<EntityCurrencyInventory>("EntityCurrencyInventory");
    registry.add<CurrencyDatabase>("CurrencyDatabase");
    registry.add<UICurrencyDisplay>("UICurrencyDisplay");
    registry.add<TransferAnimation>("TransferAnimation");
    registry.add<BaseFXManager>("BaseFXManager");
    registry.add<FXEvent>("FXEvent");
    registry.add<ParticlePoolRelease>("ParticlePoolRelease");
    registry.add<FloatingTextRise>("FloatingTextRise");
    registry.add<ToolkitStage>("ToolkitStage");
}
