#pragma once

#include <charconv>
#include <concepts>
#include <system_error>

// std::to_chars and std::from_chars for every number type, on every library the game is built
// with: the shortest decimal that reads back as the same value, and a strict read of one
// (no blanks, no '+', the whole text or an error). The browser build's library (Emscripten's
// libc++ 14) converts whole numbers only; there floats go through printf and strtod instead.
namespace engine {

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
namespace detail {
std::to_chars_result floatToChars(char* first, char* last, double value, int mostDigits);
std::from_chars_result charsToFloat(const char* first, const char* last, double& value);
}  // namespace detail

template <class N>
std::to_chars_result toChars(char* first, char* last, N value) {
    if constexpr (std::floating_point<N>)
        return detail::floatToChars(first, last, static_cast<double>(value), std::same_as<N, float> ? 9 : 17);
    else
        return std::to_chars(first, last, value);
}

template <class N>
std::from_chars_result fromChars(const char* first, const char* last, N& value) {
    if constexpr (std::floating_point<N>) {
        double read = 0.0;
        const std::from_chars_result result = detail::charsToFloat(first, last, read);
        if (result.ec == std::errc()) value = static_cast<N>(read);
        return result;
    } else {
        return std::from_chars(first, last, value);
    }
}
#else
template <class N>
std::to_chars_result toChars(char* first, char* last, N value) {
    return std::to_chars(first, last, value);
}

template <class N>
std::from_chars_result fromChars(const char* first, const char* last, N& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace engine
