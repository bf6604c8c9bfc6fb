#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/Aim.h"
#include "app/autopilot/Controls.h"
#include "app/autopilot/HumanAim.h"
#include "app/autopilot/Report.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace app::autopilot {

// How the autopilot plays: "play" aims at once and exactly, "human" sees, reacts and drags as
// a person does (a seeded draw of reaction times and aim errors), "idle" presses play and never
// fires.
enum class Mode { Play, Idle, Human };

// What the autopilot picks where the game offers a choice.
struct Choices {
    // Collect a won level's coins tripled for a video instead of plainly.
    bool tripleReward = false;
    // Close every rewarded video as soon as it shows (nothing is then paid for it).
    bool closeVideosEarly = false;
    // Before each level, visit the store: go through the guns (which buys one it can afford)
    // and play with the next gun it owns.
    bool visitStore = false;
    // Hold fire until the revive offer has been taken once (to play a comeback).
    bool holdFireUntilRevived = false;
};

// Plays the game through input only, as a person would: it looks at the screen (which
// buttons are shown, where the enemies are) and presses, drags and releases. It never calls
// the game's code to aim, hit or win, and never moves the game on by itself: after a level it
// goes on only through the controls the screens show, and a run where none leads on fails. It
// reads the game's state only to report.
// States: waiting for the play control (-> in the store) -> playing a level -> through the
// level's end screens -> done.
class Autopilot {
public:
    Autopilot(Mode mode, int levels, Choices choices = {}, uint64_t seed = 1)
        : mode_(mode), levelsWanted_(levels), choices_(choices), chance_(seed) {
        report_.seed = seed;
    }

    // Runs before each frame; false once the wanted levels have been played.
    bool beforeFrame(engine::World& world);

    const Report& report() const { return report_; }
    bool done() const { return state_ == State::Done; }

private:
    enum class State { WaitingForPlay, InStore, Playing, BetweenLevels, Done };

    void waitForPlay(engine::World& world);
    void beginLevel(engine::World& world);
    void shop(engine::World& world);
    // Presses the buy control of the cheapest upgrade on the stand that the shown coins pay
    // for; false when there is none.
    bool buyCheapestUpgrade(engine::World& world);
    // The revive offer: taken in play, declined by the idle autopilot; true while it is up.
    bool answerReviveOffer(engine::World& world);
    // The level's coins and unlock progress, once its end screens have been gone through.
    void settleLevel(engine::World& world);
    void fail(const std::string& why);
    void play(engine::World& world);
    void betweenLevels(engine::World& world);
    void finishLevel(engine::World& world, const std::string& outcome);
    // Aiming and firing while a level is played.
    void fight(engine::World& world);
    void trackTarget(engine::World& world, const engine::Camera* camera);
    void fireAsTheGunWants(engine::World& world);
    // The same as a person does it: only what is on the screen, seen a reaction time late.
    void fightLikeAPerson(engine::World& world);
    void aimLikeAPerson(engine::World& world);
    void fireLikeAPerson(engine::World& world);
    // Picks the noticed target that needs the least turning, keeping the one followed while it
    // is still seen.
    const Sighting* chooseTarget(double now);
    // Turns the view by these angles through a drag, lifting and starting strokes as a thumb does.
    void dragBy(engine::World& world, glm::vec2 degrees);
    void pressFire(engine::World& world);
    void releaseFire();
    // The frame just run applied the last drag: what it did to the view teaches the feel.
    void learnFromView(const engine::World& world, const engine::Camera* camera);
    void stopTouching();
    void noteEnemies();

    Mode mode_;
    int levelsWanted_;
    // The buttons of the screens seen, so that a look does not search every button again.
    ButtonMemory buttons_;
    std::vector<engine::services::AdvertCard*> advertsSeen_;
    Choices choices_;
    // The level just played waits for its coins to be counted.
    bool unsettled_ = false;
    int coinsAtFinish_ = 0;
    // The level-end controls pressed since the level ended, so each is pressed once.
    std::vector<std::string> pressed_;
    // In the store: guns looked at, and frames since the last press there.
    int storeSteps_ = 0;
    // The store step at which the autopilot last pressed a buy control (-1: none yet).
    int storeBuyAt_ = -1;
    bool storeVisited_ = false;
    bool upgradeTried_ = false;
    int64_t storeWait_ = 0;
    double lastEndPressAt_ = 0.0;
    // When the level's end panel was first seen (negative: not yet), so that it is read before
    // the first press.
    double endPanelSeenAt_ = -1.0;
    // The revive offer on screen has had its video asked for.
    bool reviveAsked_ = false;
    State state_ = State::WaitingForPlay;
    Report report_;
    LevelResult current_;
    double levelStart_ = 0.0;
    // How many enemy targets the level has listed so far: kills are counted among these, so a
    // target whose template was missing (never created) is never counted as shot down. Those
    // still there are kept, to tell a new target from one already counted.
    std::vector<engine::Ref<engine::SceneObject>> enemiesSeen_;
    int enemiesCounted_ = 0;
    int64_t framesWaiting_ = 0;

    // The hand on the screen: where the pointer is, whether it is down, and for what.
    enum class Hand { Up, Aiming, HoldingFire };
    Hand hand_ = Hand::Up;
    glm::vec2 pointer_{0.0f};
    glm::vec2 strokeStart_{0.0f};
    glm::vec2 lastMove_{0.0f};
    double fireHeldSince_ = 0.0;
    double strokeStartedAt_ = 0.0;
    // The thumb lifted to press the fire control in the next frame.
    bool firePressWaiting_ = false;
    double lastShotAt_ = -10.0;
    int gun_ = 0;
    std::optional<Sight> sight_;
    // The target followed last frame, to see how fast it moves and aim where it will be.
    const void* lastTargetId_ = nullptr;
    glm::vec3 lastTargetPosition_{0.0f};
    glm::vec3 targetVelocity_{0.0f};
    DragFeel feel_;
    // The view's heading and pitch last frame, in degrees, to learn how drags turn it.
    std::optional<glm::vec2> lastView_;

    // The human profile: what it sees, how its hand moves, what it aims at and since when the
    // crosshair has rested there.
    HumanTraits traits_;
    Chance chance_;
    Eyes eyes_{traits_, chance_};
    Arm arm_{traits_, chance_};
    const void* aimedAt_ = nullptr;
    glm::vec2 aimError_{0.0f};
    bool aimErrorWanted_ = true;
    int shotsAimed_ = 0;
    double settledSince_ = -1.0;
    bool settled_ = false;
    // The gap between the crosshair and the aim, in degrees; nothing while searching.
    std::optional<glm::vec2> gap_;
    // The sweep while searching: its direction (+1 right) and the heading it last checked.
    float scanDirection_ = 1.0f;
    double scanCheckedAt_ = 0.0;
    float scanHeading_ = 0.0f;
};

}  // namespace app::autopilot
