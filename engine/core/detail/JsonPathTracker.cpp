/*
 * Keeps one frame per open object or array while the parser reports events, each with its current
 * key or its count of elements begun. onEvent pushes and pops the frames and throws Refused for
 * excess depth or a repeated key. pointer joins the frames into a path, which names the place of
 * the latest event.
 */
#include "engine/core/detail/JsonPathTracker.h"

namespace engine::detail {

std::string escapePointerSegment(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

void JsonPathTracker::beginElement() {
    if (frames_.empty()) return;
    Frame& parent = frames_.back();
    if (parent.isArray) {
        ++parent.started;
    } else {
        parent.keyOpen = false;
    }
}

bool JsonPathTracker::onEvent(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (depth > maxDepth_) throw Refused{"nested deeper than " + std::to_string(maxDepth_) + " levels"};
    switch (event) {
        case Event::object_start:
        case Event::array_start:
            // Counts in the parent, so it must run before the new frame is pushed.
            beginElement();
            frames_.push_back(Frame{event == Event::array_start, 0, {}, {}, false});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!frames_.empty()) frames_.pop_back();
            break;
        case Event::key: {
            Frame& object = frames_.back();
            object.key = parsed.get<std::string>();
            object.keyOpen = true;
            // The key is stored first, so pointer() names the repeated key when this throws.
            if (!object.keys.insert(object.key).second)
                throw Refused{"the key \"" + object.key +
                              "\" is given twice in one object; keep one of them"};
            break;
        }
        case Event::value: beginElement(); break;
    }
    return true;
}

std::string JsonPathTracker::pointer() const {
    std::string out;
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        const bool innermost = i + 1 == frames_.size();
        if (f.isArray) {
            // The innermost array is between elements: the next one is the one being read.
            long index = innermost ? f.started : f.started - 1;
            // Inside a container that is the fourth element, started is 4 and the index 3; after
            // three finished values the innermost array gives 3 as well.
            out += '/';
            out += std::to_string(index);
        } else if (!f.key.empty() || !innermost || f.keyOpen) {
            out += '/';
            out += escapePointerSegment(f.key);
        }
    }
    return out;
}

}  // namespace engine::detail
