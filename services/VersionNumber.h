#pragma once

#include <array>
#include <optional>
#include <string_view>

// An application version of two to four whole numbers separated by "." (major.minor[.build[.revision]]).
struct VersionNumber {
    // -1 marks a missing component, which is lower than any present one: 1.2 < 1.2.0.
    std::array<int, 4> components{-1, -1, -1, -1};

    // Nothing when the text is not such a version (too few or many parts, signs, letters, blanks).
    static std::optional<VersionNumber> parse(std::string_view text);

    // Component by component (spelt out: not every standard library orders std::array with <=>).
    friend bool operator<(const VersionNumber& a, const VersionNumber& b) {
        return a.components < b.components;
    }
    friend bool operator>=(const VersionNumber& a, const VersionNumber& b) { return !(a < b); }
    friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
};
