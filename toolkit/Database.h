#pragma once

#include <charconv>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/NumberChars.h"
#include "engine/core/Reflect.h"
#include "toolkit/JsonTree.h"
#include "toolkit/SafeInstancedManagerComponent.h"

// A stored text that does not convert to the type asked for. Reads throw it to their caller with
// nothing substituted; the asynchronous read then does not call its callback.
class DatabaseConversionError : public std::runtime_error {
public:
    DatabaseConversionError(const std::string& compositeKey, const std::string& text,
                            const std::string& wanted);

    std::string key;  // store + "." + key
};

// The toolkit's typed key-value store over the player's preferences: every value is one text
// under "store.key". Numbers and strings are kept as plain text ("100"), records (types with
// reflect()) as their JSON object, JSON trees as compact JSON text. Reading converts the text
// alone, whatever type wrote it, so an int written as "100" reads as float 100 too. A missing
// key reads as its default text; an empty text reads as the type's empty value (0, false, "",
// an empty record, a null tree). Nothing here flushes the preferences to disk.
//
//     Database::Write<int>("player", "gems", 3);
//     int gems = Database::Read<int>("player", "gems", "");
template <class T>
inline constexpr bool isTree = std::is_same_v<T, JsonTree> || std::is_same_v<T, nlohmann::json>;

class Database : public SafeInstancedManagerComponent<Database> {
public:
    template <class T>
    using ReadCallback = std::function<void(bool success, T value)>;
    using WriteCallback = std::function<void(bool success, std::string message)>;

    // The value under (store, key); throws DatabaseConversionError when its text does not convert.
    template <class T>
    static T Read(const std::string& store, const std::string& key, const std::string& defaultValue) {
        return fromText<T>(compositeKey(store, key), instance()._Read(store, key, defaultValue));
    }

    // Reads and calls back (true, value) before returning; a conversion error propagates instead.
    template <class T>
    static void ReadAsync(const std::string& store, const std::string& key, ReadCallback<T> callback,
                          const std::string& defaultValue) {
        instance()._ReadAsync(
            store, key,
            [&](bool success, const std::string& text) {
                T value = fromText<T>(compositeKey(store, key), text);
                if (callback) callback(success, std::move(value));
            },
            defaultValue);
    }

    template <class T>
    static void Write(const std::string& store, const std::string& key, const T& value) {
        instance()._Write(store, key, toText(value));
    }

    // Writes and calls back (true, "success") before returning.
    template <class T>
    static void WriteAsync(const std::string& store, const std::string& key, const T& value,
                           WriteCallback callback) {
        instance()._WriteAsync(store, key, toText(value), std::move(callback));
    }

    static std::string compositeKey(const std::string& store, const std::string& key) {
        return store + "." + key;
    }

    // Plain text to and from T by its category (see above).
    template <class T>
    static std::string toText(const T& value);
    template <class T>
    static T fromText(const std::string& compositeKey, const std::string& text);

    // The self-check: writes samples under the store "atest" and logs what reads return.
    virtual void Test();

protected:
    // The storage operations, on texts; a game may replace where texts are kept.
    virtual void _ReadAsync(const std::string& store, const std::string& key,
                            const std::function<void(bool, const std::string&)>& callback,
                            const std::string& defaultValue);
    virtual std::string _Read(const std::string& store, const std::string& key,
                              const std::string& defaultValue);
    virtual void _WriteAsync(const std::string& store, const std::string& key, const std::string& text,
                             WriteCallback callback);
    virtual void _Write(const std::string& store, const std::string& key, const std::string& text);

private:
    static JsonTree parseTree(const std::string& compositeKey, const std::string& text);
    static void readRecord(const std::string& compositeKey, const JsonTree& tree,
                           const std::function<void(engine::Reflector&)>& fill);
    static std::string numberText(double value);
    static std::string numberText(float value);
    template <class N>
    static N parseNumber(const std::string& compositeKey, const std::string& text, const char* wanted);
    static bool parseBool(const std::string& compositeKey, const std::string& text);
    static std::string writeRecord(const std::function<void(engine::Reflector&)>& fill);
};

template <class T>
std::string Database::toText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (isTree<T>) {
        return value.dump();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return numberText(value);
    } else {
        T copy = value;
        return writeRecord([&copy](engine::Reflector& r) { copy.reflect(r); });
    }
}

template <class T>
T Database::fromText(const std::string& key, const std::string& text) {
    if (text.empty()) return T{};
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (isTree<T>) {
        return T(parseTree(key, text));
    } else if constexpr (std::is_same_v<T, bool>) {
        return parseBool(key, text);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return parseNumber<T>(key, text, std::is_integral_v<T> ? "a whole number" : "a number");
    } else {
        T record{};
        readRecord(key, parseTree(key, text), [&record](engine::Reflector& r) { record.reflect(r); });
        return record;
    }
}

template <class N>
N Database::parseNumber(const std::string& key, const std::string& text, const char* wanted) {
    N value{};
    const char* end = text.data() + text.size();
    auto [at, error] = engine::fromChars(text.data(), end, value);
    if (error != std::errc() || at != end) throw DatabaseConversionError(key, text, wanted);
    return value;
}
