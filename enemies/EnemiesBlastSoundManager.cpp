/*
 * Puts a randomly picked clip on the one audio source and plays it; an empty list or a missing
 * source gives a warning and no sound.
 */
#include "enemies/EnemiesBlastSoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

void EnemiesBlastSoundManager::reflect(engine::Reflector& r) {
    r.field("sounds", sounds);
    r.field("shootSound", shootSound);
}

void EnemiesBlastSoundManager::methods(engine::Methods<EnemiesBlastSoundManager> m) {
    m.add("PlayReload", &EnemiesBlastSoundManager::PlayReload);
}

void EnemiesBlastSoundManager::PlayReload() {
    if (sounds.empty()) {
        engine::log::warning("No sounds assigned to the list.");
        return;
    }
    if (!shootSound) {
        engine::log::warning("WARNING: " + object().path() +
                             ": EnemiesBlastSoundManager.shootSound is not set, so no blast is heard; "
                             "set an AudioSource in the scene");
        return;
    }
    // The early return on an empty list guarantees at least one index to draw. The source's
    // previous clip is replaced at each call.
    shootSound->clip = sounds[static_cast<size_t>(engine::random::range(0, static_cast<int>(sounds.size())))];
    shootSound->play();
}
