#pragma once

#include <cstddef>
#include <forward_list>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/detail/Arena.h"
#include "engine/core/detail/ReadRecord.h"

namespace engine {

// Resolves reference values found while reading content, once every object exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object a reference value names, or nullptr with a reason in `error`.
    virtual SceneObject* resolve(const nlohmann::json& value, std::string& error) = 0;
    // The object a path names ("Rig/Gun", "/Boat"), or nullptr with a reason in `error`.
    virtual SceneObject* resolvePath(const std::string& path, std::string& error) = 0;
};

// Reference fields met while reading, resolved after the whole tree has been built.
struct PendingRefs {
    struct Item {
        const detail::RefValue* value;
        RefAccess access;
    };
    struct Binding {
        const detail::RefValue* target;
        Listeners::Binding* binding;
    };
    std::vector<Item> refs;
    std::vector<Binding> bindings;
    // Values read from JSON; replayed ones point into their record instead.
    std::forward_list<detail::RefValue> values;

    // Resolves every reference through the resolver; unresolvable ones are logged and left none.
    void resolve(RefResolver& resolver);
    // Drops what was gathered after the first `refs` references and `bindings` listeners.
    void keepFirst(size_t refCount, size_t bindingCount);
};

// Reads fields from a JSON object; absent fields keep their values, wrong ones are logged
// with the file and JSON path and skipped.
class JsonReader : public Reflector {
public:
    JsonReader(const nlohmann::json& node, std::string file, std::string pointer, PendingRefs* pending);
    bool reading() const override { return true; }
    void fault(std::string_view name, std::string_view what) override;
    bool checking() const override { return true; }

    // Keys of the top object that no field asked for (likely typing errors in content).
    std::vector<std::string> unusedKeys() const;
    // Also writes down every visit and the value it read, for a later replay without JSON.
    void recordInto(detail::ReadRecord* record) { record_ = record; }

protected:
    void visit(std::string_view name, bool& v) override;
    void visit(std::string_view name, int32_t& v) override;
    void visit(std::string_view name, float& v) override;
    void visit(std::string_view name, double& v) override;
    void visit(std::string_view name, std::string& v) override;
    void visit(std::string_view name, glm::vec2& v) override;
    void visit(std::string_view name, glm::vec3& v) override;
    void visit(std::string_view name, glm::vec4& v) override;
    void visit(std::string_view name, glm::quat& v) override;
    void visit(std::string_view name, Color& v) override;
    void visitEnum(std::string_view name, int64_t& v, std::span<const EnumName> names) override;
    void visitRef(std::string_view name, RefAccess& access) override;
    void visitTemplate(std::string_view name, TemplateRef& v) override;
    void visitTemplateName(std::string_view name, std::string& v) override;
    void visitAsset(std::string_view name, AssetRef& v) override;
    void visitListeners(std::string_view name, Listeners& v) override;
    bool beginRecord(std::string_view name) override;
    void endRecord() override;
    bool beginList(std::string_view name, size_t& count) override;
    void beginElement(size_t index) override;
    void endElement() override;
    void endList() override;

private:
    // A fault when name (a template name just read) is not empty and no template answers to it.
    void checkTemplate(std::string_view name, const std::string& templateName);
    // One level of the walk: the node and its own part of the JSON pointer ("/levels", "/3").
    // The whole pointer is put together only for a message, not for every field read.
    struct Frame {
        const nlohmann::json* node;
        std::string segment;
    };
    const nlohmann::json* lookup(std::string_view name);
    // The JSON pointer of field name of the current node, and of its element sub if given.
    std::string where(std::string_view name, std::string_view sub = {}) const;
    static std::string segment(std::string_view name);
    void mismatch(std::string_view name, const char* expected, const nlohmann::json& got);
    // Reads a number into a 32-bit float; false (with a warning) when it is not a number or
    // lies outside the float range (it would turn into infinity). sub names its element.
    bool readFloat(const nlohmann::json& n, std::string_view name, std::string_view sub, float& out);
    // A name field (template, asset): text, or null for none.
    void readName(std::string_view name, std::string& out, const char* expected);
    template <int N>
    bool readFloats(std::string_view name, float (&out)[N], const char* expected);
    // Recording: a visit begins, and the value it gave the field.
    void step(std::string_view name, detail::ReadKind kind) {
        if (record_) record_->push_back({kind, false, std::string(name), {}});
    }
    template <class T>
    void kept(const T& value) {
        if (!record_) return;
        record_->back().present = true;
        record_->back().value = value;
    }

    std::string file_;
    // The walk's lists live in the reader itself for a component's usual depth and field count:
    // a scene builds a reader per component, and two heap blocks each was a loading hot spot.
    alignas(std::max_align_t) std::byte scratch_[512];
    detail::ArenaResource arena_{scratch_, sizeof scratch_};
    detail::ArenaVector<Frame> stack_{&arena_};
    PendingRefs* pending_;
    detail::ReadRecord* record_ = nullptr;
    // The top object's values some field asked for (by address: no key is copied).
    detail::ArenaVector<const nlohmann::json*> used_{&arena_};
};

// Writes fields to a JSON object (used to copy objects and to save content).
class JsonWriter : public Reflector {
public:
    // How a reference is written: by default as the path from its scene root.
    using RefEncoder = std::function<nlohmann::json(SceneObject* object, Component* component)>;
    explicit JsonWriter(RefEncoder encoder = {});
    bool reading() const override { return false; }
    nlohmann::json& result() { return stack_.front(); }

protected:
    void visit(std::string_view name, bool& v) override { put(name, v); }
    void visit(std::string_view name, int32_t& v) override { put(name, v); }
    void visit(std::string_view name, float& v) override { put(name, v); }
    void visit(std::string_view name, double& v) override { put(name, v); }
    void visit(std::string_view name, std::string& v) override { put(name, v); }
    void visit(std::string_view name, glm::vec2& v) override { put(name, nlohmann::json::array({v.x, v.y})); }
    void visit(std::string_view name, glm::vec3& v) override {
        put(name, nlohmann::json::array({v.x, v.y, v.z}));
    }
    void visit(std::string_view name, glm::vec4& v) override {
        put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
    void visit(std::string_view name, glm::quat& v) override;
    void visit(std::string_view name, Color& v) override {
        put(name, nlohmann::json::array({v.r, v.g, v.b, v.a}));
    }
    void visitEnum(std::string_view name, int64_t& v, std::span<const EnumName> names) override;
    void visitRef(std::string_view name, RefAccess& access) override;
    void visitTemplate(std::string_view name, TemplateRef& v) override { put(name, v.name); }
    void visitAsset(std::string_view name, AssetRef& v) override { put(name, v.name); }
    void visitListeners(std::string_view name, Listeners& v) override;
    bool beginRecord(std::string_view name) override;
    void endRecord() override;
    bool beginList(std::string_view name, size_t& count) override;
    void beginElement(size_t index) override;
    void endElement() override;
    void endList() override;

private:
    void put(std::string_view name, nlohmann::json value);
    nlohmann::json encode(SceneObject* object, Component* component);

    RefEncoder encoder_;
    std::vector<nlohmann::json> stack_;
    std::vector<std::string> names_;
};

}  // namespace engine
