#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "toolkit/SafeInstancedComponent.h"

// The scene component that holds the definitions of one kind, T, in authoring order; one per
// kind, found through the scene-lookup singleton base.
template <class T>
class BaseScriptableDatabase : public SafeInstancedComponent<BaseScriptableDatabase<T>> {
public:
    void reflect(engine::Reflector& r) override {
        r.field("autoFillPaths", autoFillPaths);
        r.field("list", list);
    }

    // Authoring data: where the content tools collect the definitions from. Unused in play.
    std::vector<std::string> autoFillPaths{"Assets/"};
    std::vector<T> list;
};

// Lookups of definitions by id over the database of their kind.
template <class T>
class BaseScriptableTypeDatabase : public BaseScriptableDatabase<T> {
public:
    // The first definition with this id (ordinal, case-sensitive), or nullptr when there is
    // none or the scene has no database of this kind.
    static T* Get(std::string_view id) {
        auto* database = BaseScriptableDatabase<T>::instance();
        if (database == nullptr) return nullptr;
        return find(*database, id);
    }

    // The shared definition of this id, after running its OnInstanceInitialized hook.
    static T* CreateInstance(std::string_view id) {
        T* found = Get(id);
        if (found != nullptr) found->OnInstanceInitialized();
        return found;
    }

    // The same search over this database.
    T* _Get(std::string_view id) { return find(*this, id); }

    // A copy of the definition of this id, without its hook, or nullptr.
    std::unique_ptr<T> _CreateInstance(std::string_view id) {
        T* found = find(*this, id);
        return found ? std::make_unique<T>(*found) : nullptr;
    }

private:
    static T* find(BaseScriptableDatabase<T>& database, std::string_view id) {
        for (T& definition : database.list) {
            if (definition.type == id) return &definition;
        }
        return nullptr;
    }
};
