/*
 * Formats a double with std::to_chars, which without a precision gives the shortest round-trip
 * text.
 */
#include "toolkit/NumberText.h"

#include <charconv>

std::string defaultNumberText(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
