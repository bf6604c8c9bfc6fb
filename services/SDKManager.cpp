/*
 * Keeps two saved counters, one of starts and one of gameplay seconds, and turns a remote version
 * text into the review-mode switch. Creation hooks the game timer to GameController's events and
 * destruction unhooks it, so no handler is left pointing at a dead object. The start initialises
 * the ad manager, asks for the remote text and raises the count of starts last, because the
 * first-play test needs the old count. The counters live in the preferences; the two flags are
 * static and outlive the object.
 */
#include "services/SDKManager.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "flow/GameController.h"
#include "services/AdManager.h"
#include "services/RemoteConfigManager.h"
#include "services/VersionNumber.h"
#include "toolkit/CInvoker.h"

#ifndef SEAGUARD_VERSION
// Without a version from the build, 0.0 applies: it orders below a remote "1.4", which therefore
// turns review mode off.
#define SEAGUARD_VERSION "0.0"
#endif

namespace {

constexpr const char* kTimesPlayedKey = "TimesPlayed";
constexpr const char* kTimeInGameKey = "_game_timeInGame";
constexpr float kFirstPlaySeconds = 120.0f;  // real time
constexpr float kRetrySeconds = 1.0f;        // real time
constexpr float kGameSecond = 1.0f;          // game time

// Asked for at every use rather than kept, so a counter belongs to whichever world is current at
// that moment.
engine::Preferences& preferences() { return engine::World::current().preferences(); }

}  // namespace

std::string SDKManager::buildVersion() { return SEAGUARD_VERSION; }

int SDKManager::timesPlayed() { return preferences().getInt(kTimesPlayedKey, 0); }
// The player never sees these counters: they ride along with the next commit of a change.
void SDKManager::setTimesPlayed(int count) { preferences().setUnseenInt(kTimesPlayedKey, count); }
int SDKManager::timeInGame() { return preferences().getInt(kTimeInGameKey, 0); }
void SDKManager::setTimeInGame(int seconds) { preferences().setUnseenInt(kTimeInGameKey, seconds); }

void SDKManager::methods(engine::Methods<SDKManager> m) {
    m.add("SetRemoteParameters", &SDKManager::SetRemoteParameters);
    m.add("StartGameTimer", &SDKManager::StartGameTimer);
    m.add("StopGameTimer", &SDKManager::StopGameTimer);
    // The timer is started and cancelled by this text, so its spelling must stay the same here, in
    // StartGameTimer and in StopGameTimer.
    m.add("CountGameTime", &SDKManager::CountGameTime);
}

void SDKManager::reflect(engine::Reflector& r) { r.field("adUITimer", adUITimer); }

void SDKManager::onCreate() {
    instance = this;
    // Play time is the time of gameplay: from the Gameplay state until the level is decided.
    GameController::onGameplay.add(this, &SDKManager::StartGameTimer);
    GameController::onLevelComplete.add(this, &SDKManager::StopGameTimer);
    GameController::onLevelFail.add(this, &SDKManager::StopGameTimer);
}

void SDKManager::onStart() {
    AdManager::Init();
    SetRemoteParameters();
    // Must come before the count is raised below, which ends the state of 0 for good. The delayed
    // call writes only a static flag, so it needs no living manager.
    if (timesPlayed() == 0) {
        isFirstPlay = true;
        CInvoker::InvokeDelayed([] { isFirstPlay = false; }, kFirstPlaySeconds, "");
    }
    setTimesPlayed(engine::saturatingAdd(timesPlayed(), 1));
}

void SDKManager::onDestroy() {
    GameController::onGameplay.remove(this, &SDKManager::StartGameTimer);
    GameController::onLevelComplete.remove(this, &SDKManager::StopGameTimer);
    GameController::onLevelFail.remove(this, &SDKManager::StopGameTimer);
    // A newer manager may have taken the pointer already; clearing it then would lose the living
    // one.
    if (instance == this) instance = nullptr;
}

void SDKManager::SetRemoteParameters() {
    if (isDestroyed()) return;
    const auto remote = RemoteConfigManager::GetParameter("REVIEW_MODE", "");
    if (!remote.found) {
        // The retry may come due after this object is gone, so it holds a Ref and tests it instead
        // of using a bare this.
        CInvoker::InvokeDelayed(
            [self = engine::Ref<SDKManager>(this)] {
                if (self) self->SetRemoteParameters();
            },
            kRetrySeconds, "");
        return;
    }
    const std::string& text = remote.value;
    // A text without a dot leaves the mode as it was, with no warning. For a remote "1.4", a
    // running 1.4.0 turns the mode on and 1.3 turns it off; for a remote "1.4.0", a running 1.4 is
    // lower and turns it off.
    if (text.find('.') != std::string::npos) {
        const auto lowest = VersionNumber::parse(text);
        const auto running = VersionNumber::parse(applicationVersion);
        if (lowest && running) {
            reviewMode = *running >= *lowest;
        } else {
            engine::log::warning("WARNING: review mode left " + std::string(reviewMode ? "on" : "off") +
                                 ": \"" + engine::log::shortened(text) + "\" and the application's \"" +
                                 applicationVersion + "\" are not both versions such as 1.4 or 1.4.0");
        }
    }
    engine::log::info("Review mode: " + engine::log::shortened(text));
}

void SDKManager::StartGameTimer() {
    // One timer at a time, however often gameplay starts.
    cancelInvoke("CountGameTime");
    // A restart drops the part of a second already run, as does a stop: only whole seconds are
    // counted.
    invokeRepeating("CountGameTime", kGameSecond, kGameSecond);
}

void SDKManager::StopGameTimer() { cancelInvoke("CountGameTime"); }

void SDKManager::CountGameTime() {
    // A counter at the largest int stays there instead of wrapping to a negative one.
    setTimeInGame(engine::saturatingAdd(timeInGame(), 1));
    AdManager::setTimeFromLastInterstitial(engine::saturatingAdd(AdManager::timeFromLastInterstitial(), 1));
}
