/*
 * Keeps an entity's own JSON under its id and passes each save or load on to its live modules, in
 * list order. Creation loads at once, so the id must be set by then.
 */
#include "toolkit/Entity.h"

#include "engine/core/Reflect.h"
#include "toolkit/Database.h"
#include "toolkit/SavedTree.h"

void Entity::reflect(engine::Reflector& r) {
    r.field("useAutomaticID", useAutomaticID);
    r.field("id", id);
}

void Entity::onCreate() { Load(); }

void Entity::Save() {
    // The base class's empty object dumps as "{}", 2 characters, so nothing is written and an
    // earlier entry stays.
    const std::string text = SerializeJSON().dump();
    // An empty object has nothing worth keeping.
    if (text.size() > 2) Database::Write<std::string>(id, "saveData", text);
    for (const auto& module : entityModules) {
        if (module) module->Save();
    }
}

void Entity::Load() {
    if (std::optional<JsonTree> data = readSavedTree(id, "saveData")) DeserializeJSON(*data);
    for (const auto& module : entityModules) {
        if (module) module->Load();
    }
}
