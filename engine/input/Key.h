#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine::input {

// The keys the game and its hosts read. The host maps its own key codes onto these.
// clang-format off
enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count,
};
// clang-format on

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// The names scene data and messages use for keys ("A", "Digit1", "Escape", "F11").
std::span<const EnumName> enumNames(Key);

// The name of a key, or "?" for a value outside the enumeration.
std::string_view keyName(Key key);

// True for a real key (not Count or a value cast from elsewhere).
inline bool isValidKey(Key key) { return static_cast<size_t>(key) < kKeyCount; }

}  // namespace engine::input
