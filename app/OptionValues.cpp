/*
 * Reads option texts strictly and turns a failure into a UsageError with one common wording. The
 * number readers go through readAll, which wants the entire text used up, and then check the range
 * where there is one. A value is returned only after passing, so callers need no error path but
 * the exception.
 */
#include "app/OptionValues.h"

#include <charconv>
#include <system_error>

#include "engine/core/NumberChars.h"

namespace app {
namespace {

[[noreturn]] void refuse(std::string_view option, std::string_view accepts, const std::string& text) {
    throw UsageError(std::string(option) + " accepts " + std::string(accepts) + ", got \"" + text + "\"");
}

// Whether the whole of text reads as a number of this type.
template <typename Number>
bool readAll(const std::string& text, Number& value) {
    // Comparing stop with end refuses trailing characters: "12x" stops at the x.
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::fromChars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

int64_t readWhole(std::string_view option, const std::string& text, int64_t min, int64_t max,
                  std::string_view accepts) {
    // The range is compared after a successful read, since a failed one may leave value at 0,
    // which could lie inside the range.
    int64_t value = 0;
    if (!readAll(text, value) || value < min || value > max) refuse(option, accepts, text);
    return value;
}

uint64_t readUnsigned(std::string_view option, const std::string& text, std::string_view accepts) {
    uint64_t value = 0;
    if (!readAll(text, value)) refuse(option, accepts, text);
    return value;
}

double readDecimal(std::string_view option, const std::string& text, double min, double max,
                   std::string_view accepts) {
    double value = 0.0;
    // Written so that NaN, which compares false with everything, is refused too.
    if (!readAll(text, value) || !(value >= min && value <= max)) refuse(option, accepts, text);
    return value;
}

void checkChoice(std::string_view option, const std::string& text,
                 std::initializer_list<std::string_view> choices) {
    // The match is exact, so "Play" is not "play".
    for (std::string_view choice : choices)
        if (text == choice) return;
    std::string words;
    size_t index = 0;
    // Joins the words for the message: play, human, idle becomes "play, human or idle".
    for (std::string_view choice : choices) {
        if (index > 0) words += index + 1 == choices.size() ? " or " : ", ";
        words += choice;
        ++index;
    }
    refuse(option, words, text);
}

}  // namespace app
