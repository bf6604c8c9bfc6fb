#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class ComponentType;
class SceneObject;
class Transform;
struct Template;

// One name of an enumeration as scene data spells it.
struct EnumName {
    const char* name;
    int64_t value;
};

// Enumerations that scene data names declare their names with a free function found by
// argument lookup: `std::span<const engine::EnumName> enumNames(GameState)`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const EnumName>>;
};

// A template named in scene data, e.g. "BulletPrefab"; loaded through the resources.
struct TemplateRef {
    std::string name;
    const Template* get() const;
    explicit operator bool() const { return !name.empty(); }
};

// A mesh, material, audio clip or animation named in scene data ("builtin:box", "shot").
struct AssetRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};
struct MeshRef : AssetRef {};
struct MaterialRef : AssetRef {};
struct AudioClipRef : AssetRef {};
struct AnimationRef : AssetRef {};

// Listeners that scene data binds to operations by name (a button's click), plus any added
// from code. Invoking calls each in the order added.
class Listeners {
public:
    struct Binding {
        Ref<SceneObject> target;
        std::string component;
        std::string operation;
        MethodArg argument;
    };

    void add(std::function<void()> callback) { callbacks_.push_back(std::move(callback)); }
    void bind(Binding binding) { bindings_.push_back(std::move(binding)); }
    void clearCallbacks() { callbacks_.clear(); }
    void invoke() const;
    bool empty() const { return bindings_.empty() && callbacks_.empty(); }
    std::vector<Binding>& bindings() { return bindings_; }
    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> callbacks_;
};

// How a reflector reaches a reference field without knowing its type.
struct RefAccess {
    // The object the reference points at now (nullptr when none) and, for a component
    // reference, the component's type name and its index among the object's components of
    // that type.
    std::function<SceneObject*()> object;
    std::function<Component*()> component;
    // Sets the reference from a resolved object; false when the object does not have what the
    // field needs (the named component type, or a component of the field's type).
    std::function<bool(SceneObject*, std::string_view componentType)> assign;
    const char* expected;  // for messages: "object", "transform" or the component type
};

// Visits the scene-set fields of a component or record: reading them from content,
// writing them out (copying an object), or showing them in an inspector.
class Reflector {
public:
    virtual ~Reflector() = default;
    virtual bool reading() const = 0;

    template <class T>
    void field(std::string_view name, T& value);

    // A text field that names a template, or a list of such names: read like any text, and a
    // name no template answers to is a content fault when content is read.
    void templateName(std::string_view name, std::string& value) { visitTemplateName(name, value); }
    void templateNames(std::string_view name, std::vector<std::string>& values);

    // Says that the field just read leaves the game unplayable (a level without targets), in the
    // content author's words; reading content reports it as a fault with the file and the JSON
    // path, other reflectors let it pass.
    virtual void fault(std::string_view /*name*/, std::string_view /*what*/) {}
    // True while content is read for the first time (not replayed, copied or shown): the time for
    // checks that cost something, such as looking into a template a field names.
    virtual bool checking() const { return false; }

protected:
    virtual void visit(std::string_view name, bool& v) = 0;
    virtual void visit(std::string_view name, int32_t& v) = 0;
    virtual void visit(std::string_view name, float& v) = 0;
    virtual void visit(std::string_view name, double& v) = 0;
    virtual void visit(std::string_view name, std::string& v) = 0;
    virtual void visit(std::string_view name, glm::vec2& v) = 0;
    virtual void visit(std::string_view name, glm::vec3& v) = 0;
    virtual void visit(std::string_view name, glm::vec4& v) = 0;
    virtual void visit(std::string_view name, glm::quat& v) = 0;
    virtual void visit(std::string_view name, Color& v) = 0;
    virtual void visitEnum(std::string_view name, int64_t& v, std::span<const EnumName> names) = 0;
    virtual void visitRef(std::string_view name, RefAccess& access) = 0;
    virtual void visitTemplate(std::string_view name, TemplateRef& v) = 0;
    virtual void visitTemplateName(std::string_view name, std::string& v) { visit(name, v); }
    virtual void visitAsset(std::string_view name, AssetRef& v) = 0;
    virtual void visitListeners(std::string_view name, Listeners& v) = 0;
    // Records and lists: begin returns false when the field is absent (reading) so that the
    // current value stays.
    virtual bool beginRecord(std::string_view name) = 0;
    virtual void endRecord() = 0;
    virtual bool beginList(std::string_view name, size_t& count) = 0;
    virtual void beginElement(size_t index) = 0;
    virtual void endElement() = 0;
    virtual void endList() = 0;

private:
    template <class T>
    void refField(std::string_view name, Ref<T>& ref);
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

SceneObject* objectOf(Component* c);
Component* findComponentByName(SceneObject* object, std::string_view typeName);
Component* findComponentIf(SceneObject* object, bool (*matches)(Component*));
Transform* transformOf(SceneObject* object);
std::string typeNameOf(const Component* c);
std::string demangle(const std::type_info& info);
}  // namespace detail

template <class T>
void Reflector::refField(std::string_view name, Ref<T>& ref) {
    RefAccess access;
    if constexpr (std::is_same_v<T, SceneObject>) {
        access.expected = "object";
        access.object = [&ref] { return ref.get(); };
        access.component = [] { return static_cast<Component*>(nullptr); };
        access.assign = [&ref](SceneObject* o, std::string_view) {
            ref = o;
            return true;
        };
    } else {
        static const std::string expected = detail::demangle(typeid(T));
        access.expected = expected.c_str();
        access.object = [&ref]() -> SceneObject* { return ref ? detail::objectOf(ref.get()) : nullptr; };
        access.component = [&ref]() -> Component* { return ref.get(); };
        access.assign = [&ref](SceneObject* o, std::string_view typeName) {
            if (!o) {
                ref = nullptr;
                return true;
            }
            T* found = nullptr;
            if constexpr (std::is_same_v<T, Transform>) {
                found = detail::transformOf(o);
            } else if (!typeName.empty()) {
                found = dynamic_cast<T*>(detail::findComponentByName(o, typeName));
            } else {
                found = dynamic_cast<T*>(
                    detail::findComponentIf(o, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
            }
            ref = found;
            return found != nullptr;
        };
    }
    visitRef(name, access);
}

inline void Reflector::templateNames(std::string_view name, std::vector<std::string>& values) {
    size_t count = values.size();
    if (!beginList(name, count)) return;
    if (reading()) values.resize(count);
    for (size_t i = 0; i < count && i < values.size(); ++i) {
        beginElement(i);
        visitTemplateName("", values[i]);
        endElement();
    }
    endList();
}

template <class T>
void Reflector::field(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                  std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat> || std::is_same_v<T, Color>) {
        visit(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare enumNames(T) for enumerations used in scene data");
        auto raw = static_cast<int64_t>(value);
        visitEnum(name, raw, enumNames(value));
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsRef<T>::value) {
        refField(name, value);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        visitTemplate(name, value);
    } else if constexpr (std::is_base_of_v<AssetRef, T>) {
        visitAsset(name, value);
    } else if constexpr (std::is_same_v<T, Listeners>) {
        visitListeners(name, value);
    } else if constexpr (detail::IsVector<T>::value) {
        size_t count = value.size();
        if (!beginList(name, count)) return;
        if (reading()) value.resize(count);
        for (size_t i = 0; i < count && i < value.size(); ++i) {
            beginElement(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = value[i];
                field("", b);
                value[i] = b;
            } else {
                field("", value[i]);
            }
            endElement();
        }
        endList();
    } else if constexpr (requires(T & t, Reflector & r) { t.reflect(r); }) {
        if (!beginRecord(name)) return;
        value.reflect(*this);
        endRecord();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

}  // namespace engine
