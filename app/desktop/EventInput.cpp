/*
 * Sorts SDL events by type and passes them on to engine::input as pointer, touch, key, wheel and
 * focus calls. The bool that feed returns tells the caller whether the event was used. Mouse
 * points go through toPixels, which depends on the sizes last given to setSizes, so those have to
 * be current before events are fed. Two flags remember which mouse buttons are down, so that
 * losing focus can let go of exactly those.
 */
#include "app/desktop/EventInput.h"

#include <utility>

#include "engine/input/Feed.h"

namespace app {
namespace {

using engine::input::Key;

// Key codes other than letters and digits, which are mapped by range.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftCtrl},
    {SDLK_RCTRL, Key::RightCtrl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
};

// This holds only while Key lists A to Z and Digit0 to Digit9 without gaps and in order: SDLK_d is
// 3 past SDLK_a, so it becomes the enumerator 3 past Key::A.
Key offset(Key first, SDL_Keycode steps) {
    return static_cast<Key>(static_cast<int>(first) + static_cast<int>(steps));
}

// Whatever is neither down nor up counts as Moved; feed sends only the three finger events here,
// so that leaves SDL_FINGERMOTION.
engine::input::TouchPhase phaseOf(Uint32 type) {
    if (type == SDL_FINGERDOWN) return engine::input::TouchPhase::Began;
    if (type == SDL_FINGERUP) return engine::input::TouchPhase::Ended;
    return engine::input::TouchPhase::Moved;
}

}  // namespace

// SDL's letter codes are the lowercase ones whether or not Shift is held, so one range covers both
// cases. The codes follow the keyboard layout, not the place of the key.
std::optional<Key> keyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return offset(Key::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return offset(Key::Digit0, key - SDLK_0);
    for (const auto& [code, named] : kNamedKeys)
        if (code == key) return named;
    return std::nullopt;
}

void EventInput::setSizes(glm::ivec2 windowUnits, glm::ivec2 framebufferPixels) {
    // At least 1 in each direction: toPixels divides by the window size, and a size of zero would
    // give infinite or undefined positions.
    windowUnits_ = glm::max(glm::vec2(windowUnits), glm::vec2(1.0f));
    framebufferPixels_ = glm::max(glm::vec2(framebufferPixels), glm::vec2(1.0f));
}

glm::vec2 EventInput::toPixels(glm::vec2 windowPoint) const {
    // On a high-density display the two sizes differ. With an 800x600 window and a 1600x1200
    // framebuffer the scale is 2, and the point (100, 50) becomes (200, (600 - 50) * 2) = (200,
    // 1100).
    const glm::vec2 scale = framebufferPixels_ / windowUnits_;
    return {windowPoint.x * scale.x, (windowUnits_.y - windowPoint.y) * scale.y};
}

bool EventInput::feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return feedMouse(event);
        case SDL_MOUSEWHEEL: {
            // The precise value keeps the fractions of a step that smooth wheels and touchpads
            // report.
            const float steps = event.wheel.preciseY;
            // With a flipped direction SDL reports the opposite sign, so negating it gives the
            // same meaning for both settings.
            engine::input::scrollWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return feedTouch(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return feedKey(event);
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            engine::input::loseFocus();
            // A button may come up outside the window, where its release never arrives.
            if (secondaryHeld_) engine::input::releaseSecondaryPointer();
            secondaryHeld_ = false;
            // The loss of focus itself was already fed, so the result is true even with no button
            // held.
            if (!pointerHeld_) return true;
            engine::input::releasePointer();
            pointerHeld_ = false;
            return true;
        default: return false;
    }
}

bool EventInput::feedMouse(const SDL_Event& event) {
    // A finger also moves SDL's mouse; the touches drive the primary pointer themselves.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        engine::input::movePointer(toPixels({event.motion.x, event.motion.y}));
        return true;
    }
    // SDL_Event is a union, so the button part may be read only now that motion events have
    // returned.
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID) return false;
    if (button.button == SDL_BUTTON_RIGHT) {
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            engine::input::pressSecondaryPointer();
        } else {
            engine::input::releaseSecondaryPointer();
        }
        secondaryHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
        return true;
    }
    if (button.button != SDL_BUTTON_LEFT) return false;
    const glm::vec2 at = toPixels({button.x, button.y});
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        engine::input::pressPointer(at);
        pointerHeld_ = true;
        return true;
    }
    // releasePointer takes no position, so the pointer is first moved to where the button came up.
    engine::input::movePointer(at);
    engine::input::releasePointer();
    pointerHeld_ = false;
    return true;
}

// Fractions need only the framebuffer size, not the window units: (0.25, 0.25) in 1600x1200 pixels
// gives (400, 900).
bool EventInput::feedTouch(const SDL_Event& event) {
    // SDL gives fingers as fractions of the window from its top left.
    const glm::vec2 pixels{event.tfinger.x * framebufferPixels_.x,
                           (1.0f - event.tfinger.y) * framebufferPixels_.y};
    engine::input::touch(static_cast<int32_t>(event.tfinger.fingerId), pixels, phaseOf(event.type));
    return true;
}

bool EventInput::feedKey(const SDL_Event& event) {
    const std::optional<Key> key = keyOf(event.key.keysym.sym);
    if (!key) return false;
    // Releases are handled before the repeat check below, which matters only for key-down events.
    if (event.type == SDL_KEYUP) {
        engine::input::releaseKey(*key);
        return true;
    }
    // A held key repeats; the game reads it as held, not as pressed again.
    if (event.key.repeat != 0) return true;
    engine::input::pressKey(*key);
    return true;
}

}  // namespace app
