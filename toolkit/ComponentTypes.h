#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "toolkit/SafeInstancedComponent.h"
#include "toolkit/TypeReference.h"

// The same family as the data definitions, for definitions that are scene components.

// A scene component that is a definition, looked up by its id, `type`.
class BaseComponentType : public engine::Component {
public:
    void reflect(engine::Reflector& r) override { r.field("type", type); }

    std::string type;
};

// The scene component that lists the component definitions of one kind.
template <class T>
class BaseComponentDatabase : public SafeInstancedComponent<BaseComponentDatabase<T>> {
public:
    void reflect(engine::Reflector& r) override { r.field("list", list); }

    std::vector<engine::Ref<T>> list;
};

template <class T>
class BaseComponentTypeDatabase : public BaseComponentDatabase<T> {
public:
    // The first live definition with this id, or nullptr (also without a database).
    static T* Get(std::string_view id) {
        auto* database = BaseComponentDatabase<T>::instance();
        if (database == nullptr) return nullptr;
        for (const engine::Ref<T>& definition : database->list) {
            if (definition && definition->type == id) return definition.get();
        }
        return nullptr;
    }
};

// A reference to a component definition by id, remembering what it resolved to.
template <class T>
class BaseComponentTypeReference : public TypeReference {
public:
    BaseComponentTypeReference() = default;
    explicit BaseComponentTypeReference(std::string id) : TypeReference(std::move(id)) {}

    virtual T* data() = 0;

protected:
    engine::Ref<T> _instance;
};
