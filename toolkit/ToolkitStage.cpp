/*
 * Runs a repeating payment from one entity's wallet to another's and shows effects around it.
 * Creation makes sure both wallets are set up, empties the vault's and hooks its displayed-item
 * event to the gems label. After that a countdown in untilNext_ drives pay(), which refills the
 * chest, starts the two transfers and raises the effects over the chest.
 */
#include "toolkit/ToolkitStage.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "toolkit/BaseFXManager.h"
#include "toolkit/EntityCurrencyInventory.h"

namespace {
const CurrencyReference kMoney("money");
const CurrencyReference kGems("gems");
}  // namespace

void ToolkitStage::reflect(engine::Reflector& r) {
    r.field("chest", chest);
    r.field("vault", vault);
    r.field("gemsLabel", gemsLabel);
    r.field("interval", interval);
    r.field("coinsPerPayment", coinsPerPayment);
    r.field("gemsPerPayment", gemsPerPayment);
}

// Looks for a wallet among the entity's children and returns it as it is when this entity already
// owns it. Otherwise InitializeModule gets whatever was found, which may be null. A null entity
// gives null.
EntityCurrencyInventory* ToolkitStage::walletOf(Entity* entity) const {
    if (!entity) return nullptr;
    auto* wallet = entity->object().getInChildren<EntityCurrencyInventory>();
    if (wallet && wallet->owner() == entity) return wallet;
    return entity->InitializeModule<EntityCurrencyInventory>(wallet);
}

// Before the displays' first frames, so that they find the currencies in place.
void ToolkitStage::onCreate() {
    if (!chest || !vault) {
        engine::log::error("ToolkitStage needs its chest and vault entities; link both in the scene");
        return;
    }
    // The result is not needed here; the call is made so that the chest's wallet is set up early.
    walletOf(chest.get());
    if (EntityCurrencyInventory* vaultWallet = walletOf(vault.get())) {
        // The stage starts from an empty vault at every run.
        vaultWallet->Clear();
        vaultWallet->Initialize(*vault);
        vaultWallet->onDisplayedItemAdded = [this](const CurrencyQuantity&) { showGems(); };
    }
}

void ToolkitStage::onStart() {
    // Writes the label once from the current amount, as it otherwise changes only when a displayed
    // item is added.
    showGems();
    pay();
}

void ToolkitStage::onUpdate() {
    untilNext_ -= engine::time::deltaTime();
    if (untilNext_ <= 0.0f) pay();
}

void ToolkitStage::pay() {
    // Restarted before the wallet check, so a payment that cannot be made also waits a full
    // interval. The overshoot is dropped: at -0.02 with an interval of 3 the count starts again
    // from 3, not 2.98.
    untilNext_ = interval;
    EntityCurrencyInventory* from = walletOf(chest.get());
    EntityCurrencyInventory* to = walletOf(vault.get());
    // walletOf gives null for an unlinked entity, so past this line both chest and vault are set.
    if (!from || !to) return;
    // The chest never runs dry: it is refilled before it pays.
    from->AddAmount(kMoney, coinsPerPayment, true);
    from->AddAmount(kGems, gemsPerPayment, true);
    // The callback gets its own reference and tests it when it runs, because the vault may be gone
    // by then.
    engine::Ref<Entity> target = vault;
    from->Transfer(*to, kMoney, coinsPerPayment, true, {});
    from->Transfer(*to, kGems, gemsPerPayment, false, [target] {
        if (target)
            BaseFXManager::MakeFloatingText(target->transform().position() + glm::vec3(0, 2, 0), kGems, 8);
    });
    const glm::vec3 at = chest->transform().position();
    BaseFXManager::MakeFloatingText(at + glm::vec3(0, 2.5f, 0), kMoney, coinsPerPayment);
    BaseFXManager::MakeHitParticle(at + glm::vec3(0, 1, 0));
    for (int i = 0; i < 3; ++i) {
        // Only the sideways part varies, so the three tracers fan out while all of them rise and
        // head towards +z.
        const glm::vec3 aim(engine::random::range(-0.4f, 0.4f), 1.0f, 1.0f);
        BaseFXManager::MakeWeaponTracer(at + glm::vec3(0, 1, 0), aim, {1.0f, 0.85f, 0.4f, 0.9f});
    }
}

void ToolkitStage::showGems() {
    EntityCurrencyInventory* wallet =
        vault ? vault->object().getInChildren<EntityCurrencyInventory>() : nullptr;
    // Unlike walletOf, this does not set up a missing wallet; the label just keeps its text.
    if (!gemsLabel || !wallet) return;
    gemsLabel->text = "Gems " + CurrencyReference(kGems).Format(wallet->GetDisplayedAmount(kGems));
}
