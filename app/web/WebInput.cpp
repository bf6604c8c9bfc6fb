/*
 * Feeds the browser's mouse, wheel, touch, key and gamepad input to engine::input. The callbacks
 * that start registers find their WebInput through the user data pointer, while gamepads are read
 * whenever pollGamepads is called. Pointer and touch positions pass through toPixels, so setSizes
 * must have given the current canvas and buffer sizes first. The held flags and each pad's last
 * state reduce raw reports to changes.
 */
#include "app/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/input/Feed.h"

namespace app::web {
namespace {

using engine::input::GamepadAxis;
using engine::input::GamepadButton;
using engine::input::Key;

// Browser key codes other than letters, digits and function keys, which are mapped by range.
constexpr std::pair<std::string_view, Key> kNamedCodes[] = {
    {"Space", Key::Space},          {"Enter", Key::Enter},
    {"NumpadEnter", Key::Enter},    {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},  {"Tab", Key::Tab},
    {"ArrowLeft", Key::Left},       {"ArrowRight", Key::Right},
    {"ArrowUp", Key::Up},           {"ArrowDown", Key::Down},
    {"ShiftLeft", Key::LeftShift},  {"ShiftRight", Key::RightShift},
    {"ControlLeft", Key::LeftCtrl}, {"ControlRight", Key::RightCtrl},
    {"AltLeft", Key::LeftAlt},      {"AltRight", Key::RightAlt},
};

// Relies on Key numbering its letters, digits and function keys in unbroken runs: two steps from A
// must be C.
Key offset(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

// The browser's standard gamepad layout: button index -> the game's button.
constexpr std::pair<int, GamepadButton> kPadButtons[] = {
    {0, GamepadButton::A},
    {1, GamepadButton::B},
    {2, GamepadButton::X},
    {3, GamepadButton::Y},
    {4, GamepadButton::LeftShoulder},
    {5, GamepadButton::RightShoulder},
    {8, GamepadButton::Back},
    {9, GamepadButton::Start},
    {12, GamepadButton::DpadUp},
    {13, GamepadButton::DpadDown},
    {14, GamepadButton::DpadLeft},
    {15, GamepadButton::DpadRight},
};

WebInput* input(void* userData) { return static_cast<WebInput*>(userData); }

EM_BOOL onMouseEvent(int type, const EmscriptenMouseEvent* e, void* userData) {
    // A press counts on the canvas only (the page's own controls take theirs); moves and
    // releases count anywhere, as the canvas fills the window from its top left.
    const glm::vec2 at = type == EMSCRIPTEN_EVENT_MOUSEDOWN
                             ? glm::vec2(static_cast<float>(e->targetX), static_cast<float>(e->targetY))
                             : glm::vec2(static_cast<float>(e->clientX), static_cast<float>(e->clientY));
    // The result tells Emscripten whether to suppress the browser's default action for the event.
    return input(userData)->onMouse(type, e->button, at);
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void*) {
    // One notch of a wheel is about 100 CSS pixels; away from the player is up (negative y).
    const double lines = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY / 3.0;
    // A deltaY of 100 in pixel mode and of 3 in line mode both count as one line and are sent as
    // -1.
    engine::input::scrollWheel(static_cast<float>(-lines));
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    // A cancelled touch falls into the last case and ends like a lifted one, so no finger stays
    // down in the game.
    const engine::input::TouchPhase phase =
        type == EMSCRIPTEN_EVENT_TOUCHSTART  ? engine::input::TouchPhase::Began
        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? engine::input::TouchPhase::Moved
                                             : engine::input::TouchPhase::Ended;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that this event is not about; without the skip, lifting one
        // finger would end the others too.
        if (!t.isChanged) continue;
        const glm::vec2 at =
            input(userData)->toPixels({static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
        engine::input::touch(static_cast<int32_t>(t.identifier), at, phase);
    }
    // The browser neither scrolls, zooms nor makes mouse events of the touch.
    return EM_TRUE;
}

EM_BOOL onKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    // Shift is left out on purpose of this test, so keys pressed together with it still reach the
    // game.
    const bool modifier = e->ctrlKey || e->altKey || e->metaKey;
    return input(userData)->onKey(type, e->code, e->repeat, modifier);
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* userData) {
    input(userData)->loseFocus();
    return EM_FALSE;
}

}  // namespace

// Tries letters, digits and function keys by arithmetic, then searches the table for the rest. An
// empty result means the game has no use for the key, and onKey leaves it to the browser.
std::optional<Key> keyOfCode(std::string_view code) {
    // Reads the one or two digits after prefix and accepts numbers below count. With prefix F and
    // count 13, "F12" gives 12, while "F13" and "F" give nothing.
    auto numbered = [&](std::string_view prefix, int count) -> std::optional<int> {
        if (!code.starts_with(prefix)) return std::nullopt;
        const std::string_view rest = code.substr(prefix.size());
        int n = 0;
        if (rest.empty() || rest.size() > 2) return std::nullopt;
        for (char c : rest) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        return n < count ? std::optional<int>(n) : std::nullopt;
    };
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return offset(Key::A, code[3] - 'A');
    if (auto digit = numbered("Digit", 10); digit) return offset(Key::Digit0, *digit);
    // Zero passes the count check but has no function key, hence the second test; F12 becomes F1
    // plus 11.
    if (auto function = numbered("F", 13); function && *function >= 1) return offset(Key::F1, *function - 1);
    for (const auto& [name, key] : kNamedCodes)
        if (name == code) return key;
    return std::nullopt;
}

// The callbacks keep this pointer, so the object must stay alive at the same address for as long
// as events can arrive. A second call does nothing.
void WebInput::start() {
    if (started_) return;
    started_ = true;
    const char* canvas = "#canvas";
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouseEvent);
    // Listening on the window lets a drag that began on the canvas go on and end over other parts
    // of the page.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouseEvent);
    emscripten_set_wheel_callback(canvas, this, EM_TRUE, onWheel);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

void WebInput::setSizes(glm::vec2 cssPixels, glm::ivec2 bufferPixels) {
    // Sizes are held to at least 1 on each axis, so toPixels never divides by zero.
    cssPixels_ = glm::max(cssPixels, glm::vec2(1.0f));
    bufferPixels_ = glm::max(glm::vec2(bufferPixels), glm::vec2(1.0f));
}

// Scales CSS pixels to buffer pixels and flips y, which the browser counts from the top and the
// game from the bottom. With an 800x600 canvas and a 1600x1200 buffer, (100, 50) becomes (200,
// 1100). Points outside the canvas are not clamped.
glm::vec2 WebInput::toPixels(glm::vec2 cssPoint) const {
    const glm::vec2 scale = bufferPixels_ / cssPixels_;
    return {cssPoint.x * scale.x, (cssPixels_.y - cssPoint.y) * scale.y};
}

bool WebInput::onMouse(int type, int button, glm::vec2 cssPoint) {
    const glm::vec2 at = toPixels(cssPoint);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        engine::input::movePointer(at);
        return false;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (button == 2) {
        // A report that matches the held state is dropped, for instance a release whose press
        // landed outside the canvas.
        if (down == secondaryHeld_) return false;
        if (down) {
            engine::input::pressSecondaryPointer();
        } else {
            engine::input::releaseSecondaryPointer();
        }
        secondaryHeld_ = down;
        return true;
    }
    if (button != 0 || down == pointerHeld_) return false;
    if (down) {
        engine::input::pressPointer(at);
    } else {
        // The pointer moves first so that the release happens where the button came up, even if no
        // move event reported that place.
        engine::input::movePointer(at);
        engine::input::releasePointer();
    }
    pointerHeld_ = down;
    // Only the press suppresses the browser's default action here; the secondary button does so
    // for its release as well.
    return down;
}

bool WebInput::onKey(int type, std::string_view code, bool repeat, bool withModifier) {
    // Shortcuts of the browser (Ctrl+R, Alt+Left, F5, F11, F12) stay the browser's.
    if (withModifier) return false;
    const std::optional<Key> key = keyOfCode(code);
    if (!key) return false;
    // These three are still fed to the game; just the return value differs, so that the browser
    // acts on them too.
    const bool browsersOwn = *key == Key::F5 || *key == Key::F11 || *key == Key::F12;
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        engine::input::releaseKey(*key);
        return !browsersOwn;
    }
    // A held key repeats; the game reads it as held, not as pressed again.
    if (repeat) return !browsersOwn;
    // Stands after the repeat check, so holding M toggles once. The flag waits for takeMuteToggle,
    // and two presses before that call count as one.
    if (*key == Key::M) muteToggled_ = true;
    engine::input::pressKey(*key);
    return !browsersOwn;
}

bool WebInput::takeMuteToggle() { return std::exchange(muteToggled_, false); }

void WebInput::loseFocus() {
    engine::input::loseFocus();
    // A button may come up outside the page, where its release never arrives.
    if (secondaryHeld_) engine::input::releaseSecondaryPointer();
    if (pointerHeld_) engine::input::releasePointer();
    // With the flags cleared, onMouse ignores a release that still arrives later, and the engine
    // does not get it twice.
    secondaryHeld_ = false;
    pointerHeld_ = false;
}

// Takes a fresh sample, compares it with what each pad last reported and sends the differences. A
// button pressed and released between two calls goes unnoticed.
void WebInput::pollGamepads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::min(emscripten_get_num_gamepads(), static_cast<int>(pads_.size()));
    for (int index = 0; index < count; ++index) {
        Pad& pad = pads_[static_cast<size_t>(index)];
        EmscriptenGamepadEvent state{};
        // The button and axis numbers used below hold only for the standard mapping, so a pad with
        // another layout is treated as absent.
        const bool present = emscripten_get_gamepad_status(index, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                             state.connected && std::strcmp(state.mapping, "standard") == 0;
        if (!present) {
            if (pad.connected) engine::input::disconnectGamepad(index);
            // Forgetting the old state makes a returning pad start with everything released; a
            // button held at that moment is then sent as a new press.
            pad = {};
            continue;
        }
        if (!pad.connected) engine::input::connectGamepad(index);
        pad.connected = true;
        for (const auto& [number, button] : kPadButtons) {
            // A pad with fewer buttons reads as not holding the missing ones. The remembered
            // states are indexed by the browser's number, so pad.buttons needs room for index 15.
            const bool held = number < state.numButtons && state.digitalButton[number];
            bool& was = pad.buttons[static_cast<size_t>(number)];
            if (held == was) continue;
            was = held;
            if (held) {
                engine::input::pressGamepadButton(index, button);
            } else {
                engine::input::releaseGamepadButton(index, button);
            }
        }
        // The browser's sticks count y downwards; the game's count it up.
        const auto axis = [&](int number) { return number < state.numAxes ? state.axis[number] : 0.0; };
        // Triggers are buttons 6 and 7 in the browser's layout; they are missing from kPadButtons
        // because they are read here by their analog value.
        const auto trigger = [&](int number) {
            return number < state.numButtons ? state.analogButton[number] : 0.0;
        };
        // The position in this list is cast to GamepadAxis below, so the order must match that
        // enum, and pad.axes must not be longer than the list.
        const float values[] = {static_cast<float>(axis(0)),    static_cast<float>(-axis(1)),
                                static_cast<float>(axis(2)),    static_cast<float>(-axis(3)),
                                static_cast<float>(trigger(6)), static_cast<float>(trigger(7))};
        // Only a change is news: a stick at rest must not count as the gamepad being used.
        for (size_t a = 0; a < pad.axes.size(); ++a) {
            if (values[a] == pad.axes[a]) continue;
            pad.axes[a] = values[a];
            engine::input::moveGamepadAxis(index, static_cast<GamepadAxis>(a), values[a]);
        }
    }
}

}  // namespace app::web
