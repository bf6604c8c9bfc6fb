/*
 * Turns gamepad and keyboard input into focus moves, button clicks and slider steps. Each
 * interfaceInput reads a direction, a Tab and a press, then gathers the reachable controls afresh,
 * so the focus is checked against the interface as it stands that frame. With no input and nothing
 * focused it returns before that search. The focus() method swaps the focused object and its saved
 * scale together, so the enlargement is undone on the element that got it.
 */
#include "engine/ui/Navigation.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

using input::GamepadAxis;
using input::GamepadButton;
using input::Key;

struct Control {
    SceneObject* object;
    glm::vec2 centre;
};

// Stricter than the pointer's hit test: the Button or Slider must also be interactable, and an
// object with only PointerEvents does not count.
bool isControl(SceneObject& object) {
    for (Button* b : object.getAll<Button>())
        if (b->isActiveAndEnabled() && b->interactable) return true;
    for (Slider* s : object.getAll<Slider>())
        if (s->isActiveAndEnabled() && s->interactable) return true;
    return false;
}

// Every button and slider that a tap at its centre would reach, where it is on the screen.
std::vector<Control> reachableControls(World& world) {
    std::vector<Control> found;
    // Objects are remembered even when rejected, so one carrying both a Button and a Slider is
    // tested and listed only once.
    std::vector<SceneObject*> seen;
    auto consider = [&](Component* c) {
        SceneObject& object = c->object();
        for (SceneObject* s : seen)
            if (s == &object) return;
        seen.push_back(&object);
        auto* rect = dynamic_cast<RectTransform*>(&object.transform());
        if (rect == nullptr || !isControl(object)) return;
        const glm::vec2 centre = rect->screenRect().center();
        // The hit test returns the nearest handler at or above the topmost graphic there, so a
        // control covered by a panel, or with another handler at its centre, is left out.
        if (EventSystem::handlerAt(world, centre, nullptr) == &object) found.push_back({&object, centre});
    };
    for (Button* b : world.findAll<Button>()) consider(b);
    for (Slider* s : world.findAll<Slider>()) consider(s);
    return found;
}

// The nearest control in a direction; straight ahead counts more than off to the side.
SceneObject* nearestToward(const std::vector<Control>& controls, glm::vec2 from, glm::vec2 direction) {
    SceneObject* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Control& c : controls) {
        const glm::vec2 offset = c.centre - from;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        // Drops the starting control itself (offset zero), whatever lies behind, and neighbours
        // level with it to within a pixel.
        if (ahead <= 1.0f) continue;
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Moving right, a control 100 ahead and 30 aside costs 160, so one 150 straight ahead
        // wins.
        const float cost = ahead + 2.0f * aside;
        if (cost < bestCost) {
            bestCost = cost;
            best = c.object;
        }
    }
    return best;
}

// The control at the top left: where a first move starts.
SceneObject* firstOf(const std::vector<Control>& controls) {
    const Control* best = nullptr;
    // Window y grows upward, so the highest centre wins; centres within a pixel of the best so far
    // count as the same row, where the leftmost wins.
    for (const Control& c : controls)
        if (best == nullptr || c.centre.y > best->centre.y + 1.0f ||
            (std::abs(c.centre.y - best->centre.y) <= 1.0f && c.centre.x < best->centre.x))
            best = &c;
    return best ? best->object : nullptr;
}

}  // namespace

// Reports only the change from rest to pushed, so a stick held over gives one move until both axes
// fall below kStickPush. It has to run every frame, before any early return, or the return to rest
// would be missed.
bool Navigation::stickMoved(glm::vec2 stick) {
    const bool pushed = std::abs(stick.x) >= kStickPush || std::abs(stick.y) >= kStickPush;
    const bool moved = pushed && !stickHeld_;
    stickHeld_ = pushed;
    return moved;
}

void Navigation::frameStart(World& world) { input::inputOf(world).latch(world.clock().frameCount); }

void Navigation::interfaceInput(World& world) {
    input::InputSystem& in = input::inputOf(world);
    in.latch(world.clock().frameCount);
    const input::Gamepads& pad = in.gamepads();
    const bool arrows = world.isPaused();

    glm::vec2 direction{0.0f};
    // Later checks overwrite earlier ones: up and right in one frame give right, and a fresh stick
    // push beats them all.
    if (pad.buttonDown(GamepadButton::DpadUp) || (arrows && in.keyDown(Key::Up))) direction = {0, 1};
    if (pad.buttonDown(GamepadButton::DpadDown) || (arrows && in.keyDown(Key::Down))) direction = {0, -1};
    if (pad.buttonDown(GamepadButton::DpadLeft) || (arrows && in.keyDown(Key::Left))) direction = {-1, 0};
    if (pad.buttonDown(GamepadButton::DpadRight) || (arrows && in.keyDown(Key::Right))) direction = {1, 0};
    const glm::vec2 stick{pad.axis(GamepadAxis::LeftX), pad.axis(GamepadAxis::LeftY)};
    if (stickMoved(stick))
        direction = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1 : -1, 0)
                                                          : glm::vec2(0, stick.y > 0 ? 1 : -1);
    const bool next = in.keyDown(Key::Tab);
    // Alt+Enter is the desktop's fullscreen switch, not a press.
    const bool alt = in.keyHeld(Key::LeftAlt) || in.keyHeld(Key::RightAlt);
    const bool press = pad.buttonDown(GamepadButton::A) || (in.keyDown(Key::Enter) && !alt);
    // An existing focus keeps the search going without input, so a control that became unreachable
    // loses its enlargement at once.
    if (direction == glm::vec2(0.0f) && !next && !press && !focused_) return;

    const std::vector<Control> controls = reachableControls(world);
    const Control* current = nullptr;
    for (const Control& c : controls)
        if (c.object == focused_.get()) current = &c;
    if (focused_ && current == nullptr) focus(world, nullptr);
    if (direction == glm::vec2(0.0f) && !next && !press) return;

    // The first move or press only shows where the focus starts.
    if (current == nullptr) {
        focus(world, firstOf(controls));
        return;
    }
    // A press outranks a move in the same frame, and does nothing on a control that has only a
    // slider.
    if (press) {
        Ref<SceneObject> target = focused_;
        for (Button* b : target->getAll<Button>())
            if (b->isActiveAndEnabled() && b->interactable) b->click();
        return;
    }
    if (direction.y == 0.0f && direction.x != 0.0f) {
        for (Slider* s : focused_->getAll<Slider>()) {
            if (!s->isActiveAndEnabled() || !s->interactable) continue;
            // On a range of 0 to 10 one step is 0.5, so 3 becomes 3.5 on a move right. Up, down
            // and a plain Tab skip this block, so the focus can leave a slider.
            s->setValue(s->value() + direction.x * (s->maxValue - s->minValue) / 20.0f);
            return;
        }
    }
    // Tab is a move down; with nothing lower the focus stays where it is.
    if (next) direction = {0, -1};
    if (SceneObject* toward = nearestToward(controls, current->centre, direction)) focus(world, toward);
}

void Navigation::focus(World&, SceneObject* next) {
    // The old scale goes back before the new one is read: refocusing the same object would
    // otherwise save the enlarged scale and grow it to 1.21 times.
    if (focused_) focused_->transform().setLocalScale(focusedScale_);
    focused_ = next;
    if (!next) return;
    focusedScale_ = next->transform().localScale();
    next->transform().setLocalScale(focusedScale_ * kFocusScale);
}

void Navigation::objectDestroyed(SceneObject& object) {
    if (focused_.get() == &object) focused_ = nullptr;
}

}  // namespace engine::ui
