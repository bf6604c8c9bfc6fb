#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine::effects {

// A rocket or shell: flies off along its forward direction at `speed` metres per second (its
// object needs a Rigidbody and a collider) and explodes at the first solid thing it meets. The
// explosion hands a damageable surface it struck (or one above it) an explosion record, shows
// the `explosion` template at the point for explosionSeconds, and removes the projectile.
class ExplodingProjectile : public Component {
public:
    float speed = 30.0f;
    float damage = 50.0f;
    TemplateRef explosion;
    float explosionSeconds = 3.0f;

    void reflect(Reflector& r) override;
    void onStart() override;
    void onContact(const Contact& contact) override;

    bool hasExploded() const { return exploded_; }

private:
    bool exploded_ = false;
};

}  // namespace engine::effects
