#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Preferences;
}

// A line of the mission-complete panel that keeps something ahead of a player who owns every
// gun: the cheapest upgrade still to buy, and how many coins it still needs. While a gun is
// still to be won the line stays empty (the unlock bar says what comes next).
class NextPurchaseLine : public engine::Component {
public:
    // The guns' names by gun id; also how many guns the store has.
    std::vector<std::string> gunNames;

    void reflect(engine::Reflector& r) override;
    void onUpdate() override;

    // The line for a save and a balance: "" while a gun is locked.
    static std::string LineFor(const engine::Preferences& prefs, int coins,
                               const std::vector<std::string>& gunNames);
};
