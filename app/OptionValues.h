#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// A command line the game refuses; what() is the one line that tells the player why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readers below take an option's text exactly as typed (no sign where none is allowed, no
// spaces, no trailing letters) and throw a UsageError naming the option, what it accepts and
// what it got.

// A whole number from min to max; accepts says so in words ("a whole number of 1 or more").
int64_t readWhole(std::string_view option, const std::string& text, int64_t min, int64_t max,
                  std::string_view accepts);

// A whole number from 0 to the largest 64-bit one.
uint64_t readUnsigned(std::string_view option, const std::string& text, std::string_view accepts);

// A decimal number from min to max (never NaN or infinite).
double readDecimal(std::string_view option, const std::string& text, double min, double max,
                   std::string_view accepts);

// One of the words in choices.
void checkChoice(std::string_view option, const std::string& text,
                 std::initializer_list<std::string_view> choices);

}  // namespace app
