#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "toolkit/PerItemCallbackTiming.h"
#include "toolkit/SafeInstancedManagerComponent.h"

// The placement of the model inside each flying item.
class PositionRotationScale {
public:
    PositionRotationScale(glm::vec3 p, glm::quat r, glm::vec3 s) : position(p), rotation(r), scale(s) {}
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// How one sub-mesh of a flying item is shaded.
struct TransferMaterial {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color emission{0.0f, 0.0f, 0.0f, 1.0f};
};

// One flying item: a matrix drawn with its batch, not a scene object.
struct RenderData {
    bool finished = false;  // landed; dropped from its batch after the next draw
    bool draw = false;      // false while it waits for its turn and after it lands
    engine::MeshRef mesh;
    std::vector<TransferMaterial> materials;
    glm::mat4 localMatrix{1.0f};
    glm::mat4 worldMatrix{1.0f};
};

// Shows an amount of something flying from one object to another: up to 32 copies of a mesh
// leave the source one after another (staggered on real time), each arcs to the target on the
// animation engine (scaled time) while turning, following the target if it moves, with an
// optional light haptic tick on landing. The per-item callback runs as each item starts or lands,
// the callback once when the last one has landed. Items are drawn after every frame's updates
// in instanced batches per mesh, one draw per sub-mesh. The flight settings come from the
// GameSettings record, read each time they are needed.
class TransferAnimation : public SafeInstancedManagerComponent<TransferAnimation> {
public:
    static constexpr int MAX_DISPLAY_ITEMS = 32;
    using Callback = std::function<void()>;

    // Starts a transfer of ceil(amount) items (at most 32; none for amount 0 or less).
    static void CreateAnimation(
        const engine::MeshRef& mesh, const std::vector<TransferMaterial>& materials,
        const PositionRotationScale& localPosition, double amount, engine::Transform& fromPos,
        engine::Transform& toPos, bool playHaptics, Callback callback = {}, Callback perItemCallback = {},
        PerItemCallbackTiming perItemCallbackTiming = PerItemCallbackTiming::ON_FINISH, bool render = true);

    // The uniform scale that makes the mesh's largest side maxWorldSize long.
    static glm::vec3 FindMeshScale(const engine::MeshRef& obj, float maxWorldSize);
    // A fast sine of x radians (within about 0.001 on -pi..pi).
    static float FastSin(float x);

    static float animationTime();
    static float animationHeight();
    static float animationRotation();

    void onLateUpdate() override;
    // Draws every batch's flying items and drops the landed ones (after every frame's updates).
    void DrawBatches();

    // Items per mesh, across all transfers; lists are emptied, never removed.
    std::map<std::string, std::vector<std::shared_ptr<RenderData>>> renderBatches;

protected:
    virtual void _CreateAnimation(const engine::MeshRef& mesh, const std::vector<TransferMaterial>& materials,
                                  const PositionRotationScale& localPosition, double amount,
                                  engine::Transform& fromPos, engine::Transform& toPos, bool playHaptics,
                                  Callback callback, Callback perItemCallback, PerItemCallbackTiming timing,
                                  bool render);

private:
    std::vector<glm::mat4> matrices_;
};
