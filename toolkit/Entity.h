#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "toolkit/EntityModule.h"
#include "toolkit/JsonTree.h"

// A persistent game object: a text id that names the store of all its saved entries, and the
// modules registered on it. It loads itself and its modules when created; saving happens when a
// caller calls Save (its own data under "saveData", then every module in registration order).
class Entity : public engine::Component {
public:
    void reflect(engine::Reflector& r) override;
    void onCreate() override;

    // Where flying items start from or fly to.
    virtual engine::Transform& transferAnimationTransform() { return transform(); }

    // Registers a module: the given one, or the first T on this object or its active children,
    // or a new T on this object. nullptr (with an error) when none can be had.
    template <class T>
    T* InitializeModule(EntityModule* module = nullptr) {
        T* typed = module != nullptr ? dynamic_cast<T*>(module) : object().getInChildren<T>();
        if (module == nullptr && typed == nullptr) typed = &object().add<T>();
        if (typed == nullptr) {
            engine::log::error("Failed To Initialize Module of type '" +
                               engine::ComponentRegistry::global().typeOf<T>().name + "'");
            return nullptr;
        }
        typed->Initialize(*this);
        entityModules.emplace_back(typed);
        return typed;
    }

    virtual void Save();
    virtual void Load();
    virtual JsonTree SerializeJSON() { return JsonTree::object(); }
    virtual void DeserializeJSON(const JsonTree&) {}

    // Scene setting; nothing reads it.
    bool useAutomaticID = true;
    std::string id;
    std::vector<engine::Ref<EntityModule>> entityModules;
};
