/*
 * Moves the text behind each typed value in and out of the current world's preferences, and
 * supplies the non-template half of the conversions. The Read and Write templates choose a
 * conversion by type, while the virtual storage functions handle only strings, so a subclass can
 * replace the storage without touching the formats. Text that does not convert surfaces as a
 * DatabaseConversionError, and Test runs the whole path by writing samples and reading them back.
 */
#include "toolkit/Database.h"

#include <cstring>

#include "engine/core/JsonReflect.h"
#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"

// Reading "abc" as an int under ("player", "gems") gives: saved value player.gems holds "abc",
// which is not a whole number. The key is also kept apart, so a handler need not parse the
// message.
DatabaseConversionError::DatabaseConversionError(const std::string& compositeKey, const std::string& text,
                                                 const std::string& wanted)
    : std::runtime_error("saved value " + compositeKey + " holds \"" + text + "\", which is not " + wanted),
      key(compositeKey) {}

void Database::_ReadAsync(const std::string& store, const std::string& key,
                          const std::function<void(bool, const std::string&)>& callback,
                          const std::string& defaultValue) {
    // Going through the virtual _Read means that overriding it alone also redirects asynchronous
    // reads.
    const std::string text = _Read(store, key, defaultValue);
    // The callback from ReadAsync converts the text, so a conversion error is thrown from this
    // call and passes up through here.
    if (callback) callback(true, text);
}

std::string Database::_Read(const std::string& store, const std::string& key,
                            const std::string& defaultValue) {
    // The default comes back as text and is converted like a saved one, so a default of "abc"
    // throws for an int.
    return engine::World::current().preferences().getString(compositeKey(store, key), defaultValue);
}

void Database::_WriteAsync(const std::string& store, const std::string& key, const std::string& text,
                           WriteCallback callback) {
    _Write(store, key, text);
    if (callback) callback(true, "success");
}

void Database::_Write(const std::string& store, const std::string& key, const std::string& text) {
    engine::World::current().preferences().setString(compositeKey(store, key), text);
}

std::string Database::numberText(double value) {
    char buffer[64];
    // toChars reports where it stopped and the string is built from that range, so no terminator
    // is needed.
    auto [end, error] = engine::toChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// A separate overload keeps a float from being widened to double before its digits are chosen.
std::string Database::numberText(float value) {
    char buffer[64];
    auto [end, error] = engine::toChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Accepts the "True" and "False" that toText writes, in any letter case. Numbers are refused, so
// an entry written as the int 1 throws when read as bool.
bool Database::parseBool(const std::string& key, const std::string& text) {
    if (strcasecmp(text.c_str(), "true") == 0) return true;
    if (strcasecmp(text.c_str(), "false") == 0) return false;
    throw DatabaseConversionError(key, text, "True or False");
}

JsonTree Database::parseTree(const std::string& key, const std::string& text) {
    std::string error;
    std::optional<JsonTree> tree = parseJsonTree(text, error);
    // Only the first 80 characters of a longer text go into the message, which keeps a large save
    // out of the log.
    if (!tree)
        throw DatabaseConversionError(key, text.size() > 80 ? text.substr(0, 80) + "..." : text,
                                      "JSON (" + error + ")");
    return std::move(*tree);
}

std::string Database::writeRecord(const std::function<void(engine::Reflector&)>& fill) {
    engine::JsonWriter writer;
    fill(writer);
    return writer.result().dump();
}

void Database::readRecord(const std::string& key, const JsonTree& tree,
                          const std::function<void(engine::Reflector&)>& fill) {
    if (!tree.is_object()) throw DatabaseConversionError(key, tree.dump(), "a JSON object");
    // The reader is given a plain json, a different type from the ordered tree, so the tree is
    // converted by dumping and parsing it again.
    const nlohmann::json plain = nlohmann::json::parse(tree.dump());
    engine::JsonReader reader(plain, key, "", nullptr);
    fill(reader);
}

namespace {

struct TestRecord {
    int32_t test = 0;
    void reflect(engine::Reflector& r) { r.field("test", test); }
};

// Logs the four plain readings of one entry, as the self-check shows them.
void logPlainReads(const std::string& key) {
    const std::string s = Database::Read<std::string>("atest", key, "");
    // parseNumber must consume the whole text, so this works on the float and double samples only
    // while 100 is written without a decimal point; "100.0" would throw and end the self-check.
    const int i = Database::Read<int>("atest", key, "");
    const float f = Database::Read<float>("atest", key, "");
    const double d = Database::Read<double>("atest", key, "");
    engine::log::info(key + ": string \"" + s + "\" int " + std::to_string(i) + " float " +
                      std::to_string(f) + " double " + std::to_string(d));
}

}  // namespace

void Database::Test() {
    Write<std::string>("atest", "stringValue", "100");
    Write<int>("atest", "intValue", 100);
    Write<float>("atest", "floatValue", 100.0f);
    Write<double>("atest", "doubleValue", 100.0);
    Write<TestRecord>("atest", "typeValue", TestRecord{100});
    Write<nlohmann::json>("atest", "jsonValue", nlohmann::json{{"hello", "world"}});
    // Test never writes "missing value"; with no such entry the empty default applies and it logs
    // an empty string, 0, 0.000000 and 0.000000.
    for (const char* key : {"stringValue", "intValue", "floatValue", "doubleValue", "missing value"})
        logPlainReads(key);
    engine::log::info("typeValue: test " + std::to_string(Read<TestRecord>("atest", "typeValue", "").test));
    engine::log::info("jsonValue: hello " +
                      Read<nlohmann::json>("atest", "jsonValue", "").value("hello", ""));
    WriteAsync<int>("atest", "intValue", 100, [](bool success, const std::string& message) {
        engine::log::info("WriteAsync: " + std::string(success ? "true " : "false ") + message);
    });
    ReadAsync<int>(
        "atest", "intValue",
        [](bool success, int value) {
            engine::log::info("ReadAsync: " + std::string(success ? "true " : "false ") +
                              std::to_string(value));
        },
        "");
}
