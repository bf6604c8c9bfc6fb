#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "toolkit/Currency.h"
#include "toolkit/PerItemCallbackTiming.h"

// Sends a currency's model flying from one object to another as a transfer animation: the first
// mesh and renderer of the currency's worldModel, scaled to half a unit times worldModelScale,
// placed by worldModelPosition and worldModelRotation. A currency without a usable model flies
// as a coin-shaped disc in its text colour; an undefined currency still runs the timing and the
// callbacks, unseen, with a warning.
void startCurrencyFlight(CurrencyReference currency, double amount, engine::Transform& fromPos,
                         engine::Transform& toPos, bool playHaptics, std::function<void()> callback,
                         std::function<void()> perItemCallback, PerItemCallbackTiming timing, bool render);
