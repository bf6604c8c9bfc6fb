#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/JsonTree.h"

class Entity;

// A part of an entity that saves its own state under the entity's id (level and XP, an
// inventory). The entity registers it with InitializeModule; the base does nothing.
class EntityModule : public engine::Component {
public:
    virtual void Initialize(Entity& entity) { owner_ = &entity; }
    virtual JsonTree SerializeJSON() { return JsonTree::object(); }
    virtual void DeserializeJSON(const JsonTree&) {}
    virtual void Save() {}
    virtual void Load() {}

    Entity* owner() const { return owner_.get(); }

protected:
    engine::Ref<Entity> owner_;
};
