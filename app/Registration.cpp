#include "app/Registration.h"

#include "app/SaveNotice.h"
#include "economy/Registration.h"
#include "enemies/Registration.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Environment.h"
#include "feedback/Registration.h"
#include "flow/Registration.h"
#include "health/Registration.h"
#include "services/Registration.h"
#include "settings/Registration.h"
#include "store_weapons/Registration.h"
#include "toolkit/Registration.h"
#include "weapons/Registration.h"

namespace app {

void registerAllComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    engine::registerEngineComponents(registry);
    // The renderer is part of the game's executable only, so its component registers here.
    registry.add<engine::render::Environment>("Environment");
    // The notice that saving fails stays up over a paused game too.
    registry.add<SaveNotice>("SaveNotice").runsWhilePaused = true;
    registerSettingsComponents(registry);
    registerToolkitComponents(registry);
    registerFlowComponents(registry);
    registerFeedbackComponents(registry);
    registerHealthComponents(registry);
    registerEnemiesComponents(registry);
    registerWeaponsComponents(registry);
    registerServicesComponents(registry);
    registerEconomyComponents(registry);
    registerStoreWeaponsComponents(registry);
}

}  // namespace app
