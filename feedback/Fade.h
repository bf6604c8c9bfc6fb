#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A timed fade of an image's transparency: up from startAlpha to endAlpha in steps, then
// down from 1 until the next step would fall below 0 (so it ends at the last step above 0).
class Fade : public engine::Component {
public:
    inline static Fade* instance = nullptr;

    // The faded image; fetched again from this object at every fade-in step.
    engine::Ref<engine::Image> img;
    // Seconds of game time between two steps.
    float waitTime = 0.1f;
    float startAlpha = 0.7f;
    float fadeAmount = 0.1f;
    float endAlpha = 1.0f;
    // Seconds of game time before the fade-in.
    float startDelay = 1.0f;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<Fade> m);
    // Publishes instance and takes this object's image when none is set.
    void onCreate() override;
    void onDestroy() override;

    // Plays the fade: in, then out.
    void ShowEffect();
    // Steps the alpha up from startAlpha to endAlpha, then starts the fade-out.
    engine::Sequence FadeInImage();
    // Steps the alpha down from 1 while it stays at or above 0.
    engine::Sequence FadeOutImage();

private:
    bool hasUsableStep() const;
    void setAlpha(float alpha);
};
