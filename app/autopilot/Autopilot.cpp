#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "app/autopilot/Controls.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "health/HealthManager.h"

namespace app::autopilot {

namespace {

// A level nobody finishes in this much game time is given up.
constexpr double kLevelLimitSeconds = 600.0;
// Frames without any control to go on by after a level before the run is given up: longer
// than every wait of the end screens (the panel, the coin flight, the bar, an advert).
constexpr int64_t kNextControlFrames = 60 * 60;
// Game seconds between two presses on the end screens, so that what one press started (a coin
// flight, a video) has shown its outcome before the next control is chosen.
constexpr double kBetweenEndPresses = 3.0;
// Game seconds a player takes to read the end panel before the first press: a video control
// that came up with it has found out by then whether it can be used.
constexpr double kReadingTheEndPanel = 0.5;
// Frames the store's panel and each of its changes are given to settle before the next press.
constexpr int64_t kStoreSettleFrames = 20;
// Guns of the store the autopilot looks through before it plays with the one it is on.
constexpr int kStoreGuns = 4;

// The longest a single aiming drag lasts before the thumb lifts, in seconds of game time.
constexpr double kStrokeSeconds = 0.6;
// A held sniper shot that never came on target is let go after this long.
constexpr double kLongestHoldSeconds = 6.0;

// The controls that move on after a level, in the order a player would pick them: the reward
// first, then continue (or try again), skip, and the restart.
constexpr std::string_view kRewardTripled = "LoadNextLevel3xBonus";
constexpr std::string_view kNextLevelControls[] = {"ShowGunPanel", "ReloadScene", "ReloadSceneSimply",
                                                   "RestartButton"};

}  // namespace

bool Autopilot::beforeFrame(engine::World& world) {
    // An advert covers the game: watch it to its end, then close it, as a player after the
    // reward would.
    if (std::optional<AdvertOnScreen> advert = advertOnScreen(world, advertsSeen_)) {
        stopTouching();
        if (advert->countdownOver || choices_.closeVideosEarly) engine::input::tap(advert->close);
        return state_ != State::Done;
    }
    switch (state_) {
        case State::WaitingForPlay: waitForPlay(world); break;
        case State::InStore: shop(world); break;
        case State::Playing: play(world); break;
        case State::BetweenLevels: betweenLevels(world); break;
        case State::Done: return false;
    }
    return state_ != State::Done;
}

void Autopilot::waitForPlay(engine::World& world) {
    std::optional<glm::vec2> playControl = buttons_.find(world, "TapToPlay");
    if (!playControl) return;
    if (unsettled_) settleLevel(world);
    if (state_ == State::Done) return;
    if (choices_.visitStore && !storeVisited_) {
        if (std::optional<glm::vec2> store = buttons_.find(world, "OpenGarage")) {
            engine::input::tap(*store);
            storeVisited_ = true;
            upgradeTried_ = false;
            storeSteps_ = 0;
            storeBuyAt_ = -1;
            storeWait_ = 0;
            state_ = State::InStore;
            return;
        }
    }
    engine::input::tap(*playControl);
    beginLevel(world);
}

void Autopilot::beginLevel(engine::World& world) {
    current_ = {};
    current_.mission = engine::saturatingAdd(world.preferences().getInt("LevelNumber", 0), 1);
    gun_ = world.preferences().getInt("SelectedVehicleId", 0);
    hand_ = Hand::Up;
    lastShotAt_ = -10.0;
    levelStart_ = world.clock().time;
    current_.gun = gun_;
    enemiesSeen_.clear();
    enemiesCounted_ = 0;
    eyes_.forget();
    arm_.stop();
    aimedAt_ = nullptr;
    gap_.reset();
    state_ = State::Playing;
    engine::log::info("Autopilot: pressed play for Mission " + std::to_string(current_.mission));
}

void Autopilot::shop(engine::World& world) {
    if (++storeWait_ < kStoreSettleFrames) return;
    storeWait_ = 0;
    // A gun sold for coins shows its price on a buy control: the autopilot presses it once for
    // each such gun it comes to (the store says so when the coins do not suffice).
    if (storeBuyAt_ != storeSteps_) {
        if (std::optional<glm::vec2> buy = buttons_.find(world, "BuyGun")) {
            engine::input::tap(*buy);
            storeBuyAt_ = storeSteps_;
            return;
        }
    }
    // The play control shows under every gun the player owns: play with the first owned one
    // after the gun the store opened on.
    std::optional<glm::vec2> playControl = buttons_.find(world, "CloseGarage");
    if (playControl && (storeSteps_ > 0 || storeSteps_ >= kStoreGuns)) {
        // Before playing, the cheapest upgrade of the gun on the stand that the coins shown
        // can pay for, once a visit.
        if (!upgradeTried_) {
            upgradeTried_ = true;
            if (buyCheapestUpgrade(world)) return;
        }
        engine::input::tap(*playControl);
        beginLevel(world);
        return;
    }
    if (storeSteps_ < kStoreGuns) {
        if (std::optional<glm::vec2> next = buttons_.find(world, "ShowNext")) {
            engine::input::tap(*next);
            ++storeSteps_;
            return;
        }
    }
    fail("the store showed no way to play after " + std::to_string(storeSteps_) + " guns");
}

bool Autopilot::buyCheapestUpgrade(engine::World& world) {
    const engine::Text* wallet = nullptr;
    if (engine::SceneObject* amount = world.findObject("Canvas/CoinsBox/Amount"))
        wallet = amount->get<engine::Text>();
    const std::optional<int> coins = wallet != nullptr ? readAmount(wallet->text) : std::nullopt;
    if (!coins) return false;
    std::optional<ReadableButton> cheapest;
    int cheapestPrice = 0;
    for (std::string_view control : {"BuyPower", "BuyMagazine", "BuyScope"}) {
        std::optional<ReadableButton> offer = findButtonWithLabel(world, control);
        if (!offer) continue;
        const std::optional<int> price = readAmount(offer->label);
        if (!price || *price > *coins || (cheapest && *price >= cheapestPrice)) continue;
        cheapest = offer;
        cheapestPrice = *price;
    }
    if (!cheapest) return false;
    engine::input::tap(cheapest->at);
    engine::log::info("Autopilot: bought an upgrade for " + std::to_string(cheapestPrice) + " coins");
    return true;
}

bool Autopilot::answerReviveOffer(engine::World& world) {
    std::optional<glm::vec2> revive = buttons_.find(world, "GiveHealth");
    std::optional<glm::vec2> giveUp = buttons_.find(world, "FailLevel");
    if (!revive && !giveUp) {
        reviveAsked_ = false;
        return false;
    }
    stopTouching();
    // One video a level: if it was not watched, or the level brings the offer back, the
    // autopilot gives up, so that every level it plays comes to an end. The human profile
    // gives up at once, so that its wins measure the mission and not the videos.
    if (mode_ == Mode::Play && revive && !reviveAsked_ && current_.revives == 0) {
        engine::input::tap(*revive);
        reviveAsked_ = true;
        ++current_.revives;
        return true;
    }
    if (giveUp) engine::input::tap(*giveUp);
    return true;
}

void Autopilot::play(engine::World& world) {
    noteEnemies();
    if (GameController* controller = world.findFirst<GameController>()) {
        if (controller->gameState == GameState::Complete) return finishLevel(world, "won");
        if (controller->gameState == GameState::Fail) return finishLevel(world, "lost");
    }
    if (answerReviveOffer(world)) return;
    if (world.clock().time - levelStart_ > kLevelLimitSeconds) return finishLevel(world, "unfinished");
    if (mode_ == Mode::Idle) return;
    if (choices_.holdFireUntilRevived && current_.revives == 0) return;
    if (mode_ == Mode::Human) return fightLikeAPerson(world);
    fight(world);
}

void Autopilot::fight(engine::World& world) {
    // The view is looked up once a frame: nothing moves it while the autopilot looks.
    const engine::Camera* camera = engine::Camera::main();
    learnFromView(world, camera);
    trackTarget(world, camera);
    fireAsTheGunWants(world);
}

void Autopilot::learnFromView(const engine::World& world, const engine::Camera* camera) {
    if (camera == nullptr) return;
    const glm::vec3 f = camera->transform().forward();
    const glm::vec2 view(headingDegrees(f), pitchDegrees(f));
    if (lastView_) {
        glm::vec2 turned = view - *lastView_;
        if (turned.x > 180.0f) turned.x -= 360.0f;
        if (turned.x < -180.0f) turned.x += 360.0f;
        feel_.learn(lastMove_, turned, world.clock().deltaTime);
    }
    lastView_ = view;
}

void Autopilot::trackTarget(engine::World& world, const engine::Camera* camera) {
    lastMove_ = glm::vec2(0.0f);
    std::optional<Target> target = nearestEnemy(camera);
    if (target && target->id == lastTargetId_ && world.clock().deltaTime > 0.0f) {
        targetVelocity_ = (target->position - lastTargetPosition_) / world.clock().deltaTime;
    } else {
        targetVelocity_ = glm::vec3(0.0f);
    }
    lastTargetId_ = target ? target->id : nullptr;
    if (target) lastTargetPosition_ = target->position;
    // Every shot lands on whatever is under the crosshair when it arrives, so the crosshair
    // stays on the target itself; it only aims one frame ahead, since the view turns this
    // frame and the target has moved on by the next.
    const float lead = world.clock().deltaTime;
    sight_ = target ? sightOf(camera, target->position + targetVelocity_ * lead) : std::nullopt;
    if (!sight_) {
        if (hand_ == Hand::Aiming) stopTouching();
        return;
    }
    dragBy(world, glm::vec2(sight_->right, sight_->up));
}

void Autopilot::dragBy(engine::World& world, glm::vec2 degrees) {
    const glm::vec2 screen = engine::input::screenSize();
    if (hand_ == Hand::Up) {
        if (firePressWaiting_) return;
        // A drag starts away from the controls, left of the centre where nothing is shown.
        strokeStart_ = pointer_ = glm::vec2(screen.x * 0.3f, screen.y * 0.55f);
        engine::input::pressPointer(pointer_);
        hand_ = Hand::Aiming;
        strokeStartedAt_ = world.clock().time;
        return;
    }
    const glm::vec2 move = feel_.pixelsFor(degrees.x, degrees.y, world.clock().deltaTime);
    pointer_ += move;
    lastMove_ = move;
    engine::input::movePointer(pointer_);
    // A stroke that has run far or long lifts and starts again, as a thumb would (lifting is
    // also what the tutorial waits for after the first drag).
    const bool offScreen =
        pointer_.x < 0.0f || pointer_.y < 0.0f || pointer_.x > screen.x || pointer_.y > screen.y;
    const bool longStroke = world.clock().time - strokeStartedAt_ > kStrokeSeconds;
    if (hand_ == Hand::Aiming &&
        (glm::length(pointer_ - strokeStart_) > screen.y * 0.35f || offScreen || longStroke))
        stopTouching();
}

void Autopilot::fireAsTheGunWants(engine::World& world) {
    if (firePressWaiting_) {
        firePressWaiting_ = false;
        if (hand_ == Hand::Up) pressFire(world);
        return;
    }
    const double now = world.clock().time;
    const bool onTarget = sight_ && sight_->angle() < 0.6f;
    const bool nearTarget = sight_ && sight_->angle() < 4.0f;
    switch (gun_) {
        case 0:  // the sniper rifle: hold until the scope shows, then release on target
            if (hand_ == Hand::HoldingFire) {
                if (onTarget && scopeShown(world)) releaseFire();
                if (now - fireHeldSince_ > kLongestHoldSeconds) releaseFire();
            } else if (nearTarget && now - lastShotAt_ > 1.5 && !scopeShown(world)) {
                // The last shot's scope closes first: pressed before, it would stay open and
                // no longer tell when the next shot is ready.
                pressFire(world);
            }
            break;
        default:  // the rocket launcher and the burst machine gun fire on release; the crosshair
                  // machine gun fires by itself, and a press is what its hints ask for
            if (hand_ == Hand::HoldingFire) {
                if (now - fireHeldSince_ > 0.1) releaseFire();
            } else if ((gun_ == 1 ? nearTarget : onTarget) && now - lastShotAt_ > (gun_ == 1 ? 2.5 : 1.2)) {
                pressFire(world);
            }
            break;
    }
}

void Autopilot::pressFire(engine::World& world) {
    std::optional<glm::vec2> fire = findPressControl(world, "MousDownCalled");
    if (!fire) return;
    if (hand_ != Hand::Up) {
        // Lift the aiming thumb first: a lift and a press in one frame would read as a tap
        // on the fire control, which a hold-to-zoom gun takes as a cancel.
        stopTouching();
        firePressWaiting_ = true;
        return;
    }
    firePressWaiting_ = false;
    pointer_ = *fire;
    engine::input::pressPointer(pointer_);
    hand_ = Hand::HoldingFire;
    fireHeldSince_ = world.clock().time;
    lastView_.reset();
}

void Autopilot::releaseFire() {
    engine::input::releasePointer();
    hand_ = Hand::Up;
    ++current_.shots;
    lastShotAt_ = fireHeldSince_;
    lastView_.reset();
}

void Autopilot::stopTouching() {
    if (hand_ == Hand::HoldingFire) return releaseFire();
    if (hand_ == Hand::Aiming) engine::input::releasePointer();
    hand_ = Hand::Up;
    lastView_.reset();
}

void Autopilot::noteEnemies() {
    if (LevelManager::Instance == nullptr) return;
    // Gone targets stay counted but are no longer compared with.
    std::erase_if(enemiesSeen_, [](const auto& seen) { return !seen; });
    for (const auto& enemy : LevelManager::Instance->currentLevel.EnemyAeroplanesList) {
        if (!enemy) continue;
        // Only live entries are compared: a destroyed one never matches a newer object.
        const bool known = std::any_of(enemiesSeen_.begin(), enemiesSeen_.end(),
                                       [&](const auto& seen) { return seen && seen.get() == enemy.get(); });
        if (known) continue;
        enemiesSeen_.push_back(enemy);
        ++enemiesCounted_;
    }
}

void Autopilot::finishLevel(engine::World& world, const std::string& outcome) {
    stopTouching();
    current_.outcome = outcome;
    current_.gameSeconds = world.clock().time - levelStart_;
    noteEnemies();
    if (LevelManager::Instance != nullptr) {
        int alive = 0;
        for (const auto& enemy : LevelManager::Instance->currentLevel.EnemyAeroplanesList)
            alive += enemy ? 1 : 0;
        current_.kills = std::max(0, enemiesCounted_ - alive);
    }
    if (HealthManager* health = world.findFirst<HealthManager>())
        current_.playerHealth = health->playerCurrentHealth;
    current_.coins = world.preferences().getInt("Coin", 0);
    coinsAtFinish_ = current_.coins;
    report_.levels.push_back(current_);
    engine::log::info("Autopilot: Mission " + std::to_string(current_.mission) + " " + outcome + " after " +
                      std::to_string(static_cast<int>(current_.gameSeconds)) + " s, " +
                      std::to_string(current_.kills) + " kills, player health " +
                      std::to_string(current_.playerHealth));
    framesWaiting_ = 0;
    lastEndPressAt_ = -kBetweenEndPresses;
    endPanelSeenAt_ = -1.0;
    pressed_.clear();
    unsettled_ = true;
    // An unfinished level has no end screens to go through.
    state_ = outcome == "unfinished" ? State::Done : State::BetweenLevels;
    if (state_ == State::Done) settleLevel(world);
}

void Autopilot::settleLevel(engine::World& world) {
    unsettled_ = false;
    storeVisited_ = false;
    if (!report_.levels.empty()) {
        LevelResult& last = report_.levels.back();
        last.coins = world.preferences().getInt("Coin", 0);
        last.reward = last.coins - coinsAtFinish_;
        last.unlockProgress = world.preferences().getFloat("NumberOfRepetationCount", 0.0f);
    }
    if (static_cast<int>(report_.levels.size()) < levelsWanted_ && state_ != State::Done) return;
    report_.gunsOwned.clear();
    for (int gun = 0; world.preferences().hasKey("VehicleStatusId" + std::to_string(gun)); ++gun) {
        if (world.preferences().getString("VehicleStatusId" + std::to_string(gun), "") == "Unlocked")
            report_.gunsOwned.push_back(gun);
    }
    state_ = State::Done;
}

void Autopilot::fail(const std::string& why) {
    stopTouching();
    report_.failure = why;
    engine::log::error("Autopilot: " + why);
    state_ = State::Done;
}

void Autopilot::betweenLevels(engine::World& world) {
    // The end screens reloaded the scene: the home screen is back.
    if (buttons_.find(world, "TapToPlay")) {
        state_ = State::WaitingForPlay;
        return;
    }
    ++framesWaiting_;
    const double now = world.clock().time;
    if (endPanelSeenAt_ < 0.0) {
        for (std::string_view control : kNextLevelControls)
            if (buttons_.find(world, control)) endPanelSeenAt_ = now;
    }
    const bool panelRead = endPanelSeenAt_ >= 0.0 && now - endPanelSeenAt_ >= kReadingTheEndPanel;
    if (panelRead && now - lastEndPressAt_ >= kBetweenEndPresses) {
        const auto pressOnce = [&](std::string_view control) {
            if (std::find(pressed_.begin(), pressed_.end(), control) != pressed_.end()) return false;
            std::optional<glm::vec2> at = buttons_.find(world, control);
            if (!at) return false;
            engine::input::tap(*at);
            engine::log::info("Autopilot: pressed the control that does " + std::string(control));
            pressed_.emplace_back(control);
            lastEndPressAt_ = world.clock().time;
            framesWaiting_ = 0;
            return true;
        };
        if (choices_.tripleReward && pressOnce(kRewardTripled)) return;
        for (std::string_view control : kNextLevelControls)
            if (pressOnce(control)) return;
    }
    if (framesWaiting_ < kNextControlFrames) return;
    fail("no control on the screen led on after Mission " + std::to_string(report_.levels.back().mission));
}

}  // namespace app::autopilot
