#pragma once

// When a flying-items transfer calls its per-item callback: as each item starts, or as it lands.
enum class PerItemCallbackTiming { ON_BEGIN = 0, ON_FINISH = 1 };
