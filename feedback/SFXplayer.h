#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"

// The shot sound of a gun, played as a short burst of overlapping one-shots.
class SFXplayer : public engine::Component {
public:
    // Whose clip is the shot sound.
    engine::Ref<engine::AudioSource> shootSound;
    // Shots per burst.
    int32_t val = 1;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<SFXplayer> m);

    // Plays the gun's burst of val shot sounds.
    void PlayReload();
    // Plays the shot sound numSounds times, 0.1 s of game time apart.
    engine::Sequence PlayMultipleSounds(int32_t numSounds);
};
