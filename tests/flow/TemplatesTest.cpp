// The game's gun, base and boat templates from content/templates: each loads without a word in
// the log, carries the parts and components the game reaches for, and is about the size it is
// meant to be.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "enemies/PlansAssigner.h"
#include "enemies/Registration.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/Animator.h"
#include "engine/media/Bounds.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "feedback/Registration.h"
#include "flow/GunID.h"
#include "flow/GunReferances.h"
#include "flow/Registration.h"
#include "flow/SwipeRotate.h"
#include "health/BaseHealthManager.h"
#include "health/Registration.h"
#include "tests/support/TestWorld.h"
#include "weapons/FireAnimationEvent.h"
#include "weapons/GunInPlay.h"
#include "weapons/MuzzleFlash.h"
#include "weapons/Registration.h"
#include "weapons/WeaponBase.h"

namespace {

using engine::SceneObject;

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
        engine::registerEngineComponents(registry);
        registerFlowComponents(registry);
        registerHealthComponents(registry);
        registerEnemiesComponents(registry);
        registerFeedbackComponents(registry);
        registerWeaponsComponents(registry);
    }

    // Instantiates a template of the repository's content folder at the origin and checks that
    // neither its loading nor its creation steps wrote a warning or an error.
    SceneObject* load(const std::string& name) {
        const engine::Template* source = engine::resources::loadTemplate(name);
        EXPECT_NE(source, nullptr) << "content/templates/" << name << ".json is missing";
        if (source == nullptr) return nullptr;
        SceneObject* object = engine::instantiate(*source);
        for (const engine::log::Line& line : tw.log().lines()) {
            EXPECT_FALSE(engine::log::isProblem(line.level)) << name << " wrote: " << line.text;
        }
        return object;
    }

    engine::test::TestWorld tw;
};

SceneObject* find(SceneObject& root, const std::string& path) {
    engine::Transform* t = root.transform().find(path);
    return t != nullptr ? &t->object() : nullptr;
}

// The first descendant of that name, at any depth.
SceneObject* findDeep(SceneObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (SceneObject* found = findDeep(child->object(), name)) return found;
    }
    return nullptr;
}

// The box around every mesh the object and its children draw.
engine::Bounds drawnBounds(SceneObject& root) {
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (engine::MeshRenderer* renderer : root.getAllInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds b = renderer->bounds();
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    return engine::Bounds::fromMinMax(lo, hi);
}

struct Range {
    float min, max;
};

::testing::AssertionResult within(const char* what, float value, Range range) {
    if (value >= range.min && value <= range.max) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << " is " << value << ", expected " << range.min << " to " << range.max;
}

struct GunCase {
    const char* name;
    int32_t gunId;
    bool isGun;
    GunKind kind;
    Range width, height, length;  // metres, of everything the gun draws (gunner and mount included)
};

const GunCase kGuns[] = {
    {"Gun_Sniper", 0, true, GunKind::SniperRifle, {0.45f, 0.9f}, {1.4f, 1.9f}, {2.2f, 3.0f}},
    {"Gun_Rocket", 1, false, GunKind::ShoulderRocket, {0.45f, 0.9f}, {1.4f, 1.9f}, {1.7f, 2.5f}},
    {"Gun_BurstMG", 2, false, GunKind::ReleaseBurstMachineGun, {0.6f, 1.0f}, {1.4f, 1.9f}, {2.2f, 3.0f}},
    {"Gun_CrosshairMG", 3, false, GunKind::OtherWeapon, {0.75f, 1.2f}, {1.4f, 1.9f}, {2.0f, 2.8f}},
};

TEST_F(TemplatesTest, GunsCarryTheirReferencesCameraAndMuzzle) {
    for (const GunCase& gun : kGuns) {
        SCOPED_TRACE(gun.name);
        SceneObject* root = load(gun.name);
        ASSERT_NE(root, nullptr);

        auto* refs = root->get<GunReferances>();
        ASSERT_NE(refs, nullptr);
        EXPECT_EQ(refs->gunId, gun.gunId);
        EXPECT_EQ(refs->isGun, gun.isGun);
        ASSERT_TRUE(refs->cameraStartPos);
        ASSERT_TRUE(refs->cameraZoomPos);
        ASSERT_TRUE(refs->soldier);
        ASSERT_TRUE(refs->gunCamera);
        EXPECT_EQ(refs->cameraStartPos.get(), &find(*root, "CamNeutral")->transform());
        EXPECT_EQ(refs->cameraZoomPos.get(), &find(*root, "CamZoom")->transform());
        EXPECT_EQ(refs->soldier.get(), find(*root, "Soldier"));
        ASSERT_NE(root->get<GunID>(), nullptr);
        EXPECT_EQ(root->get<GunID>()->gunId, gun.gunId);
        EXPECT_NE(root->get<SwipeRotate>(), nullptr) << "the drag aimer turns the whole gun";

        // The camera sits at CamNeutral, is the main camera and looks along the barrel.
        SceneObject* cameraObject = find(*root, "CamNeutral/Camera");
        ASSERT_NE(cameraObject, nullptr);
        EXPECT_TRUE(cameraObject->compareTag("MainCamera"));
        engine::Camera* camera = cameraObject->get<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(refs->gunCamera.get(), camera);
        EXPECT_EQ(engine::Camera::main(), camera);
        EXPECT_GT(glm::dot(cameraObject->transform().forward(), root->transform().forward()), 0.9999f);

        // The gunner's parts the weapons reach for, and the moving parts with the muzzle.
        SceneObject* soldier = refs->soldier.get();
        EXPECT_NE(findDeep(*soldier, "Head"), nullptr);
        EXPECT_NE(findDeep(*soldier, "Hands"), nullptr);
        SceneObject* animated = find(*soldier, "Animated");
        ASSERT_NE(animated, nullptr);
        SceneObject* muzzle = find(*animated, "Muzzle");
        ASSERT_NE(muzzle, nullptr) << "Soldier/Animated/Muzzle";

        // The fire control tells the gun by its components, and the gun's clips reach their receiver.
        EXPECT_EQ(gun_in_play::kindOf(*soldier), gun.kind);
        const WeaponBase* weapon = soldier->get<WeaponBase>();
        SceneObject* animatorObject = weapon != nullptr ? weapon->gunAnimator.get() : soldier;
        ASSERT_NE(animatorObject, nullptr) << "WeaponBase.gunAnimator";
        EXPECT_NE(animatorObject->get<engine::Animator>(), nullptr);
        EXPECT_NE(animatorObject->get<FireAnimationEvent>(), nullptr) << "on the animator's object";
        if (weapon != nullptr) {
            EXPECT_EQ(weapon->bulletInitialPos.get(), &muzzle->transform());
        }

        // The muzzle is ahead of the camera, below the crosshair and in view: the barrel runs
        // from the bottom of the screen toward its centre.
        const glm::vec3 shown = camera->worldToViewportPoint(muzzle->transform().position());
        EXPECT_GT(shown.z, 1.5f) << "distance of the muzzle ahead of the camera";
        EXPECT_TRUE(within("muzzle's viewport x", shown.x, {0.4f, 0.62f}));
        EXPECT_TRUE(within("muzzle's viewport y", shown.y, {0.2f, 0.48f}));
        // CamZoom lies ahead of CamNeutral, at the sights.
        EXPECT_GT(refs->cameraZoomPos->position().z, refs->cameraStartPos->position().z);

        // Every gun flashes at its muzzle for a moment at each shot, in view from behind the gun.
        auto* flash = muzzle->getInChildren<MuzzleFlash>(true);
        ASSERT_NE(flash, nullptr) << "a MuzzleFlash under the muzzle";
        ASSERT_TRUE(flash->glow);
        EXPECT_FALSE(flash->glow->activeSelf()) << "no flash before the first shot";
        flash->Flash();
        EXPECT_TRUE(flash->glow->activeInHierarchy());
        for (engine::MeshRenderer* part : flash->glow->getAllInChildren<engine::MeshRenderer>(true)) {
            const glm::vec3 seen = camera->worldToViewportPoint(part->transform().position());
            EXPECT_GT(seen.z, camera->nearClip) << part->object().path() << " lies beyond the near clip";
            EXPECT_TRUE(within("flash's viewport x", seen.x, {0.3f, 0.7f}));
            EXPECT_TRUE(within("flash's viewport y", seen.y, {0.15f, 0.5f}));
        }
        tw.advance(flash->seconds + 0.05);
        EXPECT_FALSE(flash->glow->activeSelf()) << "the flash is gone after its moment";

        const engine::Bounds b = drawnBounds(*root);
        EXPECT_TRUE(within("width", b.size().x, gun.width));
        EXPECT_TRUE(within("height", b.size().y, gun.height));
        EXPECT_TRUE(within("length", b.size().z, gun.length));
        EXPECT_NEAR(b.min().y, -1.2f, 0.02f)
            << "the mount and the gunner stand on the deck 1.2 below the pivot";

        engine::destroyNow(*root);
        tw.log().clear();
    }
}

struct BaseCase {
    const char* name;
    const char* rootName;
    Range width, length;  // metres, of the deck seen from above
    float deckHeight;     // of the deck above the sea
};

const BaseCase kBases[] = {
    {"Base_1", "Base_1", {11.5f, 15.0f}, {11.5f, 15.0f}, 4.5f},
    {"Base_2", "Base_2", {18.0f, 28.0f}, {14.0f, 18.0f}, 5.5f},
    // Torpedoes know the boat by this name.
    {"Boat_1", "PlayerBoat", {4.5f, 6.0f}, {17.0f, 20.0f}, 1.2f},
};

TEST_F(TemplatesTest, BasesCarryTheirBarColliderAndExplosion) {
    for (const BaseCase& base : kBases) {
        SCOPED_TRACE(base.name);
        SceneObject* root = load(base.name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), base.rootName);
        EXPECT_TRUE(root->compareTag("ground")) << "bombs landing on a base burst harmlessly";
        // The root is where enemies aim (a drone dives at it): at the waterline well ahead of the
        // gun's stand, so nothing flies at the gunner's eye.
        const glm::vec3 aim = root->transform().position();
        const glm::vec3 standAt = find(*root, "GunStand")->transform().position();
        EXPECT_LT(aim.y, 1.0f);
        EXPECT_GT(aim.z - standAt.z, 4.0f);

        // Its own bar, full, drawn on a canvas; its explosion waits to be played.
        auto* health = root->get<BaseHealthManager>();
        ASSERT_NE(health, nullptr);
        ASSERT_TRUE(health->healthImage);
        EXPECT_FLOAT_EQ(health->healthImage->fillAmount(), 1.0f);
        EXPECT_NE(health->healthImage->object().getInParents<engine::Canvas>(), nullptr);
        EXPECT_FLOAT_EQ(health->currentHealthValue, 1.0f);
        EXPECT_GT(health->damageDeductionValue, 0.0f);
        EXPECT_LE(health->damageDeductionValue, 0.1f) << "a base takes ten hits at least";
        ASSERT_TRUE(health->explosionParticle);
        EXPECT_EQ(&health->explosionParticle->object().transform().parent()->object(), root)
            << "the explosion is the base's own child, detached when it blows up";
        EXPECT_FALSE(health->explosionParticle->isPlaying());

        // The base lists itself as one of the player's bases.
        auto* assigner = root->get<PlansAssigner>();
        ASSERT_NE(assigner, nullptr);
        EXPECT_TRUE(assigner->isPlayerBase);
        ASSERT_EQ(assigner->planes.size(), 1u);
        EXPECT_EQ(assigner->planes[0].get(), root);

        // A solid collider round the body, from the water up to the deck.
        auto* collider = root->get<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger);
        const float top = aim.y + collider->center.y + collider->size.y / 2.0f;
        const float bottom = aim.y + collider->center.y - collider->size.y / 2.0f;
        EXPECT_NEAR(top, base.deckHeight, 0.45f) << "the collider's top is the deck";
        EXPECT_LT(bottom, 0.0f) << "the collider reaches below the waterline";
        EXPECT_TRUE(within("collider width", collider->size.x, base.width));
        EXPECT_TRUE(within("collider length", collider->size.z, base.length));

        // Somewhere to stand the gun, on the deck.
        SceneObject* stand = find(*root, "GunStand");
        ASSERT_NE(stand, nullptr);
        EXPECT_NEAR(stand->transform().position().y, base.deckHeight, 1e-4f);

        engine::destroyNow(*root);
        tw.log().clear();
    }
}

// A gun stood on each base's stand looks out over the rail: nothing of the base lies under
// the crosshair when the gun is level.
TEST_F(TemplatesTest, TheCrosshairIsClearOfTheBaseWhenTheGunIsLevel) {
    for (const BaseCase& base : kBases) {
        SCOPED_TRACE(base.name);
        SceneObject* root = load(base.name);
        ASSERT_NE(root, nullptr);
        SceneObject* gun = load("Gun_BurstMG");
        ASSERT_NE(gun, nullptr);
        gun->transform().setPosition(find(*root, "GunStand")->transform().position() +
                                     glm::vec3(0.0f, 1.2f, 0.0f));
        engine::Camera* camera = gun->getInChildren<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        const engine::physics::Ray ray = camera->viewportPointToRay(glm::vec2(0.5f, 0.5f));
        const glm::vec3 eye = ray.origin;
        EXPECT_GT(eye.y, find(*root, "GunStand")->transform().position().y + 1.3f)
            << "the gunner's eye is above the deck";

        // The ray leaves every drawn part of the base: it stays above the bounds of each mesh
        // that lies ahead of the gun.
        for (engine::MeshRenderer* renderer : root->getAllInChildren<engine::MeshRenderer>(true)) {
            const engine::Bounds b = renderer->bounds();
            if (b.max().z < eye.z + 0.5f) continue;  // behind or beside the gunner
            if (b.min().x > eye.x + 1.0f || b.max().x < eye.x - 1.0f) continue;
            EXPECT_LT(b.max().y, eye.y) << renderer->object().path() << " stands in front of the crosshair";
        }
        engine::destroyNow(*gun);
        engine::destroyNow(*root);
        tw.log().clear();
    }
}

}  // namespace
