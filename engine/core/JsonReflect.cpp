/*
 * Moves field values between C++ and JSON. JsonReader looks a visited name up in the node on top
 * of its stack and changes the field only for an entry it accepts, so a missing or wrong one
 * leaves the default; JsonWriter builds the matching JSON on a stack of its own. The targets of
 * references and listeners may not exist yet during reading, so the reader queues them in
 * PendingRefs and resolve fills them in later. The queue points at the listener bindings
 * themselves, which must stay where they are until then.
 */
#include "engine/core/JsonReflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ContentFaults.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/detail/JsonMember.h"
#include "engine/core/detail/JsonPathTracker.h"

namespace engine {

using nlohmann::json;

namespace {

// Words for the "got ..." part of a message, with their article where one is needed.
const char* kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

// The value 0 to 15 of a hexadecimal digit in either letter case, or -1 for any other character:
// 'b' gives 'b' - 'a' + 10 = 11.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

namespace detail {

// Sorts a reference into one of two forms. A string, or an object with a string under "path",
// becomes a path. Anything else, such as the {"$local": [0, 1]} of a copied object, is kept as raw
// JSON for the resolver. An object may name a component in either form.
RefValue RefValue::decode(const json& value, std::string where) {
    RefValue out;
    out.where = std::move(where);
    if (value.is_string()) {
        out.isPath = true;
        out.path = value.get<std::string>();
        return out;
    }
    if (value.is_object()) {
        if (!value.contains("$local") && !value.contains("$external")) {
            auto it = value.find("path");
            if (it != value.end() && it->is_string()) {
                out.isPath = true;
                out.path = it->get<std::string>();
            }
        }
        auto it = value.find("component");
        if (it != value.end() && it->is_string()) out.component = it->get<std::string>();
    }
    if (!out.isPath) out.raw = value;
    return out;
}

}  // namespace detail

namespace {

SceneObject* resolveValue(RefResolver& resolver, const detail::RefValue& value, std::string& error) {
    return value.isPath ? resolver.resolvePath(value.path, error) : resolver.resolve(value.raw, error);
}

}  // namespace

// Fills in the queued references and listener targets, then empties the queue. What goes wrong
// with a path is reported as a content fault, which also reaches the fault watches; with a raw
// reference it is only a warning.
void PendingRefs::resolve(RefResolver& resolver) {
    for (Item& item : refs) {
        std::string error;
        const std::string& componentType = item.value->component;
        SceneObject* target = resolveValue(resolver, *item.value, error);
        if (!target) {
            // A path written in content that leads nowhere leaves whatever needs it without it.
            if (item.value->isPath) {
                content::reportFault(item.value->where + ": " + error);
            } else {
                log::warning(item.value->where + ": " + error);
            }
            // Assigning null clears the field, so it does not go on holding an earlier target.
            item.access.assign(nullptr, {});
            continue;
        }
        if (!item.access.assign(target, componentType)) {
            // The object was found, but assign could not take what it needs from it. The message
            // names the component type given in the content or, when none was given, the type that
            // the field expects.
            const std::string what =
                item.value->where + ": '" + target->path() + "' has no " +
                (componentType.empty() ? std::string(item.access.expected) : componentType);
            if (item.value->isPath) {
                content::reportFault(what);
            } else {
                log::warning(what + "; the reference stays empty");
            }
        }
    }
    refs.clear();
    for (Binding& b : bindings) {
        std::string error;
        SceneObject* target = resolveValue(resolver, *b.target, error);
        if (!target) {
            if (b.target->isPath) {
                content::reportFault(b.target->where + ": " + error);
            } else {
                log::warning(b.target->where + ": " + error);
            }
            // The binding stays in its list, with its target as it was.
            continue;
        }
        b.binding->target = target;
    }
    bindings.clear();
    // values goes last, because the entries of refs and bindings hold pointers into it.
    values.clear();
}

// Drops whatever was queued after the given counts, so a caller that noted the sizes earlier can
// take back later additions. Their entries in values remain until resolve clears them, with
// nothing in the queue pointing there. Counts at or above the present sizes change nothing.
void PendingRefs::keepFirst(size_t refCount, size_t bindingCount) {
    if (refs.size() > refCount) refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(refCount), refs.end());
    if (bindings.size() > bindingCount)
        bindings.erase(bindings.begin() + static_cast<std::ptrdiff_t>(bindingCount), bindings.end());
}

// Keeps the address of node, not a copy, so the JSON must outlive the reader. pointer is the path
// of node itself and begins every path that where() gives.
JsonReader::JsonReader(const json& node, std::string file, std::string pointer, PendingRefs* pending)
    : file_(std::move(file)), pending_(pending) {
    // One allocation each for a component's usual depth and field count, not one per growth.
    stack_.reserve(4);
    used_.reserve(16);
    stack_.push_back({&node, std::move(pointer)});
}

// Joins the segments of the open frames, then adds name and sub: frames "/objects/0" and "/gun"
// with name "offset" and sub "x" give "/objects/0/gun/offset/x". name is escaped because a key may
// contain a slash; sub is an axis letter or an index and needs no escaping.
std::string JsonReader::where(std::string_view name, std::string_view sub) const {
    std::string out;
    for (const Frame& f : stack_) out += f.segment;
    if (!name.empty()) {
        out += '/';
        out += detail::escapePointerSegment(name);
    }
    if (!sub.empty()) {
        out += '/';
        out += sub;
    }
    return out;
}

// Lists the keys of the outermost object that no lookup has found, for example misspelt ones. It
// compares the addresses of values, not names, so the JSON must be unchanged since it was read,
// and the answer means something only once all fields have been visited.
std::vector<std::string> JsonReader::unusedKeys() const {
    std::vector<std::string> unused;
    const json& top = *stack_.front().node;
    if (!top.is_object()) return unused;
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (std::find(used_.begin(), used_.end(), &*it) == used_.end()) unused.push_back(it.key());
    }
    return unused;
}

const json* JsonReader::lookup(std::string_view name) {
    const Frame& top = stack_.back();
    // An empty name stands for the node itself, which is how a plain value in a list element is
    // read.
    if (name.empty()) return top.node;
    const json* found = detail::member(*top.node, name);
    // Only entries of the outermost node are noted, since unusedKeys checks that level alone.
    if (found != nullptr && stack_.size() == 1) used_.push_back(found);
    return found;
}

void JsonReader::mismatch(std::string_view name, const char* expected, const json& got) {
    log::warning(file_ + ": " + where(name) + ": expected " + expected + ", got " + kindOf(got));
}

bool JsonReader::readFloat(const json& n, std::string_view name, std::string_view sub, float& out) {
    if (!n.is_number()) {
        log::warning(file_ + ": " + where(name, sub) + ": expected a number, got " + kindOf(n));
        return false;
    }
    const double wide = n.get<double>();
    // Tested as a double before narrowing: 1e39 lies beyond the largest float, about 3.4e38, and
    // has no float value. On failure out keeps what it held.
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        log::warning(file_ + ": " + where(name, sub) + ": " + n.dump() +
                     " is out of range for a 32-bit float");
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

void JsonReader::visit(std::string_view name, bool& v) {
    // The other visits follow the same pattern: step comes first, even for a name that turns out
    // to be absent, and kept is called only once an entry has been accepted.
    step(name, detail::ReadKind::Bool);
    const json* n = lookup(name);
    if (!n) return;
    if (n->is_boolean()) {
        v = n->get<bool>();
        kept(v);
    } else if (n->is_number_integer() && (n->get<int64_t>() == 0 || n->get<int64_t>() == 1)) {
        // 0 and 1 serve as false and true; any other number is a mismatch.
        v = n->get<int64_t>() == 1;
        kept(v);
    } else {
        mismatch(name, "a boolean", *n);
    }
}

void JsonReader::visit(std::string_view name, int32_t& v) {
    step(name, detail::ReadKind::Int);
    const json* n = lookup(name);
    if (!n) return;
    // Whole numbers past 64 bits arrive as floating point: still whole, only too big.
    const bool whole = n->is_number_integer() || (n->is_number_float() && std::isfinite(n->get<double>()) &&
                                                  std::floor(n->get<double>()) == n->get<double>());
    if (!whole) {
        mismatch(name, "a whole number", *n);
        return;
    }
    // Each stored form is tested in its own type. An unsigned value must not go through int64_t
    // first: 18446744073709551615 would turn into -1 and seem to fit.
    const bool fits = n->is_number_unsigned() ? n->get<uint64_t>() <= uint64_t{INT32_MAX}
                      : n->is_number_integer()
                          ? n->get<int64_t>() >= INT32_MIN && n->get<int64_t>() <= INT32_MAX
                          : std::fabs(n->get<double>()) <= 2147483647.0;
    if (!fits) {
        log::warning(file_ + ": " + where(name) + ": " + n->dump() + " does not fit a 32-bit integer");
        return;
    }
    // A whole number written with a fraction part is accepted, so 3.0 becomes 3, while 2.5 was
    // turned away above.
    v = n->is_number_float() ? static_cast<int32_t>(n->get<double>())
                             : static_cast<int32_t>(n->get<int64_t>());
    kept(v);
}

void JsonReader::visit(std::string_view name, float& v) {
    step(name, detail::ReadKind::Float);
    const json* n = lookup(name);
    if (!n) return;
    float f = 0.0f;
    if (readFloat(*n, name, {}, f)) {
        v = f;
        kept(v);
    }
}

void JsonReader::visit(std::string_view name, double& v) {
    step(name, detail::ReadKind::Double);
    const json* n = lookup(name);
    if (!n) return;
    if (n->is_number()) {
        // Takes any JSON number, without the range test of a float; integers beyond 2^53 may be
        // rounded.
        v = n->get<double>();
        kept(v);
    } else {
        mismatch(name, "a number", *n);
    }
}

void JsonReader::visit(std::string_view name, std::string& v) {
    step(name, detail::ReadKind::String);
    const json* n = lookup(name);
    if (!n) return;
    if (n->is_string()) {
        v = n->get<std::string>();
        kept(v);
    } else {
        mismatch(name, "a string", *n);
    }
}

// Reads N floats from an array of exactly N numbers, or from an object by the first N of the keys
// x, y, z and w; other keys are ignored. After false, out may be partly filled, so callers use it
// only after true. N can be at most 4, the length of the name tables.
template <int N>
bool JsonReader::readFloats(std::string_view name, float (&out)[N], const char* expected) {
    const json* n = lookup(name);
    if (!n) return false;
    static const char* const axes[] = {"x", "y", "z", "w"};
    static const char* const places[] = {"0", "1", "2", "3"};
    if (n->is_array() && n->size() == N) {
        for (int i = 0; i < N; ++i) {
            if (!readFloat((*n)[static_cast<size_t>(i)], name, places[i], out[i])) return false;
        }
        return true;
    }
    if (n->is_object()) {
        for (int i = 0; i < N; ++i) {
            auto it = n->find(axes[i]);
            // A missing axis is read as null, so it fails with "expected a number, got null" under
            // the path of that axis.
            if (!readFloat(it == n->end() ? json() : *it, name, axes[i], out[i])) return false;
        }
        return true;
    }
    mismatch(name, expected, *n);
    return false;
}

void JsonReader::visit(std::string_view name, glm::vec2& v) {
    step(name, detail::ReadKind::Vec2);
    float f[2];
    if (readFloats(name, f, "an array of 2 numbers")) {
        v = {f[0], f[1]};
        kept(v);
    }
}

void JsonReader::visit(std::string_view name, glm::vec3& v) {
    step(name, detail::ReadKind::Vec3);
    float f[3];
    if (readFloats(name, f, "an array of 3 numbers")) {
        v = {f[0], f[1], f[2]};
        kept(v);
    }
}

void JsonReader::visit(std::string_view name, glm::vec4& v) {
    step(name, detail::ReadKind::Vec4);
    float f[4];
    if (readFloats(name, f, "an array of 4 numbers")) {
        v = {f[0], f[1], f[2], f[3]};
        kept(v);
    }
}

void JsonReader::visit(std::string_view name, glm::quat& v) {
    step(name, detail::ReadKind::Quat);
    // Three Euler angles, not the four parts of a quaternion; the object form works here too, as
    // in {"x": 0, "y": 90, "z": 0}.
    float f[3];
    if (readFloats(name, f, "Euler angles in degrees: an array of 3 numbers")) {
        v = quatFromEuler({f[0], f[1], f[2]});
        kept(v);
    }
}

void JsonReader::visit(std::string_view name, Color& v) {
    step(name, detail::ReadKind::Color);
    const json* n = lookup(name);
    if (!n) return;
    if (n->is_string()) {
        std::string s = n->get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) {
            log::warning(file_ + ": " + where(name) +
                         ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
            return;
        }
        // Alpha starts at 1 and changes only when a fourth pair of digits is given. "#FF8000"
        // gives 255/255 = 1, 128/255 = about 0.502, then 0, with alpha 1. The leading # may be
        // left out.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            int hi = hexDigit(s[2 * i]);
            int lo = hexDigit(s[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                log::warning(file_ + ": " + where(name) + ": \"" + s + "\" is not a hexadecimal colour");
                return;
            }
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        // Set only after all the pairs have been read, so a bad digit half-way leaves the old
        // colour whole.
        v = {c[0], c[1], c[2], c[3]};
        kept(v);
        return;
    }
    if (n->is_array() && (n->size() == 3 || n->size() == 4)) {
        // Numbers in an array are used as they are, not divided by 255, and three of them leave
        // alpha at 1.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < n->size(); ++i) {
            if (!readFloat((*n)[i], name, std::to_string(i), c[i])) return;
        }
        v = {c[0], c[1], c[2], c[3]};
        kept(v);
        return;
    }
    mismatch(name, "a colour: [r, g, b(, a)] or \"#RRGGBB\"", *n);
}

void JsonReader::visitEnum(std::string_view name, int64_t& v, std::span<const EnumName> names) {
    step(name, detail::ReadKind::Enum);
    const json* n = lookup(name);
    if (!n) return;
    if (n->is_string()) {
        std::string s = n->get<std::string>();
        // A name must match exactly, letter case included; when none does, the warning lists those
        // that would.
        for (const EnumName& e : names) {
            if (s == e.name) {
                v = e.value;
                kept(v);
                return;
            }
        }
        std::string known;
        for (const EnumName& e : names) known += (known.empty() ? "" : ", ") + std::string(e.name);
        log::warning(file_ + ": " + where(name) + ": unknown name \"" + s + "\"; expected one of " + known);
        return;
    }
    // A number is taken without a look at names, so the numbers that JsonWriter writes for unnamed
    // values can be read back.
    if (n->is_number_integer()) {
        v = n->get<int64_t>();
        kept(v);
        return;
    }
    mismatch(name, "a name", *n);
}

void JsonReader::visitRef(std::string_view name, RefAccess& access) {
    step(name, detail::ReadKind::Ref);
    const json* n = lookup(name);
    if (!n) return;
    // null settles the reference at once; nothing is queued for it.
    if (n->is_null()) {
        access.assign(nullptr, {});
        kept(std::monostate{});
        return;
    }
    if (!n->is_string() && !n->is_object()) {
        mismatch(name, "a path or {\"path\": ..., \"component\": ...}", *n);
        return;
    }
    // With neither a queue nor a record, nobody could resolve the reference later, so the field
    // keeps its value.
    if (!pending_ && !record_) return;
    detail::RefValue value = detail::RefValue::decode(*n, file_ + ": " + where(name));
    // Must come before value is moved into the queue below.
    kept(value);
    if (!pending_) return;
    // Entries already in values keep their address when others are put in front of them, so the
    // pointer stored here holds until values is cleared.
    pending_->refs.push_back({&pending_->values.emplace_front(std::move(value)), std::move(access)});
}

// Shared by template and asset names, for which null means no name and clears the field; a plain
// string field treats null as a mismatch. The callers make the step call.
void JsonReader::readName(std::string_view name, std::string& out, const char* expected) {
    const json* n = lookup(name);
    if (!n) return;
    if (n->is_string()) {
        out = n->get<std::string>();
        kept(out);
    } else if (n->is_null()) {
        out.clear();
        kept(out);
    } else {
        mismatch(name, expected, *n);
    }
}

void JsonReader::fault(std::string_view name, std::string_view what) {
    content::reportFault(file_ + ": " + where(name) + ": " + std::string(what));
}

void JsonReader::checkTemplate(std::string_view name, const std::string& templateName) {
    // An empty name asks for no template, and without a current world there are no resources to
    // ask, so neither is checked. A name that fails the check is reported but stays in the field.
    if (templateName.empty() || !World::hasCurrent()) return;
    if (World::current().resources().hasTemplate(templateName)) return;
    fault(name, "no template named \"" + templateName + "\" can be loaded (templates/" + templateName +
                    ".json); name one that is there");
}

void JsonReader::visitTemplate(std::string_view name, TemplateRef& v) {
    step(name, detail::ReadKind::Template);
    // When the content does not mention the field, the name it already holds goes unchecked.
    const bool given = lookup(name) != nullptr;
    readName(name, v.name, "a template name");
    if (given) checkTemplate(name, v.name);
}

void JsonReader::visitTemplateName(std::string_view name, std::string& v) {
    const bool given = lookup(name) != nullptr;
    // The string visit makes the step and kept calls for this field, so this method makes none of
    // its own.
    visit(name, v);
    if (given) checkTemplate(name, v);
}

void JsonReader::visitAsset(std::string_view name, AssetRef& v) {
    step(name, detail::ReadKind::Asset);
    readName(name, v.name, "an asset name");
}

void JsonReader::visitListeners(std::string_view name, Listeners& v) {
    step(name, detail::ReadKind::Listeners);
    const json* n = lookup(name);
    if (!n) return;
    if (!n->is_array()) {
        mismatch(name, "an array of {\"target\", \"component\", \"operation\"}", *n);
        return;
    }
    // The list in the content replaces the bindings held before; only a value that is not an array
    // leaves them alone.
    v.bindings().clear();
    // The queue below stores pointers to elements of this vector. Reserving room for all of them
    // keeps push_back from moving the earlier ones; for the same reason the list must not grow or
    // be replaced before PendingRefs::resolve has run.
    v.bindings().reserve(n->size());
    std::vector<detail::RecordedBinding> recorded;
    for (size_t i = 0; i < n->size(); ++i) {
        const json& e = (*n)[i];
        const std::string place = std::to_string(i);
        if (!e.is_object() || !e.contains("operation") || !e["operation"].is_string()) {
            log::warning(file_ + ": " + where(name, place) +
                         ": expected {\"target\": path, \"component\": type, \"operation\": name}");
            // A bad entry is skipped and the rest are still read, so there may be fewer bindings
            // than JSON entries.
            continue;
        }
        Listeners::Binding b;
        b.operation = e["operation"].get<std::string>();
        if (e.contains("component") && e["component"].is_string())
            b.component = e["component"].get<std::string>();
        if (e.contains("argument")) {
            const json& a = e["argument"];
            // The JSON type picks the type of the argument: 2 gives an int and 2.5 a float.
            // Integers are tested before is_number, which is true for them as well. An array, an
            // object or null sets no argument.
            if (a.is_boolean()) {
                b.argument = a.get<bool>();
            } else if (a.is_number_integer()) {
                b.argument = a.get<int>();
            } else if (a.is_number()) {
                b.argument = a.get<float>();
            } else if (a.is_string()) {
                b.argument = a.get<std::string>();
            }
        }
        v.bindings().push_back(std::move(b));
        if (!pending_ && !record_) continue;
        detail::RefValue target = detail::RefValue::decode(e.contains("target") ? e["target"] : json(""),
                                                           file_ + ": " + where(name, place) + "/target");
        // The record gets its own copy of target, since the queue moves the original away just
        // below. The binding copied with it has no resolved target yet.
        if (record_) recorded.push_back({v.bindings().back(), target});
        if (pending_) {
            pending_->bindings.push_back(
                {&pending_->values.emplace_front(std::move(target)), &v.bindings().back()});
        }
    }
    kept(recorded);
}

// An empty name adds nothing to the path, as for a record that is itself a list element: the index
// of the element already tells its place.
std::string JsonReader::segment(std::string_view name) {
    return name.empty() ? std::string() : "/" + detail::escapePointerSegment(name);
}

// Makes the nested object the node in which names are looked up until endRecord. After false
// nothing has been pushed, so endRecord must not be called, or it would remove the frame of the
// parent.
bool JsonReader::beginRecord(std::string_view name) {
    step(name, detail::ReadKind::Record);
    const json* n = lookup(name);
    if (!n) return false;
    if (!n->is_object()) {
        mismatch(name, "an object", *n);
        return false;
    }
    kept(std::monostate{});
    stack_.push_back({n, segment(name)});
    return true;
}

void JsonReader::endRecord() {
    step({}, detail::ReadKind::EndRecord);
    stack_.pop_back();
}

bool JsonReader::beginList(std::string_view name, size_t& count) {
    step(name, detail::ReadKind::List);
    const json* n = lookup(name);
    if (!n) return false;
    if (!n->is_array()) {
        // The list's users would see none of it: a single value where a list belongs is a fault.
        content::reportFault(file_ + ": " + where(name) + ": expected an array, got " + kindOf(*n) +
                             (n->is_primitive() && !n->is_null() ? " (write a list of one as [value])" : ""));
        return false;
    }
    // count is set only on success. As with records, a false result has pushed no frame, and
    // endList must then be left out.
    count = n->size();
    kept(count);
    stack_.push_back({n, segment(name)});
    return true;
}

void JsonReader::beginElement(size_t index) {
    step({}, detail::ReadKind::Element);
    kept(index);
    // index must be below the count given by beginList, as the array access does not check it. The
    // new frame is built from list before push_back can move the stack; list must not be used
    // after that.
    const Frame& list = stack_.back();
    stack_.push_back({&(*list.node)[index], "/" + std::to_string(index)});
}

void JsonReader::endElement() {
    step({}, detail::ReadKind::EndElement);
    stack_.pop_back();
}

void JsonReader::endList() {
    step({}, detail::ReadKind::EndList);
    stack_.pop_back();
}

// --- writer ---

JsonWriter::JsonWriter(RefEncoder encoder) : encoder_(std::move(encoder)) {
    // The root object. It has no entry in names_, so between calls stack_ is one longer than
    // names_.
    stack_.push_back(json::object());
}

void JsonWriter::put(std::string_view name, json value) {
    json& top = stack_.back();
    // In a list the value is appended and its name dropped; in an object the name is the key, and
    // a second value under it replaces the first.
    if (top.is_array()) {
        top.push_back(std::move(value));
    } else {
        top[std::string(name)] = std::move(value);
    }
}

// Written as three Euler angles, the form that JsonReader takes for a rotation.
void JsonWriter::visit(std::string_view name, glm::quat& v) {
    glm::vec3 e = eulerFromQuat(v);
    put(name, json::array({e.x, e.y, e.z}));
}

void JsonWriter::visitEnum(std::string_view name, int64_t& v, std::span<const EnumName> names) {
    // If several names share the value, the first one is written; a value without a name goes out
    // as its number.
    for (const EnumName& e : names) {
        if (e.value == v) {
            put(name, e.name);
            return;
        }
    }
    put(name, v);
}

json JsonWriter::encode(SceneObject* object, Component* component) {
    // An empty reference is written as null before the encoder is asked, so an encoder can count
    // on a real object.
    if (!object) return nullptr;
    // A given encoder decides the form, as the "$local" and "$external" of an object copy do.
    // Without one, a reference is written as a path, alone or with the component's type name, and
    // RefValue::decode reads both.
    if (encoder_) return encoder_(object, component);
    std::string path = object->path();
    if (!component) return path;
    return json{{"path", path}, {"component", component->componentType().name}};
}

void JsonWriter::visitRef(std::string_view name, RefAccess& access) {
    put(name, encode(access.object(), access.component()));
}

void JsonWriter::visitListeners(std::string_view name, Listeners& v) {
    json list = json::array();
    for (const Listeners::Binding& b : v.bindings()) {
        // The target is encoded without a component, because a binding carries the component's
        // name under a key of its own.
        json e{{"target", encode(b.target.get(), nullptr)},
               {"component", b.component},
               {"operation", b.operation}};
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                // monostate stands for no argument, and the key is then left out.
                if constexpr (!std::is_same_v<A, std::monostate>) e["argument"] = a;
            },
            b.argument);
        list.push_back(std::move(e));
    }
    put(name, std::move(list));
}

// Opens an object and sets its name aside, since put can attach it to the parent only when it is
// complete.
bool JsonWriter::beginRecord(std::string_view name) {
    names_.emplace_back(name);
    stack_.push_back(json::object());
    return true;
}

void JsonWriter::endRecord() {
    // The finished value is moved out and popped first, so that put finds the parent on top of the
    // stack.
    json done = std::move(stack_.back());
    stack_.pop_back();
    std::string name = std::move(names_.back());
    names_.pop_back();
    put(name, std::move(done));
}

// The count is left as the caller set it: in writing, the caller knows the size of its list.
bool JsonWriter::beginList(std::string_view name, size_t&) {
    names_.emplace_back(name);
    stack_.push_back(json::array());
    return true;
}

// Elements need no frame of their own: with the array on top, put appends whatever an element
// writes.
void JsonWriter::beginElement(size_t) {}
void JsonWriter::endElement() {}
// endRecord serves lists as well, since it takes whatever is on top and gives it to the parent
// under the name set aside.
void JsonWriter::endList() { endRecord(); }

}  // namespace engine
