/*
 * Plays the sniper's fire control from press to closed scope by calling ZoomSystem's press and
 * release handlers and advancing the clock between them. A press raises the rifle, moves the
 * camera under the zoom anchor and makes the shot ready after about 0.9 seconds; a release before
 * that cancels, a later one fires. The tests tell the stages apart by the camera's parent, the
 * overlay, the pointer and the magazine count. The delays given to advance are therefore part of
 * what is tested.
 */
#include "enemies/TorpedoRocket.h"
#include "engine/core/World.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/ScopeView.h"

namespace {

struct SniperScopeTest : WeaponScene {
    void SetUp() override {
        WeaponScene::SetUp();
        // One step after the scene is built, so its components have run once before the first
        // press.
        tw.step();
    }

    // Zooming moves the camera from one anchor to another, so its parent tells which view is in
    // use. The camera must have a parent.
    bool cameraInScope() const { return &camera->transform().parent()->object() == &zoomPos->object(); }
};

TEST_F(SniperScopeTest, APressReleasedWithinTheRaiseNeverZoomsAndBringsThePointerBack) {
    zoom->MousDownCalled();
    EXPECT_TRUE(zoom->isZoomPressed);
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FALSE(buttonImage->enabled());
    advance(0.3);
    zoom->MouseUpCalled();
    // This is 0.6 seconds after the press, so a zoom-in that the release had failed to call off
    // would have had time to show.
    advance(0.3);
    EXPECT_FALSE(cameraInScope()) << "the zoom-in never started";
    advance(0.5);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_TRUE(buttonImage->enabled());
    EXPECT_FALSE(scopeOverlay->activeSelf());
    EXPECT_EQ(magazine->reloadAfter, 100) << "a cancel fires nothing";
}

TEST_F(SniperScopeTest, HoldingZoomsInAndTheScopeIsReadyAfterNineTenths) {
    zoom->MousDownCalled();
    // 0.85 and 0.95 seconds lie on either side of the moment the scope becomes ready.
    advance(0.85);
    EXPECT_TRUE(cameraInScope());
    EXPECT_FALSE(zoom->isReadyToShootBullet);
    advance(0.1);
    EXPECT_TRUE(zoom->isReadyToShootBullet);
    EXPECT_TRUE(scopeOverlay->activeSelf());
    // 20 is the level's ZoomFovValue and 0.1 the magazine's GunYPos, both set in WeaponScene.
    EXPECT_NEAR(camera->fieldOfView, 20.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().localPosition().y, 0.1f, 1e-4f);
}

TEST_F(SniperScopeTest, ReleasingWhileTheCameraMovesCancelsWithoutAShot) {
    engine::SceneObject& enemy = plane("Plane");
    zoom->MousDownCalled();
    // At 0.7 seconds the camera is already under the zoom anchor but the shot is not ready, so the
    // release must cancel.
    advance(0.7);
    ASSERT_TRUE(cameraInScope());
    zoom->MouseUpCalled();
    EXPECT_FALSE(cameraInScope());
    advance(1.0);
    EXPECT_FALSE(isBeingDestroyed(enemy));
    EXPECT_EQ(magazine->reloadAfter, 100);
    EXPECT_NEAR(camera->transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(camera->transform().localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(camera->transform().localPosition().z, 0.0f, 1e-4f);
    EXPECT_FALSE(detector->CanDetect);
    EXPECT_TRUE(pointer->activeSelf());
}

TEST_F(SniperScopeTest, AReadyShotAtAPlaneDestroysItAtImpactCountsOneShotAndClosesTheScope) {
    engine::SceneObject& enemy = plane("Plane");
    zoom->MousDownCalled();
    advance(1.0);
    ASSERT_EQ(detector->lastObject.get(), &enemy);
    zoom->MouseUpCalled();
    EXPECT_NE(tw.world().findObject("BulletPrefab"), nullptr) << "the bullet flies from the camera";
    // After the release, the plane is hit between 0.15 and 0.25 seconds, the shot is counted by
    // 0.65, and the scope has closed by 1.2.
    advance(0.15);
    EXPECT_FALSE(isBeingDestroyed(enemy));
    advance(0.1);
    EXPECT_TRUE(isBeingDestroyed(enemy));
    EXPECT_EQ(magazine->reloadAfter, 100);
    advance(0.4);
    EXPECT_EQ(magazine->reloadAfter, 99);
    EXPECT_FALSE(zoom->isReadyToShootBullet);
    advance(0.55);
    EXPECT_FALSE(scopeOverlay->activeSelf());
    EXPECT_TRUE(pointer->activeSelf());
}

TEST_F(SniperScopeTest, AShotWithNothingUnderTheCrosshairHitsNothingButStillCounts) {
    // Lies 200 units to the side, out of the crosshair's line.
    engine::SceneObject& aside = plane("Aside", {200, 0, 50});
    zoom->MousDownCalled();
    advance(1.0);
    zoom->MouseUpCalled();
    advance(0.7);
    EXPECT_FALSE(isBeingDestroyed(aside));
    EXPECT_EQ(magazine->reloadAfter, 99);
}

TEST_F(SniperScopeTest, AnEnemyGoneBeforeImpactIsNotHit) {
    engine::SceneObject& enemy = plane("Plane");
    zoom->MousDownCalled();
    advance(1.0);
    zoom->MouseUpCalled();
    // Removed between the release and the impact, while the bullet is on its way.
    engine::destroyNow(enemy);
    advance(0.7);
    EXPECT_FALSE(detector->lastObject);
    EXPECT_EQ(magazine->reloadAfter, 99) << "the magazine still counts the shot";
}

TEST_F(SniperScopeTest, ATorpedoUnderTheCrosshairIsBlownUp) {
    engine::SceneObject& torpedo = tw.create("Torpedo");
    torpedo.transform().setPosition({0, 0, 40});
    torpedo.add<engine::BoxCollider>().size = glm::vec3(4.0f);
    // The shot may remove the torpedo altogether, so it is watched through a reference that can be
    // tested for that.
    engine::Ref<TorpedoRocket> runner(torpedo.add<TorpedoRocket>());
    zoom->MousDownCalled();
    advance(1.0);
    ASSERT_EQ(detector->lastObject.get(), &torpedo);
    zoom->MouseUpCalled();
    advance(0.25);
    // Either still burning or already gone: both mean the shot blew it up.
    EXPECT_TRUE(!runner || runner->isBeingDestroyed());
}

TEST_F(SniperScopeTest, APressWhileReloadingIsIgnored) {
    magazine->isLoadingBullets = true;
    zoom->MousDownCalled();
    EXPECT_FALSE(zoom->isPointerDown);
    EXPECT_FALSE(zoom->isZoomPressed);
    // No delayed zoom-in may be left waiting either, or the scope would rise after the reload
    // without a new press.
    EXPECT_FALSE(zoom->isInvoking("CallZoomInWithDelay"));
}

TEST_F(SniperScopeTest, PressingAgainWhileTheScopeClosesKeepsItUp) {
    zoom->MousDownCalled();
    advance(0.2);
    zoom->MouseUpCalled();
    advance(0.1);
    zoom->MousDownCalled();
    // The second press is 0.6 seconds old here and the first release 0.7, late enough for the
    // close to finish had it not been interrupted.
    advance(0.6);
    EXPECT_FALSE(pointer->activeSelf()) << "the close's last step is skipped for the new press";
}

TEST_F(SniperScopeTest, TheScopesViewBeginsBeyondTheRifleUntilTheCameraIsHomeAgain) {
    auto& view = scopeOverlay->add<ScopeView>();
    view.nearClip = 7.0f;
    camera->nearClip = 0.1f;
    zoom->MousDownCalled();
    advance(0.85);
    EXPECT_FLOAT_EQ(camera->nearClip, 0.1f) << "no scope yet, the rifle is seen as it is";
    advance(0.1);
    ASSERT_TRUE(scopeOverlay->activeSelf());
    EXPECT_FLOAT_EQ(camera->nearClip, 7.0f);
    zoom->MouseUpCalled();
    // The overlay is still up 0.65 seconds after the release and gone by 1.2, and the near plane
    // must follow the overlay, not the release.
    advance(0.65);
    ASSERT_TRUE(scopeOverlay->activeSelf()) << "the camera is on its way back through the rifle";
    EXPECT_FLOAT_EQ(camera->nearClip, 7.0f);
    advance(0.55);
    ASSERT_FALSE(scopeOverlay->activeSelf());
    EXPECT_FLOAT_EQ(camera->nearClip, 0.1f) << "the camera's own near plane is back";

    // A far plane nearer than the scope's view start leaves the camera some depth to draw.
    camera->farClip = 10.0f;
    zoom->MousDownCalled();
    advance(1.0);
    ASSERT_TRUE(scopeOverlay->activeSelf());
    // With the far plane at 10, the near plane comes out at 5 and not at the requested 7.
    EXPECT_FLOAT_EQ(camera->nearClip, 5.0f);
}

}  // namespace
