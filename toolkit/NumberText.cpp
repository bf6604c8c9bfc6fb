/*
 * Formats a double in a stack buffer, falling back to std::to_string on error.
 */
#include "toolkit/NumberText.h"

#include <charconv>

#include "engine/core/NumberChars.h"

std::string defaultNumberText(double value) {
    char buffer[64];
    auto [end, error] = engine::toChars(buffer, buffer + sizeof buffer, value);
    // The end pointer sets the length, so no terminator is needed.
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
