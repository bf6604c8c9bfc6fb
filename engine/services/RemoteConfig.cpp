/*
 * Turns the text a remote service holds for a key into a string, whole number, decimal number or
 * truth value, or falls back to the caller's default. The getters all read through the virtual
 * text(), so a service that overrides only that gets every conversion. The three parsed kinds
 * share typed(), which pairs a parser with the wording used to report text it refuses. The service
 * in use sits in one slot shared by the whole program.
 */
#include "engine/services/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/NumberChars.h"
#include "engine/services/detail/ServiceSlot.h"

namespace engine::services {
namespace {

detail::ServiceSlot<RemoteConfig>& slot() {
    // Built on the first call, so it is ready even if another file's static initialisation asks
    // for it.
    static detail::ServiceSlot<RemoteConfig> instance;
    return instance;
}

std::string_view trimmed(std::string_view text) {
    // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> parseInt(std::string_view text) {
    text = trimmed(text);
    // from_chars takes a leading minus but no plus.
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Once a plus is removed, from_chars would still take a minus, so "+-5" would read as -5
    // without this check.
    if (!isDigit(text.front()) && (plus || text.front() != '-')) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early counts as failure, so "12px" and "3.5" are refused, as is a number too large
    // for int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Checks the spelling by hand while copying it to plain without a leading plus or separators:
// "+1,234.5e2" becomes "1234.5e2", which converts to 123450.
std::optional<float> parseFloat(std::string_view text) {
    text = trimmed(text);
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false;
    // Group separators may follow a digit of the whole part.
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == ',' && digits)); ++i) {
        // Group sizes are not checked, so "1,2" reads as 12.
        if (text[i] == ',') continue;
        plain += text[i];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        for (; i < text.size() && isDigit(text[i]); ++i) {
            plain += text[i];
            digits = true;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        bool exponentDigits = false;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            plain += text[i];
            exponentDigits = true;
        }
        if (!exponentDigits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    float value = 0.0f;
    auto [end, error] = engine::fromChars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    text = trimmed(text);
    // Only the first argument is lowered, so the second must be given in lower case.
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        }
        return true;
    };
    if (same(text, "true")) return true;
    if (same(text, "false")) return false;
    return std::nullopt;
}

}  // namespace

void RemoteConfig::fetch(std::function<void()> onFetched) {
    // Runs before fetch returns; calling an empty std::function would throw.
    if (onFetched) onFetched();
}

RemoteText RemoteConfig::text(std::string_view) const { return {true, ""}; }

RemoteValue<std::string> RemoteConfig::getString(std::string_view key,
                                                 const std::string& defaultValue) const {
    RemoteText answer = text(key);
    return {answer.found, answer.text.empty() ? defaultValue : answer.text};
}

// Defined here rather than in the header, so only code in this file can instantiate it.
template <class T, class Parse>
RemoteValue<T> RemoteConfig::typed(std::string_view key, T defaultValue, Parse parse,
                                   std::string_view expected) const {
    RemoteText answer = text(key);
    std::optional<T> parsed = parse(answer.text);
    // Empty text is the service's "nothing set"; anything else that does not parse is a mistake.
    if (!parsed && !answer.text.empty()) reportUnparsable(key, answer.text, expected);
    // found is passed on unchanged even when the default is used: "abc" read by getInt with
    // default 30 is reported and gives 30.
    return {answer.found, parsed.value_or(defaultValue)};
}

RemoteValue<int> RemoteConfig::getInt(std::string_view key, int defaultValue) const {
    return typed(key, defaultValue, parseInt, "a whole number");
}

RemoteValue<float> RemoteConfig::getFloat(std::string_view key, float defaultValue) const {
    return typed(key, defaultValue, parseFloat, "a number");
}

RemoteValue<bool> RemoteConfig::getBool(std::string_view key, bool defaultValue) const {
    return typed(key, defaultValue, parseBool, "true or false");
}

void RemoteConfig::reportUnparsable(std::string_view, std::string_view, std::string_view) const {}

RemoteConfig& RemoteConfig::current() { return slot().get(); }

// Replacing the service destroys the previous one, so references obtained earlier from current()
// must not be kept across this call.
void RemoteConfig::setCurrent(std::unique_ptr<RemoteConfig> config) { slot().set(std::move(config)); }

}  // namespace engine::services
