/*
 * Backs engine::toChars and engine::fromChars for floating-point types: both work on double, so a
 * float is widened before writing and narrowed by the caller after reading.
 */
#include "engine/core/NumberChars.h"

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::detail {

std::to_chars_result floatToChars(char* first, char* last, double value, int mostDigits) {
    char text[64];
    int length = 0;
    // The fewest significant digits that read back as the same value.
    for (int digits = 1; digits <= mostDigits; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, value);
        const double back = std::strtod(text, nullptr);
        // A float is compared as a float: 0.1f widens to 0.100000001490116..., which "0.1" matches
        // only once both sides are narrowed.
        const bool same =
            mostDigits <= 9 ? static_cast<float>(back) == static_cast<float>(value) : back == value;
        if (same || std::isnan(value)) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

std::from_chars_result charsToFloat(const char* first, const char* last, double& value) {
    // strtod would skip blanks and take a '+', hexadecimal and "inf": from_chars takes none.
    const bool plain = first != last && (*first == '-' || *first == '.' || (*first >= '0' && *first <= '9'));
    // strtod needs a terminator, which the range may lack.
    const std::string text(first, last);
    if (!plain || text.find_first_of("xXpP") != std::string::npos)
        return {first, std::errc::invalid_argument};
    // strtod never clears errno, so an older ERANGE would look like its own.
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    // "1.5abc" gives 3 and succeeds; numberIn in Preferences.cpp rejects such leftovers by
    // comparing the returned pointer with the end.
    const auto used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = read;
    return {first + used, std::errc()};
}

}  // namespace engine::detail
#endif
