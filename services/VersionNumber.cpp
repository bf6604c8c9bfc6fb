/*
 * Splits the text at its dots and stores each part as a number, so that versions compare part by
 * part from the left.
 */
#include "services/VersionNumber.h"

#include <charconv>

std::optional<VersionNumber> VersionNumber::parse(std::string_view text) {
    VersionNumber version;
    size_t count = 0;
    while (true) {
        const size_t dot = text.find('.');
        // On the last part dot is npos, and substr then takes the rest. "1.4." leaves an empty
        // part and fails.
        const std::string_view part = text.substr(0, dot);
        if (count == version.components.size() || part.empty()) return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        version.components[count++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return version;
}
