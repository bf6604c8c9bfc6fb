/*
 * Tests three small timed effects: one removes its object, one hides it after each showing and one
 * moves a marker between two points. Each test advances the world in frames of 0.05 seconds and
 * looks just before and just after the expected moment, so a shift of a frame or two does not
 * matter.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "feedback/AutoDestroyer.h"
#include "feedback/AutoDisabler.h"
#include "feedback/ProgressBarFiller.h"
#include "tests/feedback/FeedbackScene.h"

namespace {

using engine::Ref;
using engine::SceneObject;

struct SelfRemovingEffects : FeedbackScene {};

TEST_F(SelfRemovingEffects, AnAutoDestroyerGoesThreeSecondsAfterItsFirstFrame) {
    SceneObject& blast = tw.create("Blast");
    blast.add<AutoDestroyer>();
    const Ref<SceneObject> ref(blast);
    tw.advance(2.9, 0.05);
    EXPECT_TRUE(ref);
    tw.advance(0.2, 0.05);
    EXPECT_FALSE(ref);
}

TEST_F(SelfRemovingEffects, AnAutoDisablerHidesItsObjectAfterEveryShowing) {
    SceneObject& notice = tw.create("Notice");
    // Switched off while the delay is set, so the showing that follows already uses 1.5 seconds.
    notice.setActive(false);
    notice.add<AutoDisabler>().value = 1.5f;
    notice.setActive(true);
    tw.advance(1.4, 0.05);
    EXPECT_TRUE(notice.activeSelf());
    tw.advance(0.2, 0.05);
    EXPECT_FALSE(notice.activeSelf()) << "first showing";

    // The second showing must get its full 1.5 seconds again: still visible after 1.4, hidden
    // after 1.6.
    tw.advance(1.0, 0.05);
    notice.setActive(true);
    tw.advance(1.4, 0.05);
    EXPECT_TRUE(notice.activeSelf()) << "the calls of the first showing are spent";
    tw.advance(0.2, 0.05);
    EXPECT_FALSE(notice.activeSelf()) << "second showing";
}

TEST_F(SelfRemovingEffects, TheProgressMarkerWaitsASecondThenMovesOverThree) {
    ProgressBarFiller& filler = tw.create("Progress").add<ProgressBarFiller>();
    SceneObject& marker = tw.create("Marker");
    marker.setActive(false);
    filler.slider = &marker;
    filler.firstMove = {0, 0, 0};
    filler.secondMove = {30, 0, 0};
    filler.moveSliderToSecond();
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_EQ(marker.transform().position(), glm::vec3(0, 0, 0));
    tw.advance(0.9, 0.05);
    EXPECT_EQ(marker.transform().position(), glm::vec3(0, 0, 0)) << "still waiting";
    tw.advance(1.6, 0.05);
    // 2.5 seconds have passed, one of them waiting, so the marker is (2.5 - 1) / 3 = half of the
    // way to 30. A frame moves it 0.5 units, and the tolerance allows for two of them.
    EXPECT_NEAR(marker.transform().position().x, 15.0f, 1.0f) << "linear: halfway at half time";
    tw.advance(1.6, 0.05);
    // At 4.1 seconds the move is over, and the marker must rest exactly on its end point.
    EXPECT_EQ(marker.transform().position(), glm::vec3(30, 0, 0));
}

}  // namespace
