#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

struct LevelInfo;

// A suicide drone: flies straight at a random player base over a random time, blows up there
// (hurting the player), reappears at its start and sets off again. With no base left it dives
// at the gun in play instead, and with no gun either it leaves and counts as gone; otherwise
// it only stops when it is shot (its ShootingFromAeroplane destroy sequence).
class DroneTransformer : public engine::Component {
public:
    // The blast at the base.
    engine::TemplateRef selfDestructionExplosion;
    // The base flown at now.
    engine::Ref<engine::Transform> Target;
    // Range of the flight time to the base, seconds.
    float minTime = 15.0f;
    float maxTime = 30.0f;
    // The local position taken at the first frame; every flight starts there.
    glm::vec3 initialPosition{0.0f};

    // Fraction of its template scale the blast at the base is shown at.
    static constexpr float kBlastScale = 0.2f;
    // World units short of the gun where a drone that dives at it blows up.
    static constexpr float kGunStandOff = 14.0f;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<DroneTransformer> m);
    // Takes the start position and sets off.
    void onStart() override;

    // Back to the start, then off toward a random base, or toward the gun once no base is left.
    void FindNewTarget();

private:
    void reachTarget();
    void leave(LevelInfo& level);

    engine::tween::Tween flight_;
};
