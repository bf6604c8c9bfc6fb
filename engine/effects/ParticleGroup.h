#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine::effects {

// A group of particle systems made of its object and everything below it (a muzzle flash of
// sparks, flame and smoke), driven as one effect.

// Makes the whole group emit one burst of `count` particles per system, e.g. once per shot.
class ParticleGroupEmitter : public Component {
public:
    int32_t count = 1;

    void reflect(Reflector& r) override;
    void emit();
};

// Plays and stops the whole group, e.g. smoke that rises from a barrel after firing.
class ParticleGroupPlayer : public Component {
public:
    void play();
    void stop();
    bool isPlaying() const;
};

}  // namespace engine::effects
