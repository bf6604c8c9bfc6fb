/*
 * Flies copies of a mesh in arcs between two transforms and draws them in instanced batches.
 * _CreateAnimation builds the items, files them in renderBatches under the mesh name and schedules
 * a start() for each; start() runs the flight that rewrites the item's world matrix, and land()
 * ends it. All closures of a transfer share one Transfer, which holds the callbacks and both ends.
 * Flight and drawing meet only in RenderData: the late update draws items flagged draw, then drops
 * those flagged finished.
 */
#include "toolkit/TransferAnimation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/media/BuiltinMesh.h"
#include "engine/media/Graphics.h"
#include "toolkit/CInvoker.h"
#include "toolkit/GameSettings.h"
#include "toolkit/HapticUtil.h"
#include "toolkit/SimpleAnimation.h"

namespace {

constexpr int kMostPerDraw = 1024;
constexpr float kPi = std::numbers::pi_v<float>;

// Applies scale first, then rotation, then translation, so the scale follows the model's own axes
// and the position is not affected by either.
glm::mat4 trs(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// Settings of a new record when the game has none (its absence is reported by the record base).
const GameSettings& settings() {
    // Static because the function returns a reference to it. The record is asked for again at each
    // call, so one that appears later takes over from these defaults.
    static const GameSettings defaults;
    const GameSettings* loaded = GameSettings::instance();
    return loaded ? *loaded : defaults;
}

// Where a transfer's ends are; the last seen position once an end object has gone.
struct End {
    engine::Ref<engine::Transform> transform;
    glm::vec3 last;
    explicit End(engine::Transform& t) : transform(&t), last(t.position()) {}
    // Each read while the object exists refreshes last, so a flight whose target disappears
    // carries on to the place where it was last read.
    glm::vec3 position() {
        if (transform) last = transform->position();
        return last;
    }
};

// One transfer's shared state, kept alive by its scheduled starts and flights.
struct Transfer {
    End from, to;
    // The transfer's items in starting order, rendered or not; land() uses the size to recognise
    // the last one.
    std::vector<std::shared_ptr<RenderData>> localBatch;
    bool playHaptics = false;
    bool render = true;
    PerItemCallbackTiming timing = PerItemCallbackTiming::ON_FINISH;
    TransferAnimation::Callback callback, perItemCallback;
};

// Ends the flight of item i. The item is only flagged here, and DrawBatches takes it out of its
// batch later. With render off there is no haptic tick, but the callbacks still run.
void land(const std::shared_ptr<Transfer>& transfer, size_t i) {
    RenderData& item = *transfer->localBatch[i];
    if (transfer->render) {
        if (transfer->playHaptics) HapticUtil::LimitedHaptic(0.1f, HapticUtil::HapticTypes::Selection);
        item.draw = false;
        item.finished = true;
    }
    if (transfer->timing == PerItemCallbackTiming::ON_FINISH && transfer->perItemCallback)
        transfer->perItemCallback();
    // The last index stands for the last landing, because items start in index order and use the
    // same flight time setting. Its per-item callback has already run by this point.
    if (i + 1 == transfer->localBatch.size() && transfer->callback) transfer->callback();
}

void start(const std::shared_ptr<Transfer>& transfer, size_t i) {
    std::shared_ptr<RenderData> item = transfer->localBatch[i];
    // Read when the item's turn comes, not when the transfer was created, so items still waiting
    // leave from wherever the source is by then.
    const glm::vec3 startPos = transfer->from.position();
    // quat_cast needs a matrix without scale. worldMatrix is built with a scale of 1, and the
    // model's own scale stays in localMatrix.
    const glm::quat startRot = glm::quat_cast(item->worldMatrix);
    const glm::quat endRot = startRot * yaw(TransferAnimation::animationRotation());
    item->draw = true;
    if (transfer->timing == PerItemCallbackTiming::ON_BEGIN && transfer->perItemCallback)
        transfer->perItemCallback();
    // Read once per flight, so a changed setting cannot make an item jump in mid-air.
    const float height = TransferAnimation::animationHeight();
    SimpleAnimation::Animate(
        TransferAnimation::animationTime(), 0.0f, TimeStep::SMOOTH,
        [transfer, item, startPos, startRot, endRot, height](float v) {
            if (!transfer->render) return;
            // The path is a straight line plus a lift that is zero at both ends. At v = 0.5
            // FastSin(pi / 2) is 1, so the item is the full height above the midpoint. Reading the
            // target at every step bends the flight towards a moving object.
            const glm::vec3 target = transfer->to.position();
            const glm::vec3 position =
                startPos + (target - startPos) * v +
                glm::vec3(0.0f, 1.0f, 0.0f) * TransferAnimation::FastSin(v * kPi) * height;
            item->worldMatrix = trs(position, glm::slerp(startRot, endRot, v), glm::vec3(1.0f));
        },
        [transfer, i] { land(transfer, i); });
}

}  // namespace

float TransferAnimation::animationTime() { return settings().transferAnimationTime; }
float TransferAnimation::animationHeight() { return settings().transferAnimationHeight; }
float TransferAnimation::animationRotation() { return settings().transferAnimationRotation; }

void TransferAnimation::CreateAnimation(const engine::MeshRef& mesh,
                                        const std::vector<TransferMaterial>& materials,
                                        const PositionRotationScale& localPosition, double amount,
                                        engine::Transform& fromPos, engine::Transform& toPos,
                                        bool playHaptics, Callback callback, Callback perItemCallback,
                                        PerItemCallbackTiming perItemCallbackTiming, bool render) {
    instance()._CreateAnimation(mesh, materials, localPosition, amount, fromPos, toPos, playHaptics,
                                std::move(callback), std::move(perItemCallback), perItemCallbackTiming,
                                render);
}

void TransferAnimation::_CreateAnimation(const engine::MeshRef& mesh,
                                         const std::vector<TransferMaterial>& materials,
                                         const PositionRotationScale& localPosition, double amount,
                                         engine::Transform& fromPos, engine::Transform& toPos,
                                         bool playHaptics, Callback callback, Callback perItemCallback,
                                         PerItemCallbackTiming timing, bool render) {
    auto transfer = std::make_shared<Transfer>(Transfer{End(fromPos),
                                                        End(toPos),
                                                        {},
                                                        playHaptics,
                                                        render,
                                                        timing,
                                                        std::move(callback),
                                                        std::move(perItemCallback)});
    // Transfers whose meshes have the same name share one list, and so share draw calls.
    std::vector<std::shared_ptr<RenderData>>& batch = renderBatches[mesh.name];
    transfer->localBatch.reserve(MAX_DISPLAY_ITEMS);
    const glm::mat4 local = trs(localPosition.position, localPosition.rotation, localPosition.scale);
    // Comparing the whole number i with the fractional amount rounds up: 2.5 lets 0, 1 and 2
    // through, which makes three items.
    for (int i = 0; i < MAX_DISPLAY_ITEMS && i < amount; ++i) {
        auto item = std::make_shared<RenderData>();
        item->mesh = mesh;
        item->materials = materials;
        item->localMatrix = local;
        item->worldMatrix = trs(transfer->from.position(),
                                yaw(static_cast<float>(engine::random::range(0, 360))), glm::vec3(1.0f));
        // Items that are not rendered live only in the transfer, so the draw pass never meets
        // them.
        if (render) batch.push_back(item);
        transfer->localBatch.push_back(std::move(item));
    }
    const size_t made = transfer->localBatch.size();
    // A full load is packed closer. With a flight time of 1.2 seconds, 10 items start 0.04 seconds
    // apart and the last leaves at 0.36; 32 items start 0.03 apart and the last leaves at 0.93.
    // With no items nothing is scheduled and neither callback runs.
    const float spacing = animationTime() / (made < static_cast<size_t>(MAX_DISPLAY_ITEMS) ? 30.0f : 40.0f);
    for (size_t i = 0; i < made; ++i) {
        CInvoker::InvokeDelayed([transfer, i] { start(transfer, i); }, static_cast<float>(i) * spacing);
    }
}

glm::vec3 TransferAnimation::FindMeshScale(const engine::MeshRef& obj, float maxWorldSize) {
    const engine::media::MeshData& data =
        engine::media::builtinMesh(engine::media::builtinMeshKindFromName(obj.name));
    const glm::vec3 size = data.boundsMax - data.boundsMin;
    const float largest = std::max({size.x, size.y, size.z});
    // A mesh with sides 2, 1 and 4 and a maxWorldSize of 1 gets 1 / 4 = 0.25 on every axis. A mesh
    // without extent keeps a scale of 1 instead of dividing by zero.
    return glm::vec3(1.0f) * (largest > 0.0f ? maxWorldSize / largest : 1.0f);
}

float TransferAnimation::FastSin(float x) {
    // Wraps by one turn at most, so x has to lie within -3 pi to 3 pi.
    if (x < -kPi) {
        x += 2.0f * kPi;
    } else if (x > kPi) {
        x -= 2.0f * kPi;
    }
    // A parabola for each sign of x that matches sine at 0, at plus and minus pi / 2 and at plus
    // and minus pi.
    const float y = 1.2732395f * x - 0.40528473f * x * std::abs(x);
    // Pulls the values in between closer to sine and leaves 0, 1 and -1 alone: 0.5 becomes 0.5 +
    // 0.225 * (0.25 - 0.5), about 0.444.
    return y + 0.225f * (y * std::abs(y) - y);
}

void TransferAnimation::onLateUpdate() { DrawBatches(); }

void TransferAnimation::DrawBatches() {
    for (auto& [name, list] : renderBatches) {
        if (list.empty()) continue;
        // The front item supplies the mesh and materials for the whole batch, even if it is not
        // flying itself.
        const RenderData& first = *list.front();
        matrices_.clear();
        auto flush = [&] {
            for (const TransferMaterial& material : first.materials) {
                engine::Graphics::drawMeshInstanced(first.mesh, matrices_, material.color, material.emission);
            }
            matrices_.clear();
        };
        for (const auto& item : list) {
            if (!item->draw) continue;
            matrices_.push_back(item->worldMatrix * item->localMatrix);
            // Splits large batches: 1500 flying items go out as 1024 and then 476.
            if (matrices_.size() == kMostPerDraw) flush();
        }
        if (!matrices_.empty()) flush();
    }
    // Landed items go only after the drawing, because first refers to an item inside the list. A
    // transfer still in progress keeps its own pointers to them.
    for (auto& [name, list] : renderBatches) {
        std::erase_if(list, [](const std::shared_ptr<RenderData>& item) { return item->finished; });
    }
}
