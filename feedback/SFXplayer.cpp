/*
 * Plays a burst of shots as a sequence that waits between sounds, so the burst spreads over later
 * frames.
 */
#include "feedback/SFXplayer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr float kSecondsBetweenShots = 0.1f;  // game time

}  // namespace

void SFXplayer::reflect(engine::Reflector& r) {
    r.field("shootSound", shootSound);
    r.field("val", val);
}

void SFXplayer::methods(engine::Methods<SFXplayer> m) { m.add("PlayReload", &SFXplayer::PlayReload); }

void SFXplayer::PlayReload() {
    // Nothing here ends an earlier burst, so calls in quick succession overlap.
    startSequence(PlayMultipleSounds(val));
    engine::log::debug("played");
}

engine::Sequence SFXplayer::PlayMultipleSounds(int32_t numSounds) {
    // With numSounds 3 the shots fall at about 0, 0.1 and 0.2 s; zero or less plays none.
    for (int32_t k = 0; k < numSounds; ++k) {
        // Checked before every shot, since the source may go away during a wait.
        if (!shootSound) {
            engine::log::warning("WARNING: SFXplayer on " + object().path() +
                                 " has no shootSound; set an audio source with the shot clip");
            co_return;
        }
        shootSound->playOneShot(shootSound->clip);
        co_await engine::wait(kSecondsBetweenShots);
    }
}
