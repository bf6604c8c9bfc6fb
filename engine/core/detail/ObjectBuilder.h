#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Ref.h"

namespace engine::detail {

// Builds objects from content into the world; the caller holds the batch, so creation steps run
// once the whole tree exists and its references are resolved. The first build of a JSON node
// writes down what reading it gave (into the template's or the document's record) and later
// builds replay that: the same objects and components in the same order with the same values,
// and no warnings a second time.

// A template's root in its own scope: its references are paths from its root.
SceneObject* buildTemplate(World& world, const Template& source, Transform* parent);
// A scene's object list; with a record, the first build fills it and later ones replay it.
void buildSceneObjects(World& world, const nlohmann::json& objects, const std::string& file,
                       std::shared_ptr<content::BuildRecord>* record);
// A copy written out from a live object; externals are the objects outside it that it refers to.
SceneObject* buildCopy(World& world, const Template& copy, Transform* parent,
                       std::vector<Ref<SceneObject>> externals);

}  // namespace engine::detail
