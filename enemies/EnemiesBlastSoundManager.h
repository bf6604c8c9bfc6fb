#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"

// Plays a random blast sound for enemies blowing up; the game manager's BlastSound object
// carries one.
class EnemiesBlastSoundManager : public engine::Component {
public:
    // The blast sounds to choose from.
    std::vector<engine::AudioClipRef> sounds;
    // Where they are played.
    engine::Ref<engine::AudioSource> shootSound;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<EnemiesBlastSoundManager> m);

    // Plays one random blast sound.
    void PlayReload();
};
