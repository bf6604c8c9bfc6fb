#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// A key as one segment of a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
std::string escapePointerSegment(std::string_view key);

// Follows a JSON parse event by event so that a failure can name where it happened as a JSON
// pointer ("/objects/3/components/0/speed"), and refuses what the parser itself lets through:
// nesting deeper than a limit and a key given twice in one object (the parser would keep the
// last one without a word).
class JsonPathTracker {
public:
    // What stopped the parse, thrown from the parser's callback.
    struct Refused {
        std::string reason;
    };

    explicit JsonPathTracker(int maxDepth) : maxDepth_(maxDepth) {}

    // The parser's callback; throws Refused.
    bool onEvent(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed);

    // Where the parse is now, as a JSON pointer ("" at the top).
    std::string pointer() const;

private:
    struct Frame {
        bool isArray = false;
        long started = 0;  // elements begun so far (arrays)
        std::string key;   // the key being read (objects)
        std::set<std::string> keys;
        bool keyOpen = false;  // a key was read and its value has not begun
    };

    void beginElement();

    int maxDepth_;
    std::vector<Frame> frames_;
};

}  // namespace engine::detail
