/*
 * Checks that GunHintText labels take their wording from the GunHints on the current gun, and that
 * the press label is disabled while the release label is active. The labels are separate scene
 * objects, and each change needs a step before it shows.
 */
#include "engine/ui/Text.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/GunHints.h"

namespace {

struct GunHintsTest : WeaponScene {
    GunHintText& label(const char* name, bool release) {
        engine::SceneObject& object = tw.create(name);
        // The starting text differs from both hints, so a label that was never updated fails the
        // checks.
        object.add<engine::Text>().text = "HOLD TO ZOOM";
        auto& hint = object.add<GunHintText>();
        hint.isReleaseHint = release;
        return hint;
    }
    static const engine::Text& textOf(const GunHintText& hint) { return *hint.get<engine::Text>(); }
};

TEST_F(GunHintsTest, TheHintsSayWhatTheLoadedGunsFireControlDoesAndShareOnePlace) {
    auto& hints = levels->CurrentGun->add<GunHints>();
    hints.pressHint = "HOLD TO AIM";
    hints.releaseHint = "RELEASE TO LAUNCH";
    GunHintText& release = label("Release", true);
    // Starts inactive, so the press label has nothing to give way to in the first half.
    release.object().setActive(false);
    GunHintText& press = label("Press", false);
    press.givesWayTo = &release.object();
    tw.step();
    EXPECT_EQ(textOf(press).text, "HOLD TO AIM");
    EXPECT_TRUE(textOf(press).enabled());

    release.object().setActive(true);
    tw.step();
    EXPECT_EQ(textOf(release).text, "RELEASE TO LAUNCH");
    EXPECT_FALSE(textOf(press).enabled()) << "the press hint gives way to the release hint";

    // A gun that names no hints (its control is hidden) shows none rather than the sniper's.
    engine::destroyNow(hints);
    tw.step();
    EXPECT_EQ(textOf(press).text, "");
    EXPECT_EQ(textOf(release).text, "");
}

}  // namespace
