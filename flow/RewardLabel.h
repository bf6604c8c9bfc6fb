#pragma once

#include <string>

#include "engine/core/Component.h"

// The label of a level-end reward control that says what the control pays before the player
// chooses: its text with "{coins}" replaced by the won level's coins times the control's
// multiplier, times the wallet's coin level, as the payment will add them ("CLAIM 3X +300").
// It is written each time the control comes on.
class RewardLabel : public engine::Component {
public:
    // The words, with "{coins}" where the amount goes.
    std::string text = "+{coins}";
    // 1 for the plain reward, 3 for the tripled one.
    int32_t multiplier = 1;

    void reflect(engine::Reflector& r) override;

    // Writes the amount into the Text on this object.
    void onEnable() override;

    // The coins a reward with this multiplier adds to the wallet now.
    static int CoinsPaidFor(int multiplier);
};
