#pragma once

#include <vector>

#include "economy/GunUpgrades.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The store's upgrade controls beside the stat bars: for the gun on the stand, when the player
// owns it, each row shows its upgrade's level and a buy control with the next level's price.
// A press buys that level if the wallet holds enough (saved at once, with the coins), and
// says "Not Enough Cash" otherwise. Rows whose upgrade the gun does not take are hidden.
class GunUpgradeShop : public engine::Component {
public:
    // Per quality (UpgradeQuality order): the level's label, and the buy control (its first
    // child's text shows the price).
    std::vector<engine::Ref<engine::Text>> levelTexts;
    std::vector<engine::Ref<engine::Button>> buyButtons;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<GunUpgradeShop> m);
    // Keeps the rows in step with the gun on the stand, the saved levels and the wallet.
    void onUpdate() override;

    // The buy controls of the three rows.
    void BuyPower();
    void BuyMagazine();
    void BuyScope();

    // The gun on the stand, or -1 when the store shows none.
    static int GunOnStand();

private:
    void buy(UpgradeQuality quality);
    void showRow(size_t row, int gunId, bool owned);
};
