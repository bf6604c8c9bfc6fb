#pragma once

#include "engine/core/Component.h"

// Where the analytics service would be started; the hosts start it before the game runs
// (analytics.jsonl in the data folder, unless --no-analytics).
class GameAnalyticsInitialize : public engine::Component {};
