/*
 * Tests the store's gun preview by pressing at the screen centre, where a model with a collider
 * stands in front of the camera. ShootingEffect shows its flash sprites and turns the model's
 * parent while the press lasts, and undoes both after the release.
 */
#include "economy/VehicleSelection.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/ShootingEffect.h"

namespace {

struct StorePreviewTest : WeaponScene {};

TEST_F(StorePreviewTest, OnlyAPressOnAStoreGunStartsThePreviewAndAReleaseStopsIt) {
    // Both models are built alike except for the tag, so the tag alone decides whether the press
    // counts.
    for (const char* tag : {"StoreGun", "Untagged"}) {
        engine::SceneObject& stand = tw.create("Stand");
        engine::SceneObject& model = tw.create("Model", &stand.transform());
        model.setTag(tag);
        model.transform().setPosition({0, 0, 30});
        model.add<engine::BoxCollider>().size = glm::vec3(4.0f);
        engine::SceneObject& flash = tw.create("Flash");
        flash.setActive(false);
        auto& preview = model.add<ShootingEffect>();
        preview.UiSprites.push_back(&flash);
        tw.step();

        tw.press({960, 540});
        tw.step();
        // The tag is a C string, so it is turned into std::string to compare the text and not the
        // pointers.
        EXPECT_EQ(flash.activeSelf(), std::string(tag) == "StoreGun") << tag;
        tw.release();
        tw.step();
        EXPECT_FALSE(flash.activeSelf()) << tag;
        advance(0.5);
        EXPECT_FALSE(flash.activeSelf()) << tag << ": no shot after the release";
        // The flash is a root of its own and has to be removed separately from the stand.
        engine::destroyNow(stand);
        engine::destroyNow(flash);
    }
}

// The gun's holder turns to the store's preview pose while it test-fires, and back after.
TEST_F(StorePreviewTest, ATestFiringGunTurnsItsHolderToTheStoresPose) {
    tw.create("Store").add<VehicleSelection>().Rotations = {0, 40, 0};
    engine::SceneObject& stand = tw.create("Stand");
    engine::SceneObject& model = tw.create("Model", &stand.transform());
    model.setTag("StoreGun");
    model.transform().setPosition({0, 0, 30});
    model.add<engine::BoxCollider>().size = glm::vec3(4.0f);
    model.add<ShootingEffect>();
    tw.step();

    tw.press({960, 540});
    advance(0.5);
    // The turn is read from the stand, the model's parent, and must reach the store's 40 degrees
    // within half a second.
    EXPECT_NEAR(stand.transform().localEulerAngles().y, 40.0f, 0.1f);
    tw.release();
    advance(0.6);
    EXPECT_NEAR(stand.transform().localEulerAngles().y, 0.0f, 0.1f);
}

}  // namespace
