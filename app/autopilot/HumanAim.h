#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace app::autopilot {

// How a person playing with a mouse or a thumb sees, reacts and moves. Angles in degrees,
// times in seconds of game time.
struct HumanTraits {
    // Time from something showing on the screen (a new target, a turn) to the hand acting on it,
    // and its spread from one sighting to the next.
    float reactionSeconds = 0.25f;
    float reactionSpread = 0.05f;
    // The fastest the hand turns the view, and how quickly it speeds up or slows down
    // (degrees per second, and per second squared).
    float topSpeed = 160.0f;
    float topAcceleration = 900.0f;
    // How hard the hand closes the gap it sees, per second, and how late it sees it: the hand
    // corrects by where the crosshair was this long ago, so a quick turn overshoots a little and
    // comes back.
    float chase = 6.0f;
    float feedbackSeconds = 0.08f;
    // The spread of the hand's strength for each new aim, as a fraction (under- and overshoots).
    float strengthSpread = 0.12f;
    // The hand's unsteadiness while it moves: a wobble of this fraction of its speed, changing
    // every wobbleSeconds (a faster hand strays further).
    float wobble = 0.08f;
    float wobbleSeconds = 0.1f;
    // Each shot's aim misses by a random error: this much at rest, growing by this much per
    // degree per second the target crosses the view.
    float aimError = 0.3f;
    float aimErrorPerSpeed = 0.015f;
    // The crosshair stays this close to where the player means to shoot for this long before a
    // shot is let go.
    float settleDegrees = 0.5f;
    float settleSeconds = 0.15f;
    // How fast the view is swept while looking for a target, and the height above the horizon
    // the eyes search at.
    float scanSpeed = 70.0f;
    float scanPitch = 4.0f;
};

// Random numbers from a seed, the same on every machine.
class Chance {
public:
    explicit Chance(uint64_t seed) : state_(seed ^ 0x5eaf00d5eaf00dULL) {}
    // A number in [0, 1).
    double uniform();
    // A number around 0 with a spread of 1.
    double gaussian();

private:
    uint64_t state_;
};

// What the player's eyes hold of one target: where it was seen lately. What the hand acts on is
// where it was a reaction time ago, carried on at the speed it showed then.
class Sighting {
public:
    Sighting(const void* id, double firstSeen, float reaction)
        : id_(id), firstSeen_(firstSeen), reaction_(reaction) {}

    const void* id() const { return id_; }
    // Adds where the target is seen now.
    void see(double now, const glm::vec3& position);
    // Whether the target has been on the screen for longer than a reaction time.
    bool noticed(double now) const { return now - firstSeen_ >= reaction_; }
    // Where the player believes the target is now; nothing before it is noticed.
    std::optional<glm::vec3> believed(double now) const;
    // The target's speed as seen a reaction time ago (world units per second).
    glm::vec3 seenVelocity(double now) const;
    double lastSeen() const { return seen_.empty() ? -1e9 : seen_.back().time; }

private:
    struct Seen {
        double time;
        glm::vec3 position;
    };
    // The latest sighting at or before this time (the first one when none is that old).
    const Seen& at(double time) const;

    const void* id_;
    double firstSeen_;
    float reaction_;
    std::deque<Seen> seen_;
};

// The eyes: which targets are on the screen and since when.
class Eyes {
public:
    Eyes(const HumanTraits& traits, Chance& chance) : traits_(traits), chance_(chance) {}

    // Targets in view this frame (by id and position); ones out of view are forgotten after a
    // reaction time.
    void look(double now, const std::vector<std::pair<const void*, glm::vec3>>& inView);
    // The sighting of this target, if it is held.
    const Sighting* find(const void* id) const;
    const std::vector<Sighting>& sightings() const { return sightings_; }
    void forget() { sightings_.clear(); }

private:
    const HumanTraits& traits_;
    Chance& chance_;
    std::vector<Sighting> sightings_;
};

// The hand on the mouse or the screen: it turns the view toward the gap it is shown, no faster
// than a person can and with the speed it already has.
class Arm {
public:
    Arm(const HumanTraits& traits, Chance& chance) : traits_(traits), chance_(chance) {}

    // The view turn (degrees right and up) for a frame of this length, given the gap between the
    // crosshair and the aim (degrees right and up) and how fast the aim moves across the view
    // (degrees per second), with at most this speed.
    glm::vec2 move(glm::vec2 gap, glm::vec2 aimDrift, float frameSeconds, float speedLimit);
    // A new aim point: the strength of the next movement varies.
    void newAim();
    // The hand stops (lifted, or the view hit its limit).
    void stop() {
        velocity_ = glm::vec2(0.0f);
        gaps_.clear();
    }
    glm::vec2 velocity() const { return velocity_; }

private:
    const HumanTraits& traits_;
    Chance& chance_;
    glm::vec2 velocity_{0.0f};
    float strength_ = 1.0f;
    glm::vec2 wobble_{0.0f};
    float wobbleAge_ = 1e9f;
    // The gaps seen lately, with the time the hand has been moving when each was seen.
    struct SeenGap {
        double time;
        glm::vec2 gap;
    };
    std::deque<SeenGap> gaps_;
    double clock_ = 0.0;
};

}  // namespace app::autopilot
