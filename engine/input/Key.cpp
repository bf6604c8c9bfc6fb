/*
 * Builds the table of key names at compile time and answers lookups from it. enumNames hands out
 * the whole table for name and value matching, while keyName indexes it directly by the key's
 * numeric value.
 */
#include "engine/input/Key.h"

#include <array>
#include <iterator>

namespace engine::input {

namespace {

constexpr std::array<EnumName, kKeyCount> makeKeyNames() {
    constexpr const char* names[] = {
        "A",      "B",         "C",          "D",        "E",         "F",       "G",        "H",
        "I",      "J",         "K",          "L",        "M",         "N",       "O",        "P",
        "Q",      "R",         "S",          "T",        "U",         "V",       "W",        "X",
        "Y",      "Z",         "Digit0",     "Digit1",   "Digit2",    "Digit3",  "Digit4",   "Digit5",
        "Digit6", "Digit7",    "Digit8",     "Digit9",   "Space",     "Enter",   "Escape",   "Backspace",
        "Tab",    "Left",      "Right",      "Up",       "Down",      "F1",      "F2",       "F3",
        "F4",     "F5",        "F6",         "F7",       "F8",        "F9",      "F10",      "F11",
        "F12",    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    };
    // The array takes its size from the list, so a key added to the enumeration without a name
    // stops the build. The order is not checked: a name's position must equal its enumerator's
    // value, as "A" at 0 stands for Key::A.
    static_assert(std::size(names) == kKeyCount, "every key needs a name");
    std::array<EnumName, kKeyCount> table{};
    for (size_t i = 0; i < kKeyCount; ++i) table[i] = {names[i], static_cast<int64_t>(i)};
    return table;
}

constexpr std::array<EnumName, kKeyCount> kKeyNames = makeKeyNames();

}  // namespace

std::span<const EnumName> enumNames(Key) { return kKeyNames; }

std::string_view keyName(Key key) {
    // Count and cast values would index past the end of the table.
    if (!isValidKey(key)) return "?";
    return kKeyNames[static_cast<size_t>(key)].name;
}

}  // namespace engine::input
