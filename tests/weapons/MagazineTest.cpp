/*
 * Follows ReloadGun from the last shot in the magazine to the end of the reload. Tests fire by
 * calling UpdateBulletsMagezine directly and end a reload through the animation event or
 * AllowReloading, then let time pass so that scales and camera moves can finish. The fire button's
 * scale tells whether it is shown, and the camera tests check that reload poses on a turning or
 * pitched gun leave the horizon level.
 */
#include <cmath>

#include "engine/media/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/FireAnimationEvent.h"
#include "weapons/LevelHorizon.h"

namespace {

struct MagazineTest : WeaponScene {};

TEST_F(MagazineTest, TheShotThatEmptiesTheMagazineHidesTheButtonAndRefillsAtOnce) {
    magazine->reloadAfter = 5;
    soldier->add<engine::Animator>();
    auto& events = soldier->add<FireAnimationEvent>();
    tw.step();
    // Four shots out of five leave one bullet, so no reload may start yet.
    for (int shot = 1; shot <= 4; ++shot) magazine->UpdateBulletsMagezine();
    EXPECT_FALSE(magazine->isLoadingBullets);
    magazine->UpdateBulletsMagezine();
    // The count reads full again while the reload is still running, so isLoadingBullets, not the
    // count, tells whether the gun is busy.
    EXPECT_EQ(magazine->reloadAfter, 5);
    EXPECT_EQ(magazine->bulletsAvailable, 995);
    EXPECT_TRUE(magazine->isLoadingBullets);
    EXPECT_EQ(button->transform().localScale(), glm::vec3(0.0f));

    // The end of the reload clip.
    events.AllowReloadingGun();
    EXPECT_FALSE(magazine->isLoadingBullets);
    advance(0.25);
    EXPECT_NEAR(button->transform().localScale().x, 0.87625f, 1e-4f);
}

TEST_F(MagazineTest, TheEndOfAReloadShowsTheFireButtonOnlyForGunsThatUseIt) {
    struct Case {
        const char* gun;
        bool hasWeapon;
        bool releaseBurst;
        float shownScale;
    };
    const Case cases[] = {
        {"sniper rifle", false, false, 0.87625f},
        {"release-burst machine gun", true, true, 0.87625f},
        {"crosshair-fire machine gun, which fires by itself", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        // Removes the weapon of the case before, so soldier carries at most one. giveWeapon also
        // sets isMachineGun on the shared magazine and nothing here clears it, which is why the
        // case without a weapon comes first.
        if (auto* weapon = soldier->get<WeaponBase>()) engine::destroyNow(*weapon);
        if (c.hasWeapon) giveWeapon(c.releaseBurst);
        // Begins hidden, so the last case shows that the button stays hidden rather than that it
        // was never shown.
        button->transform().setLocalScale(glm::vec3(0.0f));
        magazine->AllowReloading();
        advance(0.25);
        EXPECT_NEAR(button->transform().localScale().x, c.shownScale, 1e-4f);
    }
}

TEST_F(MagazineTest, AMagazineThatStartsEmptyNeverReloads) {
    magazine->reloadAfter = 0;
    tw.step();
    // The count goes from 0 to -1, -2 and -3. A reload starts when a shot uses up the last bullet,
    // not whenever the count is below one.
    for (int shot = 0; shot < 3; ++shot) magazine->UpdateBulletsMagezine();
    EXPECT_FALSE(magazine->isLoadingBullets);
    EXPECT_EQ(magazine->reloadAfter, -3);
}

TEST_F(MagazineTest, AMachineGunReloadShowsTheHeadOnlyWhileTheCameraLooksAtTheGun) {
    WeaponBase& weapon = giveWeapon(true);
    engine::SceneObject& head = tw.create("Head", &soldier->transform());
    head.add<engine::MeshRenderer>().setEnabled(false);
    weapon.playerHead = &head;
    engine::SceneObject& icon = tw.create("MGIcon");
    game->MachineGunIcon = &icon;
    weapon.CameraReloadInitialPosition = &tw.create("ReloadStart").transform();
    weapon.CameraReloadInitialPosition->setPosition({0, 1, -1});
    weapon.CameraReloadPosition = &tw.create("Reload").transform();
    weapon.CameraReloadPosition->setPosition({-2, 1, 0});
    weapon.CameraReloadPosition->setEulerAngles({20, 45, 0});
    weapon.CameraShootPosition = &tw.create("Shoot").transform();
    // With one bullet in the magazine a single shot starts the reload.
    magazine->reloadAfter = 1;
    tw.step();

    const auto headShown = [&] { return head.get<engine::MeshRenderer>()->enabled(); };
    magazine->UpdateBulletsMagezine();
    EXPECT_TRUE(magazine->isLoadingBullets);
    // Counted from the shot, the checks fall at 0.15, 0.25, 4.15 and 4.25 seconds. The head
    // appears between the first two and disappears between the last two, and the icon does the
    // opposite.
    advance(0.15);
    EXPECT_FALSE(headShown());
    advance(0.1);
    EXPECT_TRUE(headShown());
    EXPECT_FALSE(icon.activeSelf());
    advance(3.9);
    EXPECT_TRUE(headShown());
    advance(0.1);
    EXPECT_FALSE(headShown());
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_TRUE(magazine->isLoadingBullets) << "only the gun's reload clip ends the reload";
}

TEST_F(MagazineTest, AMachineGunReloadWhileThePlayerTurnsNeverRollsTheView) {
    WeaponBase& weapon = giveWeapon(true);
    engine::Transform& rig = levels->CurrentGun->transform();
    // Places a camera stop under the rig in local coordinates, so the stop turns with the gun
    // while the camera travels to it. The world owns the object; only its transform is handed
    // back.
    const auto pose = [&](const char* name, glm::vec3 position, glm::vec3 euler) {
        engine::Transform& stop = tw.create(name, &rig).transform();
        stop.setLocalPosition(position);
        stop.setLocalEulerAngles(euler);
        return &stop;
    };
    weapon.CameraReloadInitialPosition = pose("ReloadStart", {0, 1, -1}, {10, 0, 0});
    weapon.CameraReloadPosition = pose("Reload", {-2, 1, 0}, {20, 45, 0});
    weapon.CameraShootPosition = pose("Shoot", {0, 0, 0}, {0, 0, 0});
    magazine->reloadAfter = 1;
    tw.step();

    magazine->UpdateBulletsMagezine();
    // The player keeps turning the gun, as the drag aimer does: yaw and pitch, never roll.
    for (int frame = 0; frame < 300; ++frame) {
        // Pitch swings within 15 degrees either way and yaw grows by 0.3 degrees a frame to 89.7.
        // At 60 frames a second the 300 frames last 5 seconds, long enough for the camera to
        // return.
        rig.setLocalEulerAngles({std::sin(frame * 0.05f) * 15.0f, frame * 0.3f, 0.0f});
        tw.step();
    }
    // A right vector without a vertical part means no roll, whatever the yaw and pitch.
    const glm::vec3 right = camera->transform().right();
    EXPECT_NEAR(right.y, 0.0f, 1e-3f) << "the horizon stays level";
    EXPECT_NEAR(glm::dot(camera->transform().forward(), rig.forward()), 1.0f, 1e-3f)
        << "the view looks where the gun points again";
}

TEST_F(MagazineTest, TheReloadViewOfAGunAimedUpKeepsTheHorizonLevel) {
    camera->object().add<LevelHorizon>();
    engine::Transform& rig = levels->CurrentGun->transform();
    rig.setLocalEulerAngles({-20.0f, 30.0f, 0.0f});
    // The reload pose looks sideways at the gun: on a gun pitched up that would roll the sea.
    camera->transform().setLocalEulerAngles({22.0f, 48.0f, 0.0f});
    const glm::vec3 looking = camera->transform().forward();
    // Makes sure the pose really is rolled beforehand; otherwise the check after the step would
    // prove nothing.
    ASSERT_GT(std::abs(camera->transform().right().y), 0.1f);
    tw.step();
    EXPECT_NEAR(camera->transform().right().y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), looking), 1.0f, 1e-5f)
        << "it still looks the same way";
}

TEST_F(MagazineTest, ResetCameraPutsTheCameraBackOnlyForGunsWithAWeapon) {
    giveWeapon(true);
    camera->transform().setLocalPosition({0.5f, 0, 0});
    tw.step();
    // Moved away after the step, so the reset has to bring back the earlier offset of 0.5 and not
    // merely leave the camera where it is.
    camera->transform().setLocalPosition({3, 3, 3});
    magazine->ResetCamera();
    EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0.5f, 0, 0));
}

}  // namespace
