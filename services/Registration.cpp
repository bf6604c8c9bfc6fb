#include "services/Registration.h"

#include "services/AdVariant.h"
#include "services/DataAvailability.h"
#include "services/GameAnalyticsInitialize.h"
#include "services/SDKManager.h"
#include "services/SDK_Initialization.h"
#include "toolkit/UICountdown.h"

void registerServicesComponents(engine::ComponentRegistry& registry) {
    registry.add<SDKManager>("SDKManager");
    // The SDK manager's advert countdown; the toolkit registers it too, under the same name.
    registry.add<UICountdown>("UICountdown");
    registry.add<AdVariantDatabase>("AdVariantDatabase");
    registry.add<SDK_Initialization>("SDK_Initialization");
    registry.add<GameAnalyticsInitialize>("GameAnalyticsInitialize");
    registry.add<DataAvailability>("DataAvailability");
}
