// The autopilot's human profile: it aims and fires with a person's eyes and hand.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/Controls.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"

namespace app::autopilot {

namespace {

// The eyes judge how fast the aim moves across the view over this look ahead, in seconds.
constexpr float kDriftSampleSeconds = 0.1f;
// A sweep that turned the view less than this (degrees) since its last check has hit the view's
// limit and turns back.
constexpr float kSweepBlockedDegrees = 2.0f;
constexpr double kSweepCheckSeconds = 0.5;
// While searching the hand sweeps toward a point this far ahead of the view (degrees).
constexpr float kSweepLead = 40.0f;
// A held sniper shot is pressed once the aim is this close (degrees), as in the quick profile.
constexpr float kNearTarget = 4.0f;
constexpr double kLongestHoldSeconds = 6.0;

}  // namespace

void Autopilot::fightLikeAPerson(engine::World& world) {
    learnFromView(world, engine::Camera::main());
    aimLikeAPerson(world);
    fireLikeAPerson(world);
}

const Sighting* Autopilot::chooseTarget(double now) {
    if (const Sighting* followed = eyes_.find(aimedAt_); followed && followed->believed(now)) return followed;
    const Sighting* best = nullptr;
    float bestAngle = 1e9f;
    for (const Sighting& s : eyes_.sightings()) {
        std::optional<glm::vec3> at = s.believed(now);
        if (!at) continue;
        std::optional<Sight> sight = sightOf(*at);
        if (sight && sight->angle() < bestAngle) {
            bestAngle = sight->angle();
            best = &s;
        }
    }
    return best;
}

void Autopilot::aimLikeAPerson(engine::World& world) {
    lastMove_ = glm::vec2(0.0f);
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const double now = world.clock().time;
    const float frame = world.clock().deltaTime;

    std::vector<std::pair<const void*, glm::vec3>> shown;
    for (const Target& t : enemiesInView()) shown.emplace_back(t.id, t.position);
    eyes_.look(now, shown);

    // A shot was let go: the next one is aimed afresh.
    if (current_.shots != shotsAimed_) {
        shotsAimed_ = current_.shots;
        aimErrorWanted_ = true;
        arm_.newAim();
        settledSince_ = -1.0;
    }

    const Sighting* target = chooseTarget(now);
    std::optional<Sight> sight;
    glm::vec2 drift(0.0f);
    if (target) {
        if (target->id() != aimedAt_) {
            aimedAt_ = target->id();
            aimErrorWanted_ = true;
            arm_.newAim();
            settledSince_ = -1.0;
        }
        const glm::vec3 at = *target->believed(now);
        sight = sightOf(at);
        if (std::optional<Sight> ahead = sightOf(at + target->seenVelocity(now) * kDriftSampleSeconds)) {
            if (sight)
                drift = glm::vec2(ahead->right - sight->right, ahead->up - sight->up) / kDriftSampleSeconds;
        }
    }

    const glm::vec3 forward = camera->transform().forward();
    glm::vec2 turn;
    if (sight) {
        if (aimErrorWanted_) {
            aimErrorWanted_ = false;
            const float spread = traits_.aimError + traits_.aimErrorPerSpeed * glm::length(drift);
            aimError_ =
                glm::vec2(static_cast<float>(chance_.gaussian()), static_cast<float>(chance_.gaussian())) *
                spread;
        }
        gap_ = glm::vec2(sight->right, sight->up) + aimError_;
        turn = arm_.move(*gap_, drift, frame, traits_.topSpeed);
        settled_ = false;
        if (glm::length(*gap_) <= traits_.settleDegrees) {
            if (settledSince_ < 0.0) settledSince_ = now;
            settled_ = now - settledSince_ >= traits_.settleSeconds;
        } else {
            settledSince_ = -1.0;
        }
    } else {
        // Nothing seen: sweep the view along the horizon, turning back where it stops turning.
        aimedAt_ = nullptr;
        gap_.reset();
        settled_ = false;
        settledSince_ = -1.0;
        if (now - scanCheckedAt_ >= kSweepCheckSeconds) {
            float turned = headingDegrees(forward) - scanHeading_;
            if (turned > 180.0f) turned -= 360.0f;
            if (turned < -180.0f) turned += 360.0f;
            if (std::fabs(turned) < kSweepBlockedDegrees && hand_ == Hand::Aiming) {
                scanDirection_ = -scanDirection_;
                arm_.stop();
            }
            scanHeading_ = headingDegrees(forward);
            scanCheckedAt_ = now;
        }
        const glm::vec2 sweep(scanDirection_ * kSweepLead, traits_.scanPitch - pitchDegrees(forward));
        turn = arm_.move(sweep, glm::vec2(0.0f), frame, traits_.scanSpeed);
    }
    dragBy(world, turn);
}

void Autopilot::fireLikeAPerson(engine::World& world) {
    if (firePressWaiting_) {
        firePressWaiting_ = false;
        if (hand_ == Hand::Up) pressFire(world);
        return;
    }
    const double now = world.clock().time;
    const bool near = gap_ && glm::length(*gap_) < kNearTarget;
    switch (gun_) {
        case 0:  // the sniper rifle: hold until the scope shows, then release once steady on the aim
            if (hand_ == Hand::HoldingFire) {
                if (settled_ && scopeShown(world)) releaseFire();
                // A target lost from the scope's view is given up by letting the shot go.
                else if (now - fireHeldSince_ > kLongestHoldSeconds || (!gap_ && now - fireHeldSince_ > 1.5))
                    releaseFire();
            } else if (near && now - lastShotAt_ > 1.5 && !scopeShown(world)) {
                pressFire(world);
            }
            break;
        default:  // the rocket launcher and the burst machine gun fire on release; the crosshair
                  // machine gun fires by itself while on target, and a press is what its hints ask for
            if (hand_ == Hand::HoldingFire) {
                if (now - fireHeldSince_ > 0.1) releaseFire();
            } else if (settled_ && now - lastShotAt_ > (gun_ == 1 ? 2.5 : 1.2)) {
                pressFire(world);
            }
            break;
    }
}

}  // namespace app::autopilot
