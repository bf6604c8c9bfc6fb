/*
 * Runs the offer that lets the player go on instead of losing the level. ShowRevivePanel freezes
 * game time and starts Timer, which counts down in real time; the offer ends through GiveHealth,
 * once a video has been watched, or through FailLevel. Both ways out stop countdown_, clear
 * isRevivePanelContinue and set the time scale back to 1, and another way out would have to do the
 * same.
 */
#include <charconv>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "health/HealthManager.h"
#include "services/AdManager.h"
#include "toolkit/CInvoker.h"

// The revive offer of the player's health bar.

namespace {

constexpr const char* kReviveVideo = "REVIVE PLAYER HEALTH";
// What the video gives, as the advert says it to the player.
constexpr const char* kReviveReward = "Revive with half your health";

std::string decimal(float value) {
    char text[32];
    const auto written = engine::toChars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

void setShown(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

void HealthManager::ShowRevivePanel() {
    showReviveCountdown(true);
    if (CounterText) CounterText->text = decimal(countdownTimer);
    setShown(ReviveButton, true);
    isRevivePanelContinue = true;
    // A tick left from an earlier offer would run beside the new one and take off two seconds for
    // each one that passes.
    countdown_.stop();
    countdown_ = startSequence(Timer());
    engine::time::setScale(0.0f);
}

engine::Sequence HealthManager::Timer() {
    co_await engine::waitReal(1.0f);
    countdownTimer -= 1.0f;
    if (CounterText) CounterText->text = decimal(countdownTimer);
    if (countdownTimer <= 0.0f) {
        engine::log::info("Timer reached zero!");
        // The offer waits for the player now: the "0" gives way to what the two choices do.
        if (reviveChoicePrompt) showReviveCountdown(false);
    }
    // Each tick starts the next and stores it in countdown_, so stop() reaches the pending one.
    // From 3 the text goes 2, 1, 0, and at 0 no tick follows.
    if (countdownTimer > 0.0f && isRevivePanelContinue) countdown_ = startSequence(Timer());
}

void HealthManager::GiveHealth() {
    engine::Ref<HealthManager> self = this;
    auto ended = [self](bool watched) {
        if (!self) return;
        if (!watched) {
            // The offer stays open and time stays frozen; only the button is brought up to date.
            self->GetRV();
            return;
        }
        self->isRevivePanelContinue = false;
        // The next offer counts from the full countdown again: the tick that was pending
        // would take its first second off.
        self->countdown_.stop();
        self->playerCurrentHealth = kRevivedHealth;
        if (self->playerHealth) self->playerHealth->setFillAmount(kRevivedHealth);
        engine::time::setScale(1.0f);
        setShown(self->ReviveButton, false);
        setShown(self->RevivePanel, false);
        self->hideReviveCountdown();
        self->countdownTimer = kReviveSeconds;
    };
    AdManager::ShowRewarded(AdVariantReference(kReviveVideo), ended, "", {}, kReviveReward);
}

void HealthManager::GetRV() {
    const bool available = AdManager::IsRewardedAvailable(AdVariantReference(kReviveVideo));
    if (ReviveButton) {
        if (auto* button = ReviveButton->get<engine::Button>()) button->interactable = available;
    }
    if (available) return;
    engine::Ref<HealthManager> self = this;
    // Asks again a second later until a video is available, which also makes the button pressable
    // again.
    CInvoker::InvokeDelayed(
        [self] {
            if (self) self->GetRV();
        },
        1.0f, "");
}

void HealthManager::FailLevel() {
    engine::time::setScale(1.0f);
    isRevivePanelContinue = false;
    countdown_.stop();
    hideReviveCountdown();
    setShown(ReviveButton, false);
    setShown(RevivePanel, false);
    // Comes last, so that the defeat is decided with the offer closed and time running.
    decideDefeat();
}

bool HealthManager::canOfferRevive() const {
    if (!RevivePanel || !ReviveButton) return false;
    return AdManager::IsRewardedAvailable(AdVariantReference(kReviveVideo));
}

void HealthManager::showReviveCountdown(bool on) {
    setShown(reviveChoicePrompt, !on);
    if (!CounterText) return;
    if (engine::Transform* holder = CounterText->transform().parent()) holder->object().setActive(on);
}

void HealthManager::hideReviveCountdown() {
    // This call hides the countdown but shows the prompt, so the prompt has to be hidden after it,
    // not before.
    showReviveCountdown(false);
    setShown(reviveChoicePrompt, false);
}
