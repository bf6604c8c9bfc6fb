#include "services/Registration.h"

#include "services/AdVariant.h"
#include "services/DataAvailability.h"
#include "services/GameAnalyticsInitialize.h"
#include "services/SDKManager.h"
#include "services/SDK_Initialization.h"

void registerServicesComponents(engine::ComponentRegistry& registry) {
    registry.add<SDKManager>("SDKManager");
    registry.add<AdVariantDatabase>("AdVariantDatabase");
    registry.add<SDK_Initialization>("SDK_Initialization");
    registry.add<GameAnalyticsInitialize>("GameAnalyticsInitialize");
    registry.add<DataAvailability>("DataAvailability");
}
