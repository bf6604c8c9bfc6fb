/*
 * Drives a document build from the library's SAX events. stack_ holds the containers still open,
 * innermost last, and place puts each value into the innermost one: appended to an array, or
 * written to the member that key has just prepared. A handler returning false ends the parse, and
 * out may then hold part of a document.
 */
#include "engine/core/detail/QuickParse.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::detail {

namespace {

using nlohmann::json;

// Builds the document from the parser's events, as the library's own document builder does,
// but gives up (returning false) at a repeated key, deep nesting or an error.
class QuickBuilder {
public:
    QuickBuilder(json& root, int depthLimit) : root_(root), depthLimit_(static_cast<size_t>(depthLimit)) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
    bool string(json::string_t& v) { return put(std::move(v)); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool key(json::string_t& k) {
        // A repeated key is not inserted, so added is false: {"a":1,"a":2} stops at the second a.
        auto [it, added] = stack_.back()->get_ref<json::object_t&>().try_emplace(std::move(k));
        slot_ = &it->second;
        return added;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    template <class V>
    json* place(V&& v) {
        if (stack_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            auto& array = top.get_ref<json::array_t&>();
            array.emplace_back(std::forward<V>(v));
            return &array.back();
        }
        *slot_ = json(std::forward<V>(v));
        return slot_;
    }
    template <class V>
    bool put(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    bool open(json::value_t type) {
        // Counts the container about to open: with a depthLimit of 3, [[1]] is accepted and
        // [[[1]]] is refused at its third bracket.
        if (stack_.size() + 1 >= depthLimit_) return false;
        stack_.push_back(place(type));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    json& root_;
    size_t depthLimit_;
    // These pointers stay valid because only the innermost container grows; a parent gets no new
    // element while a child is open.
    std::vector<json*> stack_;
    json* slot_ = nullptr;
};

}  // namespace

bool quickParse(std::string_view text, int depthLimit, json& out) {
    QuickBuilder builder(out, depthLimit);
    // The last two flags refuse text left over after the document and skip comments.
    return json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, true);
}

}  // namespace engine::detail
