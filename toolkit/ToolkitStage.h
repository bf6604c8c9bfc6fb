#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/Entity.h"

class EntityCurrencyInventory;

// The toolkit's demonstration stage: every `interval` seconds the chest pays the vault coins
// and gems that fly over in arcs; the gems label ticks up item by item from the vault's
// displayed gems, each landing coin raises a floating text, tracers flash and pooled hit
// effects replay over the chest.
class ToolkitStage : public engine::Component {
public:
    void reflect(engine::Reflector& r) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    engine::Ref<Entity> chest;
    engine::Ref<Entity> vault;
    engine::Ref<engine::Text> gemsLabel;
    float interval = 3.0f;  // seconds of game time between payments
    double coinsPerPayment = 20;
    double gemsPerPayment = 8;

private:
    void pay();
    void showGems();
    EntityCurrencyInventory* walletOf(Entity* entity) const;
    float untilNext_ = 0.0f;
};
