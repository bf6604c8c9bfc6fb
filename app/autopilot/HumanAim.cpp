/*
 * Imitates a person's delay and unsteadiness with seeded random draws. Eyes::look files each
 * frame's visible positions into one Sighting per target, which answers with a past position
 * carried forward; Arm::move turns the gap left to the aim into a view turn of limited speed and
 * acceleration. Both draw from a Chance held by reference, so repeating a run needs the same seed
 * and the same order of calls.
 */
#include "app/autopilot/HumanAim.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace app::autopilot {

namespace {

// The eyes judge a target's speed over this stretch of what they saw.
constexpr double kSpeedSampleSeconds = 0.1;
// Sightings older than a reaction time plus this are no longer needed.
constexpr double kMemorySeconds = 0.5;
// No reaction is quicker than this, however lucky the draw.
constexpr float kQuickestReaction = 0.12f;

glm::vec2 limited(glm::vec2 v, float most) {
    const float length = glm::length(v);
    return length > most && length > 0.0f ? v * (most / length) : v;
}

}  // namespace

double Chance::uniform() {
    // splitmix64: small, fast and identical everywhere.
    state_ += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double Chance::gaussian() {
    // Box-Muller transform: the floor keeps the logarithm finite and bounds the result to about
    // 7.4 either way.
    const double a = std::max(uniform(), 1e-12);
    const double b = uniform();
    return std::sqrt(-2.0 * std::log(a)) * std::cos(6.283185307179586 * b);
}

// An old entry goes only when the next one is past the limit too, so at() still finds one from
// before the remembered stretch.
void Sighting::see(double now, const glm::vec3& position) {
    seen_.push_back({now, position});
    while (seen_.size() > 2 && seen_[1].time < now - reaction_ - kMemorySeconds) seen_.pop_front();
}

const Sighting::Seen& Sighting::at(double time) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (it->time <= time) return *it;
    return seen_.front();
}

glm::vec3 Sighting::seenVelocity(double now) const {
    if (seen_.size() < 2) return glm::vec3(0.0f);
    const Seen& late = at(now - reaction_);
    const Seen& early = at(late.time - kSpeedSampleSeconds);
    const double span = late.time - early.time;
    // With too short a history both lookups return the same sighting, and the zero span means no
    // speed instead of a division by zero.
    if (span <= 0.0) return glm::vec3(0.0f);
    return (late.position - early.position) / static_cast<float>(span);
}

std::optional<glm::vec3> Sighting::believed(double now) const {
    if (seen_.empty() || !noticed(now)) return std::nullopt;
    // With now at 2.0 and a reaction of 0.25, a target seen at x 10 at 1.75 and moving 4 units a
    // second is believed at x 11.
    const Seen& late = at(now - reaction_);
    // A person carries on the motion they saw, in a straight line, and no further.
    return late.position + seenVelocity(now) * static_cast<float>(now - late.time);
}

void Eyes::look(double now, const std::vector<std::pair<const void*, glm::vec3>>& inView) {
    for (const auto& [id, position] : inView) {
        // A named copy: lambdas capture structured bindings only from C++20 compilers on.
        const void* const seenId = id;
        auto it = std::find_if(sightings_.begin(), sightings_.end(),
                               [&](const Sighting& s) { return s.id() == seenId; });
        if (it == sightings_.end()) {
            // Drawn once per sighting, so a target that was forgotten and comes back gets a new
            // delay and must be noticed again.
            const float reaction = std::max(
                kQuickestReaction,
                traits_.reactionSeconds + traits_.reactionSpread * static_cast<float>(chance_.gaussian()));
            sightings_.emplace_back(id, now, reaction);
            it = std::prev(sightings_.end());
        }
        it->see(now, position);
    }
    const double forgetBefore = now - traits_.reactionSeconds;
    std::erase_if(sightings_, [&](const Sighting& s) { return s.lastSeen() < forgetBefore; });
}

// The pointer leads into sightings_ and holds only until the next look or forget.
const Sighting* Eyes::find(const void* id) const {
    for (const Sighting& s : sightings_)
        if (s.id() == id) return &s;
    return nullptr;
}

glm::vec2 Arm::move(glm::vec2 gap, glm::vec2 aimDrift, float frameSeconds, float speedLimit) {
    if (!(frameSeconds > 0.0f)) return glm::vec2(0.0f);
    const float most = std::min(speedLimit, traits_.topSpeed);
    wobbleAge_ += frameSeconds;
    if (wobbleAge_ >= traits_.wobbleSeconds) {
        wobbleAge_ = 0.0f;
        wobble_ = glm::vec2(static_cast<float>(chance_.gaussian()), static_cast<float>(chance_.gaussian())) *
                  traits_.wobble;
    }
    clock_ += frameSeconds;
    // After the trimming below, the front is the newest gap at least feedbackSeconds old, or the
    // oldest held when none is.
    gaps_.push_back({clock_, gap});
    while (gaps_.size() > 1 && gaps_[1].time <= clock_ - traits_.feedbackSeconds) gaps_.pop_front();
    glm::vec2 wanted = aimDrift + gaps_.front().gap * (traits_.chase * strength_);
    wanted = limited(wanted + wobble_ * glm::length(wanted), most);
    // At 900 degrees per second squared, a frame of 1/60 s changes the speed by at most 15, so a
    // lowered speedLimit slows the hand gradually too.
    velocity_ += limited(wanted - velocity_, traits_.topAcceleration * frameSeconds);
    velocity_ = limited(velocity_, traits_.topSpeed);
    return velocity_ * frameSeconds;
}

void Arm::newAim() {
    // The floor of one half keeps an extreme draw from leaving the hand without strength or
    // turning it away from the aim.
    strength_ = std::max(0.5f, 1.0f + traits_.strengthSpread * static_cast<float>(chance_.gaussian()));
}

}  // namespace app::autopilot
