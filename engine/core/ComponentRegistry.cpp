/*
 * Turns names into types, components and calls: scene data and listeners refer to component types
 * and operations by string, and the lookups here find what those strings mean. The detail helpers
 * let a null pointer through, as null or as an empty name. Firing a listener list leans on the
 * type entries: each binding goes to the first live component whose type has the operation, and
 * the plain callbacks run once the bindings are done.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

std::string demangledName(const std::type_info& info) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free below. After a failure raw
    // is null, which free accepts, and the mangled name stands in.
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : info.name();
    std::free(raw);
    // Scene data names types without their namespace.
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

namespace detail {

std::string demangle(const std::type_info& info) { return demangledName(info); }

SceneObject* objectOf(Component* c) { return c ? &c->object() : nullptr; }

Transform* transformOf(SceneObject* object) { return object ? &object->transform() : nullptr; }

std::string typeNameOf(const Component* c) { return c ? c->componentType().name : std::string(); }

Component* findComponentByName(SceneObject* object, std::string_view typeName) {
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
        if (c->isDestroyed()) continue;
        if (typeName.empty() || c->componentType().name == typeName) return c.get();
    }
    return nullptr;
}

Component* findComponentIf(SceneObject* object, bool (*matches)(Component*)) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (!c->isDestroyed() && matches(c.get())) return c.get();
    return nullptr;
}

}  // namespace detail

void Listeners::invoke() const {
    // Listeners may change the list they are in; walk a copy.
    auto bindings = bindings_;
    for (const Binding& b : bindings) {
        SceneObject* target = b.target.get();
        if (!target) {
            log::warning("A listener of " + b.operation + " has no target object; skipped");
            continue;
        }
        Component* found = nullptr;
        for (const auto& c : target->components()) {
            if (c->isDestroyed()) continue;
            if (!b.component.empty() && c->componentType().name != b.component) continue;
            // A binding without a component name goes on past components that lack the operation,
            // so an object's other components do not hide the one that has it.
            if (c->componentType().methods.find(b.operation)) {
                found = c.get();
                break;
            }
        }
        if (!found) {
            log::error("'" + target->path() + "' has no " +
                       (b.component.empty() ? std::string("component") : b.component) +
                       " with an operation named " + b.operation);
            continue;
        }
        found->call(b.operation, b.argument);
    }
    // Copied only after the bindings have run: a callback added by a binding is still called this
    // time, one added by another callback waits for the next invoke.
    auto callbacks = callbacks_;
    for (const auto& callback : callbacks) callback();
}

const Template* TemplateRef::get() const {
    if (name.empty()) return nullptr;
    return World::current().resources().loadTemplate(name);
}

}  // namespace engine
