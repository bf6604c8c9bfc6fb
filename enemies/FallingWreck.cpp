#include "enemies/FallingWreck.h"

#include <bit>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kSmallestTumbleShare = 0.4f;  // of the authored tumble, on each axis
constexpr float kBurstLift = 0.6f;            // upward bias of a burst direction

void putOnIgnoreRaycastLayer(engine::Transform& root) {
    root.object().setLayer(engine::physics::kIgnoreRaycastLayer);
    for (engine::Transform* child : root.children()) putOnIgnoreRaycastLayer(*child);
}

// The wreck's own small generator, seeded from where it starts: a wreck draws nothing from the
// game's seeded generator, so adding or changing one never changes how a run plays out.
class WreckDice {
public:
    explicit WreckDice(const glm::vec3& start)
        : state_(std::bit_cast<uint32_t>(start.x) * 0x9E3779B97F4A7C15ull ^
                 std::bit_cast<uint32_t>(start.y) * 0xC2B2AE3D27D4EB4Full ^
                 std::bit_cast<uint32_t>(start.z) * 0x165667B19E3779F9ull) {}

    // A real number in [low, high].
    float range(float low, float high) { return low + (high - low) * unit(); }
    float sign() { return unit() < 0.5f ? -1.0f : 1.0f; }

private:
    // splitmix64
    float unit() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }

    uint64_t state_;
};

}  // namespace

void FallingWreck::reflect(engine::Reflector& r) {
    r.field("velocity", velocity);
    r.field("burstSpeed", burstSpeed);
    r.field("gravity", gravity);
    r.field("tumble", tumble);
    r.field("detachOnStart", detachOnStart);
    r.field("seaLevel", seaLevel);
    r.field("sinkDepth", sinkDepth);
    r.field("maxLifetime", maxLifetime);
    r.field("splash", splash);
}

void FallingWreck::onStart() {
    WreckDice dice(transform().position());
    if (burstSpeed > 0.0f) {
        const float size = transform().parent() != nullptr ? transform().parent()->lossyScale().x : 1.0f;
        glm::vec3 direction{dice.range(-1.0f, 1.0f), dice.range(-1.0f, 1.0f) + kBurstLift,
                            dice.range(-1.0f, 1.0f)};
        if (glm::length(direction) < 1e-3f) direction = {0.0f, 1.0f, 0.0f};
        velocity += glm::normalize(direction) * burstSpeed * size;
    }
    for (int axis = 0; axis < 3; ++axis) tumble[axis] *= dice.sign() * dice.range(kSmallestTumbleShare, 1.0f);
    if (detachOnStart) transform().setParent(nullptr, true);
    putOnIgnoreRaycastLayer(transform());
}

void FallingWreck::onUpdate() {
    const float dt = engine::time::deltaTime();
    age_ += dt;
    velocity.y -= gravity * dt;
    engine::Transform& t = transform();
    t.setPosition(t.position() + velocity * dt);
    t.setLocalRotation(t.localRotation() * glm::quat(glm::radians(tumble * dt)));
    const float height = t.position().y;
    if (!splashed_ && height <= seaLevel) hitWater();
    if (height < seaLevel - sinkDepth || age_ >= maxLifetime) sink();
}

void FallingWreck::sink() {
    // The smoke it trailed stays in the air and fades instead of vanishing with it.
    const std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) {
        auto* trail = child->object().get<engine::ParticleSystem>();
        if (trail == nullptr || trail->main.simulationSpace != engine::ParticleSimulationSpace::World)
            continue;
        child->setParent(nullptr, true);
        trail->main.stopAction = engine::ParticleStopAction::Destroy;
        trail->stop();
    }
    engine::destroy(object());
}

void FallingWreck::hitWater() {
    splashed_ = true;
    if (!splash) return;
    engine::Transform& spray = splash->transform();
    spray.setParent(nullptr, true);
    spray.setPosition({transform().position().x, seaLevel, transform().position().z});
    // Up out of the water: the spray's cone points along its +Z.
    spray.setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    splash->play();
}

void FallingWreck::adopt(engine::SceneObject& model, float charring) {
    model.transform().setParent(&transform(), true);
    for (engine::MeshRenderer* mesh : model.getAllInChildren<engine::MeshRenderer>(true)) {
        mesh->color.r *= charring;
        mesh->color.g *= charring;
        mesh->color.b *= charring;
    }
    for (engine::Collider* collider : model.getAllInChildren<engine::Collider>(true))
        engine::destroy(*collider);
    putOnIgnoreRaycastLayer(model.transform());
}

engine::SceneObject* LeaveWreck(engine::SceneObject& aircraft, const engine::TemplateRef& wreck,
                                float forwardSpeed, engine::SceneObject* fire) {
    if (!wreck) return nullptr;
    engine::Transform* model = aircraft.transform().find("Model");
    if (model == nullptr) return nullptr;
    const engine::Template* source = wreck.get();
    if (source == nullptr) {
        engine::log::warning("WARNING: " + aircraft.path() + ": the wreck template " + wreck.name +
                             " is missing, so the aircraft leaves no wreck");
        return nullptr;
    }
    engine::Transform& pose = aircraft.transform();
    engine::SceneObject* made = engine::instantiate(*source, pose.position(), pose.rotation());
    if (made == nullptr) return nullptr;
    auto* falling = made->get<FallingWreck>();
    if (falling == nullptr) {
        engine::log::warning("WARNING: the wreck template " + wreck.name +
                             " has no FallingWreck on its root; it is removed");
        engine::destroy(*made);
        return nullptr;
    }
    constexpr float kCharring = 0.35f;
    falling->velocity += pose.forward() * forwardSpeed;
    falling->adopt(model->object(), kCharring);
    if (fire != nullptr) {
        // A copy: each move takes the effect out of the list.
        const std::vector<engine::Transform*> flames = fire->transform().children();
        for (engine::Transform* flame : flames) flame->setParent(&falling->transform(), true);
    }
    return made;
}
