/*
 * Turns a template reference into a live object and logs two failures apart: a reference that is
 * empty, and a name that finds no template. SpawnScaled builds on SpawnFromTemplate, and both
 * return nullptr on failure, so a caller must test the result before using it.
 */
#include "enemies/EnemySpawn.h"

#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

engine::SceneObject* SpawnFromTemplate(const engine::TemplateRef& source, const glm::vec3& position,
                                       const glm::quat& rotation, const engine::Component& owner,
                                       std::string_view field, engine::Transform* parent) {
    if (!source) {
        engine::log::error(owner.object().path() + ": " + owner.componentType().name + "." +
                           std::string(field) + " names no template; set one in the scene");
        return nullptr;
    }
    const engine::Template* found = source.get();
    if (found == nullptr) {
        engine::log::error("Prefab not found in Resources folder: " + source.name);
        return nullptr;
    }
    return engine::instantiate(*found, position, rotation, parent);
}

engine::SceneObject* SpawnScaled(const engine::TemplateRef& source, const glm::vec3& position,
                                 const glm::quat& rotation, float factor, const engine::Component& owner,
                                 std::string_view field) {
    engine::SceneObject* made = SpawnFromTemplate(source, position, rotation, owner, field);
    // Multiplies the scale the object was created with instead of replacing it: a scale of 2 with
    // a factor of 0.2 ends at 0.4.
    if (made != nullptr) made->transform().setLocalScale(made->transform().localScale() * factor);
    return made;
}
