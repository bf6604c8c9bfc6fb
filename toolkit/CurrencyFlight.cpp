/*
 * Turns a currency's definition into the mesh, materials and placement that TransferAnimation
 * needs, then starts the animation. The mesh and materials are read from a temporary copy of the
 * model template on a currency's first flight and kept in a cache for later ones. Both the defined
 * and the undefined path hand the amount and callbacks to the animation, so code waiting on them
 * need not treat an undefined currency differently.
 */
#include "toolkit/CurrencyFlight.h"

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "toolkit/TransferAnimation.h"

namespace {

struct FlyingModel {
    engine::MeshRef mesh;
    std::vector<TransferMaterial> materials;
};

// The mesh and shading of a currency's model, read once from a copy of its template.
FlyingModel modelOf(const Currency& currency) {
    // These defaults are replaced separately: a template with a mesh but no renderer flies with
    // its own mesh in the currency's text colour.
    FlyingModel model{engine::MeshRef{{"builtin:cylinder"}}, {TransferMaterial{currency.textColor, {}}}};
    const engine::Template* source = currency.worldModel.get();
    if (source == nullptr) return model;
    engine::SceneObject* copy = engine::instantiate(*source);
    if (copy == nullptr) return model;
    if (auto* filter = copy->getInChildren<engine::MeshFilter>(true)) model.mesh = filter->mesh;
    if (auto* renderer = copy->getInChildren<engine::MeshRenderer>(true)) {
        model.materials = {TransferMaterial{renderer->color, renderer->emission}};
    }
    // The copy serves only for reading and is removed before returning, so no stray model stays in
    // the scene.
    engine::destroyNow(*copy);
    return model;
}

}  // namespace

void startCurrencyFlight(CurrencyReference currency, double amount, engine::Transform& fromPos,
                         engine::Transform& toPos, bool playHaptics, std::function<void()> callback,
                         std::function<void()> perItemCallback, PerItemCallbackTiming timing, bool render) {
    const Currency* definition = currency.data();
    if (definition == nullptr) {
        engine::log::warning("WARNING: currency " + currency.type +
                             " is not in the scene's CurrencyDatabase; its transfer is not shown");
        // Haptics and rendering are off here whatever the caller asked for; the placement is
        // neutral, with no offset, no rotation and a scale of 1.
        TransferAnimation::CreateAnimation(engine::MeshRef{{"builtin:cylinder"}}, {},
                                           {{}, {1, 0, 0, 0}, {1, 1, 1}}, amount, fromPos, toPos, false,
                                           std::move(callback), std::move(perItemCallback), timing, false);
        return;
    }
    static std::map<std::string, FlyingModel> models;
    static engine::StaticReset forget([] { models.clear(); });
    // The key joins id and model name, so currencies sharing one model keep separate entries, and
    // a currency given another model is read afresh. The cached colours are those found at the
    // first flight.
    auto found = models.find(definition->type + "|" + definition->worldModel.name);
    if (found == models.end()) {
        found =
            models.emplace(definition->type + "|" + definition->worldModel.name, modelOf(*definition)).first;
    }
    const FlyingModel& model = found->second;
    const glm::vec3 scale = TransferAnimation::FindMeshScale(model.mesh, 0.5f) * definition->worldModelScale;
    const PositionRotationScale placement(definition->worldModelPosition,
                                          engine::quatFromEuler(definition->worldModelRotation), scale);
    TransferAnimation::CreateAnimation(model.mesh, model.materials, placement, amount, fromPos, toPos,
                                       playHaptics, std::move(callback), std::move(perItemCallback), timing,
                                       render);
}
