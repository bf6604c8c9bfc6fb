/*
 * Feeds taps and drags into a small overlapping menu and checks which button clicks, which control
 * holds the press and whether the interface or the game owns it. The shared record is clicks:
 * buttons made through the button helper append their own name to it when clicked. Input is fed
 * first and takes effect when the world steps, so the checks on clicks, presses and ownership come
 * after a step. Tests that need more canvases or controls add them on top of the menu SetUp has
 * built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Feed.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"

namespace engine::test {
namespace {

// A menu: a Play button, a label over it that lets the pointer through, and an Options
// button drawn after Play that overlaps its right half. The window is the reference size, so
// canvas units are pixels.
struct Routing : UiScene {
    void SetUp() override {
        UiScene::SetUp();
        Canvas& menu = canvas("Menu");
        // Play covers x 300 to 700 and y 400 to 600. Options, 200 units further right, covers x
        // 500 to 900, so x 500 to 700 belongs to both. The tap points in the tests are picked from
        // these ranges.
        play = &button("Play", menu.transform(), {500, 500}, {400, 200});
        // The centre is measured from Play's bottom left, so {200, 100} is the middle of Play and
        // the label covers it exactly.
        RectTransform& label = element("Label", play->transform(), {200, 100}, {400, 200});
        label.object().add<Text>().text = "PLAY";
        options = &button("Options", menu.transform(), {700, 500}, {400, 200});
    }

    // The Image gives the pointer something to hit and adds one entry to the draw list. The click
    // handler runs in a later step, after this call has returned, so it keeps its own copy of
    // name.
    Button& button(const std::string& name, Transform& parent, glm::vec2 centre, glm::vec2 size) {
        RectTransform& rect = element(name, parent, centre, size);
        rect.object().add<Image>();
        Button& made = rect.object().add<Button>();
        made.onClick.add([this, name] { clicks.push_back(name); });
        return made;
    }

    // One step is enough for the press and its release to become a click, so clicks can be read as
    // soon as this returns.
    void tapAt(glm::vec2 at) {
        input::tap(at);
        tw.step();
    }

    Button* play = nullptr;
    Button* options = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Routing, TheTopmostElementTakesTheClick) {
    struct Case {
        const char* name;
        glm::vec2 at;
        bool optionsInteractable;
        std::vector<std::string> expected;
        glm::vec3 optionsScale{1.0f};
    };
    // At x 650 both buttons lie under the pointer. {700, 500} is the centre of Options and also
    // Play's right edge (500 + 200), so that row counts on the edge being inside Play.
    const Case cases[] = {
        {"on Play alone, through its label", {400, 500}, true, {"Play"}},
        {"where both overlap, the later sibling wins", {650, 500}, true, {"Options"}},
        {"a disabled button on top gets no click and blocks the one below", {650, 500}, false, {}},
        {"outside every element", {1500, 900}, true, {}},
        {"a button scaled to nothing takes no click and blocks nothing",
         {700, 500},
         true,
         {"Play"},
         glm::vec3(0.0f)},
        {"nor does one squashed flat on one axis", {650, 500}, true, {"Play"}, {1.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // Both settings are written for every row; otherwise a disabled or flattened Options would
        // carry over into the next one.
        options->interactable = c.optionsInteractable;
        options->transform().setLocalScale(c.optionsScale);
        tapAt(c.at);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(Routing, AControlScaledToNothingOnEitherAxisTakesNoPressAndShowsNothing) {
    // Pop covers x 1400 to 1600 and y 200 to 400, clear of Play and Options, so no other button
    // can take these taps.
    Button& pop = button("Pop", tw.world().findObject("Menu")->transform(), {1500, 300}, {200, 200});
    struct Case {
        const char* name;
        glm::vec3 scale;
        std::vector<std::string> expected;
    };
    // The expected clicks also tell whether Pop should be drawn: a row without a click expects 3
    // draw entries, the row that grows back expects 4.
    const Case cases[] = {
        {"flattened across", {0.0f, 1.0f, 1.0f}, {}},
        {"flattened upright", {1.0f, 0.0f, 1.0f}, {}},
        {"popped to nothing", {0.0f, 0.0f, 1.0f}, {}},
        {"grown back", {1.0f, 1.0f, 1.0f}, {"Pop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        pop.transform().setLocalScale(c.scale);
        // Its pivot, where a rectangle scaled to nothing still lies.
        tapAt({1500, 300});
        EXPECT_EQ(clicks, c.expected);
        // Play's image and label and Options' image show whatever happens to Pop.
        EXPECT_EQ(ui::collectDrawList(tw.world()).size(), c.expected.empty() ? 3u : 4u);
    }
}

// The popup is created before the background, so letting the newest canvas win would hand the
// click to Backdrop. The tap lies inside Confirm, Backdrop and Play at once, with canvas orders 5,
// -1 and the default 0.
TEST_F(Routing, LaterCanvasIsOnTopWhateverItsCreationOrder) {
    Canvas& popup = canvas("Popup", 5);
    Canvas& background = canvas("Background", -1);
    button("Confirm", popup.transform(), {400, 500}, {100, 100});
    button("Backdrop", background.transform(), {400, 500}, {1000, 1000});
    tapAt({400, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"Confirm"});
}

TEST_F(Routing, ClickNeedsTheReleaseOverTheSameButton) {
    input::pressPointer({400, 500});
    tw.step();
    EXPECT_TRUE(play->isPressed());
    input::movePointer({1500, 900});
    tw.step();
    EXPECT_FALSE(play->isPressed()) << "the pressed tint leaves with the pointer";
    input::releasePointer();
    tw.step();
    EXPECT_TRUE(clicks.empty());

    // The whole gesture is fed before a single step. {300, 450} is on Play's left edge, still
    // within the button.
    input::pressPointer({400, 500});
    input::movePointer({300, 450});
    input::releasePointer();
    tw.step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "moving within the button still clicks";
}

TEST_F(Routing, PointerEventsHearTheUpAfterThePointerLeft) {
    Canvas& hud = canvas("Hud", 1);
    // FireButton has no graphic of its own, so only the icon inside it can be hit. The icon's
    // centre {100, 100} is measured from FireButton's bottom left and is therefore its middle.
    RectTransform& fire = element("FireButton", hud.transform(), {1700, 200}, {200, 200});
    PointerEvents& events = fire.object().add<PointerEvents>();
    // The image is a child: the down reaches the PointerEvents above it.
    element("Icon", fire, {100, 100}, {150, 150}).object().add<Image>();
    std::vector<std::string> heard;
    events.onPointerDown.add([&] { heard.push_back("down"); });
    events.onPointerUp.add([&] { heard.push_back("up"); });

    input::pressPointer({1700, 200});
    tw.step();
    // Nothing lies at {900, 900}, so the later up can only arrive because the press is remembered,
    // not because of what is under the pointer.
    input::movePointer({900, 900});
    tw.step();
    EXPECT_TRUE(events.isHeld());
    input::releasePointer();
    tw.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Routing, PointerIsOverTheInterfaceOnlyAboveRaycastTargets) {
    element("Score", tw.world().findObject("Menu")->transform(), {1500, 900}, {300, 80})
        .object()
        .add<Text>()
        .text = "0";
    struct Case {
        const char* name;
        glm::vec2 at;
        bool playOn;
        bool expected;
    };
    // The order of the rows matters. The last two keep the pointer at {400, 500} and change only
    // whether Play is active, so the answer has to follow the scene even when the pointer does not
    // move.
    const Case cases[] = {
        {"over a button's image", {400, 500}, true, true},
        {"over a text that lets the pointer through", {1500, 900}, true, false},
        {"over nothing", {100, 1000}, true, false},
        {"over a button that is switched off", {400, 500}, false, false},
        {"over a button switched back on under a still pointer", {400, 500}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play->object().setActive(c.playOn);
        input::movePointer(c.at);
        tw.step();
        EXPECT_EQ(ui::isPointerOverInterface(), c.expected);
    }
}

// Ownership is settled by what the press lands on and then kept until the release frame is over.
// An image alone makes the press the interface's; PointerEvents on the same object leaves it to
// the game as well.
TEST_F(Routing, APressOnAControlOrAPanelIsTheInterfacesAndOneOnAPressSurfaceIsTheGamesToo) {
    Canvas& hud = canvas("Hud", 1);
    element("Pad", hud.transform(), {1700, 200}, {200, 200}).object().add<PointerEvents>();
    tw.world().findObject("Hud/Pad")->add<Image>();
    element("Panel", hud.transform(), {1700, 800}, {300, 300}).object().add<Image>();
    struct Case {
        const char* name;
        glm::vec2 at;
        bool interfaces;
    };
    const Case cases[] = {
        {"a button", {400, 500}, true},
        {"a panel without a control", {1700, 800}, true},
        {"a press surface (the fire control, a drag pad)", {1700, 200}, false},
        {"the sea, where nothing of the interface is", {100, 1000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input::pressPointer(c.at);
        tw.step();
        EXPECT_EQ(ui::pressBelongsToInterface(), c.interfaces);
        // No element covers {900, 900}, so working out the owner again from the current position
        // would give the wrong answer for the button and the panel.
        input::movePointer({900, 900});  // the drag that follows keeps the owner
        tw.step();
        EXPECT_EQ(ui::pressBelongsToInterface(), c.interfaces);
        input::releasePointer();
        tw.step();
        EXPECT_EQ(ui::pressBelongsToInterface(), c.interfaces) << "on the release frame too";
    }
}

// A control that decides in its first-frame step whether it takes presses, as a reward
// control that waits for a video does.
class UsableWhenReady : public Component {
public:
    // Needs a Button on the same object, which the button helper has already added by the time
    // this component joins it.
    void onStart() override { get<Button>()->interactable = false; }
};

TEST_F(Routing, AControlThatCameOnDecidesWhetherItTakesPressesBeforeItsFirstPress) {
    ComponentRegistry::global().add<UsableWhenReady>("UsableWhenReady");
    Button& claim = button("Claim", tw.world().findObject("Menu")->transform(), {1500, 300}, {300, 120});
    claim.object().add<UsableWhenReady>();
    // Switched off before its first step, so onStart is still to come when the control is switched
    // on again.
    claim.object().setActive(false);
    tw.step();

    // The control comes on during one frame and the player's tap arrives with the next.
    claim.object().setActive(true);
    // This single step both starts the component and routes the waiting tap. The start has to come
    // first, or Claim would be recorded as clicked.
    tapAt({1500, 300});
    EXPECT_FALSE(claim.interactable);
    EXPECT_TRUE(clicks.empty()) << "the tap reached the control before it had looked";
}

}  // namespace
}  // namespace engine::test
