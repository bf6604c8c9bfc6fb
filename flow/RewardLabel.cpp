/*
 * Fills a reward control's text with the amount it will pay, worked out from the wallet's current
 * values each time the control is enabled.
 */
#include "flow/RewardLabel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "economy/CoinsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {
constexpr std::string_view kAmountMark = "{coins}";
}  // namespace

void RewardLabel::reflect(engine::Reflector& r) {
    r.field("text", text);
    r.field("multiplier", multiplier);
}

void RewardLabel::onEnable() {
    auto* label = get<engine::Text>();
    if (label == nullptr) {
        engine::log::warning("WARNING: the RewardLabel on " + object().path() +
                             " has no Text beside it to write the reward into");
        return;
    }
    // Works on a copy, so the mark is still in text the next time. Only the first mark is
    // replaced; text without one is shown as it is.
    std::string shown = text;
    if (const size_t at = shown.find(kAmountMark); at != std::string::npos)
        shown.replace(at, kAmountMark.size(), std::to_string(CoinsPaidFor(multiplier)));
    label->text = shown;
}

int RewardLabel::CoinsPaidFor(int multiplier) {
    const CoinsManager* wallet = CoinsManager::instance;
    if (wallet == nullptr) return 0;
    // The payment's own sum: the reward times the multiplier, then times the coin level, held
    // within what a balance can hold.
    const int64_t paid = static_cast<int64_t>(wallet->addCoinsCount) * multiplier * wallet->coinsLevel;
    return static_cast<int>(
        std::clamp<int64_t>(paid, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
