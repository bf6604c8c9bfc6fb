#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The crosshair's answer to a hit: a short white mark round the crosshair for every shot that
// damages an enemy, a bigger red one for a kill, with the kill sound and a line saying how many
// targets are left ("2 LEFT"). It lives on the gameplay screen and is published as instance.
// The mark shrinks back to its size and fades out over its seconds of game time; a new hit
// starts it again.
class HitMarker : public engine::Component {
public:
    inline static HitMarker* instance = nullptr;

    // The mark round the crosshair (an "xcross" Image) and the kill line.
    engine::Ref<engine::Image> mark;
    engine::Ref<engine::Text> killText;
    // Played at every kill, when set.
    engine::Ref<engine::AudioSource> killSound;
    engine::Color hitColor{1.0f, 1.0f, 1.0f, 0.95f};
    engine::Color killColor{1.0f, 0.2f, 0.15f, 1.0f};
    // Canvas units across the mark.
    float hitSize = 64.0f;
    float killSize = 104.0f;
    // Seconds of game time the mark and the kill line stay.
    float hitSeconds = 0.2f;
    float killSeconds = 0.45f;
    float killTextSeconds = 1.3f;

    void reflect(engine::Reflector& r) override;
    // Publishes instance and hides the mark and the line.
    void onCreate() override;
    // Shrinks and fades the mark, and hides the mark and the line when their time is up.
    void onUpdate() override;
    // Withdraws instance.
    void onDestroy() override;

    // Shows the answer to one hit; a kill also says how many targets are left.
    void ShowHit(bool kill, int targetsLeft);

    // The kill line: "2 LEFT", "1 LEFT", and "ALL TARGETS DOWN" at the last kill.
    static std::string TargetsLeftText(int targetsLeft);

private:
    void showMark(float progress);

    float markSeconds_ = 0.0f;
    float markLeft_ = 0.0f;
    float textLeft_ = 0.0f;
    float markSize_ = 0.0f;
    engine::Color markColor_;

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};

// One shot of the player's that damaged an enemy: counted in the mission's tally and shown on
// the crosshair (when the gameplay screen has a HitMarker). targetsLeft is what a kill leaves.
void ReportPlayerHit(bool kill, int targetsLeft);
