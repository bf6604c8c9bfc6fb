#include "engine/media/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/AnimationClip.h"

namespace engine {

namespace detail {

// Moves every animator of the world on at frame step 6 and keeps the clips they share.
class AnimatorDriver : public WorldSystem {
public:
    void animate(World& world) override {
        float dt = world.clock().deltaTime;
        // Events may destroy or switch off animators met later in this pass; they stay
        // allocated until the end of the frame, so checking them is safe.
        world.findAll(pass_);
        for (Animator* animator : pass_) {
            if (animator->isDestroyed() || !animator->isActiveAndEnabled()) continue;
            animator->step(dt);
        }
    }

    std::shared_ptr<const AnimationClip> clip(const World& world, const std::string& name) {
        auto it = clips_.find(name);
        if (it != clips_.end()) return it->second;
        auto loaded = std::make_shared<const AnimationClip>(AnimationClip::load(world, name));
        clips_.emplace(name, loaded);
        return loaded;
    }

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    // This frame's animators, kept from frame to frame so that a frame allocates nothing.
    std::vector<Animator*> pass_;
};

}  // namespace detail

namespace {

constexpr EnumName kConditionModeNames[] = {{"true", 0}, {"false", 1}, {"trigger", 2}};
constexpr EnumName kParameterTypeNames[] = {{"bool", 0}, {"trigger", 1}};

constexpr int kAnyState = -1;
constexpr int kNoState = -1;
// A state without a clip still runs this long, so that exit times work on it.
constexpr float kEmptyStateLength = 1.0f;
// Loops a single step may span before events stop firing (a tiny clip after a long frame).
constexpr int64_t kMaxLoopsPerStep = 64;

enum Group : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

Group groupOf(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
        case AnimatedProperty::PositionZ: return kPosition;
        case AnimatedProperty::EulerX:
        case AnimatedProperty::EulerY:
        case AnimatedProperty::EulerZ: return kRotation;
        default: return kScale;
    }
}

int axisOf(AnimatedProperty property) { return static_cast<int>(property) % 3; }

}  // namespace

std::span<const EnumName> enumNames(AnimatorConditionMode) { return kConditionModeNames; }
std::span<const EnumName> enumNames(AnimatorParameterType) { return kParameterTypeNames; }

void AnimatorCondition::reflect(Reflector& r) {
    r.field("parameter", parameter);
    r.field("mode", mode);
}

void AnimatorParameter::reflect(Reflector& r) {
    r.field("name", name);
    r.field("type", type);
    r.field("value", value);
}

void AnimatorState::reflect(Reflector& r) {
    r.field("name", name);
    r.field("clip", clip);
    r.field("speed", speed);
}

void AnimatorTransition::reflect(Reflector& r) {
    r.field("from", from);
    r.field("to", to);
    r.field("conditions", conditions);
    r.field("hasExitTime", hasExitTime);
    r.field("exitTime", exitTime);
    r.field("duration", duration);
    r.field("canTransitionToSelf", canTransitionToSelf);
}

// The controller as it runs: states and transitions resolved to indices, parameter values, the
// playing state and the transforms the clips have moved.
struct Animator::Live {
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool value = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::IfTrue;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = true;
    };
    // A transform some clip has moved, with the pose it had before, so that properties the
    // playing clip leaves alone go back to it.
    struct Bound {
        Ref<Transform> target;
        glm::vec3 restPosition{0.0f};
        glm::vec3 restEuler{0.0f};
        glm::vec3 restScale{1.0f};
        uint8_t groups = 0;
    };

    bool compiled = false;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = kNoState;

    int current = kNoState;
    // Clip seconds since the state was entered (not wrapped at loops).
    double time = 0.0;
    // Set on entering a state, so the first step also fires events at time 0.
    bool fireStartEvents = false;
    // Counts state entries, so that an event which switches state ends the events of the old one.
    uint64_t entries = 0;
    // Set when the object switched on: the next step starts again in the default state.
    bool restartPending = true;

    std::vector<Bound> bound;
    // For each track of the current state's clip, its index in `bound` (-1: target missing).
    std::vector<int> trackTargets;
    std::set<std::string, std::less<>> reported;

    int findParameter(std::string_view name) const {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int findState(std::string_view name) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return kNoState;
    }
    float length(int state) const {
        const auto& clip = states[static_cast<size_t>(state)].clip;
        return clip ? clip->length : kEmptyStateLength;
    }
    // True the first time a problem is met, so each is logged once per animator.
    bool firstReport(const std::string& key) { return reported.insert(key).second; }

    // The index of the parameter of that name and kind, or -1 after a warning (once per name).
    int parameterOf(const Animator& self, std::string_view name, AnimatorParameterType type) {
        int index = findParameter(name);
        if (index >= 0 && parameters[static_cast<size_t>(index)].type == type) return index;
        const std::string kind = type == AnimatorParameterType::Bool ? "bool parameter" : "trigger";
        if (firstReport(kind + " " + std::string(name)))
            log::warning("Animator on '" + self.object().path() + "' has no " + kind + " \"" +
                         std::string(name) + "\"; declare it in its parameters");
        return -1;
    }

    // Resolves the scene data of the animator into states, transitions and parameters; bad
    // entries are logged and left out.
    void compile(const Animator& self);

    // Enters a state: time 0, its start events due, its clip's tracks bound to their transforms.
    void enter(Animator& self, int state);
    // Writes the pose of the current clip at a time in clip seconds: each moved transform starts
    // from its rest pose and takes the values of the tracks that animate it.
    void applyPose(double clipTime);
    struct Pose {
        glm::vec3 position, euler, scale;
    };
    // The poses being put together by applyPose, kept so that a frame allocates nothing.
    std::vector<Pose> poseScratch;
    // Fires the events met while the clip time moved from `from` to `to` seconds (`from` itself
    // included when `inclusive`); false when an event switched state or ended the animator.
    bool fireEvents(Animator& self, double from, double to, bool inclusive);
    // Calls the event's operation on every component of the object that has it.
    void sendEvent(Animator& self, const AnimationClip& clip, const AnimationEvent& event);
    bool conditionsHold(const Transition& t) const;
    // Whether the exit time is reached by a step from normalized time `from` to `to`: a looping
    // state with an exit time below 1 passes it once per loop, any other state from then on.
    static bool exitTimeReached(const Transition& t, bool loops, double from, double to, bool inclusive);
    // The first transition that may be taken after a step from `from` to `to` clip seconds.
    const Transition* choose(double from, double to, bool inclusive) const;
};

Animator::Animator() : live_(std::make_unique<Live>()) {}
Animator::~Animator() = default;

void Animator::reflect(Reflector& r) {
    r.field("parameters", parameters);
    r.field("states", states);
    r.field("defaultState", defaultState);
    r.field("transitions", transitions);
}

void Animator::methods(Methods<Animator> m) {
    m.add("Play", &Animator::playByName);
    m.add("SetTrigger", &Animator::setTriggerByName);
}

void Animator::onCreate() { world().system<detail::AnimatorDriver>(); }

void Animator::onEnable() { live_->restartPending = true; }

Animator::Live& Animator::live() const {
    if (!live_->compiled) live_->compile(*this);
    return *live_;
}

void Animator::Live::compile(const Animator& self) {
    compiled = true;
    const std::string who = "Animator on '" + self.object().path() + "'";
    auto& driver = self.world().system<detail::AnimatorDriver>();

    for (const AnimatorParameter& p : self.parameters) {
        if (p.name.empty() || findParameter(p.name) >= 0) {
            log::warning(who + ": parameter \"" + p.name + "\" is unnamed or declared twice; skipped");
            continue;
        }
        parameters.push_back({p.name, p.type, p.type == AnimatorParameterType::Bool && p.value});
    }
    for (const AnimatorState& s : self.states) {
        if (s.name.empty() || findState(s.name) != kNoState) {
            log::warning(who + ": state \"" + s.name + "\" is unnamed or declared twice; skipped");
            continue;
        }
        float speed = s.speed;
        if (!std::isfinite(speed) || speed < 0.0f) {
            log::warning(who + ": state \"" + s.name + "\" has speed " + std::to_string(s.speed) +
                         "; use 0 or more. It holds still");
            speed = 0.0f;
        }
        states.push_back({s.name, s.clip ? driver.clip(self.world(), s.clip.name) : nullptr, speed});
    }
    if (!states.empty()) {
        defaultState = self.defaultState.empty() ? 0 : findState(self.defaultState);
        if (defaultState == kNoState) {
            log::warning(who + ": default state \"" + self.defaultState +
                         "\" is not one of its states; starting in \"" + states.front().name + "\"");
            defaultState = 0;
        }
    }
    for (size_t i = 0; i < self.transitions.size(); ++i) {
        const AnimatorTransition& t = self.transitions[i];
        const std::string which =
            who + ": transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + ")";
        Live::Transition resolved;
        resolved.from = (t.from.empty() || t.from == "*") ? kAnyState : findState(t.from);
        resolved.to = findState(t.to);
        if (resolved.to == kNoState || (resolved.from == kNoState && t.from != "*" && !t.from.empty())) {
            log::warning(which + " names a state the animator does not have; skipped");
            continue;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            log::warning(which +
                         " has neither conditions nor an exit time, so it would fire every frame; skipped");
            continue;
        }
        for (const AnimatorCondition& c : t.conditions) {
            auto type = c.mode == AnimatorConditionMode::Trigger ? AnimatorParameterType::Trigger
                                                                 : AnimatorParameterType::Bool;
            int index = findParameter(c.parameter);
            if (index < 0) {
                parameters.push_back({c.parameter, type, false});
                index = static_cast<int>(parameters.size()) - 1;
            } else if (parameters[static_cast<size_t>(index)].type != type) {
                log::warning(which + ": parameter \"" + c.parameter +
                             "\" is used both as a bool and as a trigger");
            }
            resolved.conditions.push_back({index, c.mode});
        }
        resolved.hasExitTime = t.hasExitTime;
        resolved.exitTime = t.exitTime;
        resolved.canTransitionToSelf = t.canTransitionToSelf;
        transitions.push_back(std::move(resolved));
    }
    // Transitions from any state are tried before those of the current state.
    std::stable_partition(transitions.begin(), transitions.end(),
                          [](const Live::Transition& t) { return t.from == kAnyState; });
}

void Animator::setBool(std::string_view name, bool value) {
    Live& l = live();
    int index = l.parameterOf(*this, name, AnimatorParameterType::Bool);
    if (index >= 0) l.parameters[static_cast<size_t>(index)].value = value;
}

bool Animator::getBool(std::string_view name) const {
    Live& l = live();
    int index = l.parameterOf(*this, name, AnimatorParameterType::Bool);
    return index >= 0 && l.parameters[static_cast<size_t>(index)].value;
}

void Animator::setTrigger(std::string_view name) {
    Live& l = live();
    int index = l.parameterOf(*this, name, AnimatorParameterType::Trigger);
    if (index >= 0) l.parameters[static_cast<size_t>(index)].value = true;
}

void Animator::resetTrigger(std::string_view name) {
    Live& l = live();
    int index = l.parameterOf(*this, name, AnimatorParameterType::Trigger);
    if (index >= 0) l.parameters[static_cast<size_t>(index)].value = false;
}

void Animator::play(std::string_view stateName) {
    Live& l = live();
    int state = l.findState(stateName);
    if (state == kNoState) {
        log::warning("Animator on '" + object().path() + "' has no state named \"" + std::string(stateName) +
                     "\"; nothing played");
        return;
    }
    l.restartPending = false;
    l.enter(*this, state);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    Live& l = live();
    int state = l.restartPending ? l.defaultState : l.current;
    return state == kNoState ? none : l.states[static_cast<size_t>(state)].name;
}

float Animator::normalizedTime() const {
    Live& l = live();
    if (l.restartPending || l.current == kNoState) return 0.0f;
    return static_cast<float>(l.time / l.length(l.current));
}

void Animator::Live::enter(Animator& self, int state) {
    current = state;
    time = 0.0;
    fireStartEvents = true;
    ++entries;
    trackTargets.clear();
    const auto& clip = states[static_cast<size_t>(state)].clip;
    if (!clip) return;
    for (const AnimationTrack& track : clip->tracks) {
        Transform* target = track.path.empty() ? &self.transform() : self.transform().find(track.path);
        if (!target) {
            if (firstReport("path " + clip->name + "/" + track.path))
                log::warning("Animation " + clip->name + ": '" + self.object().path() + "' has no child \"" +
                             track.path + "\"; its track is skipped");
            trackTargets.push_back(-1);
            continue;
        }
        auto found = std::find_if(bound.begin(), bound.end(),
                                  [&](const Bound& b) { return b.target.get() == target; });
        if (found == bound.end()) {
            Bound b;
            b.target = target;
            b.restPosition = target->localPosition();
            b.restEuler = target->localEulerAngles();
            b.restScale = target->localScale();
            bound.push_back(b);
            found = bound.end() - 1;
        }
        found->groups |= groupOf(track.property);
        trackTargets.push_back(static_cast<int>(found - bound.begin()));
    }
}

void Animator::Live::applyPose(double clipTime) {
    if (bound.empty()) return;
    const auto& clip = states[static_cast<size_t>(current)].clip;
    std::vector<Pose>& poses = poseScratch;
    poses.clear();
    for (const auto& b : bound) poses.push_back({b.restPosition, b.restEuler, b.restScale});
    if (clip) {
        double local =
            clip->loop ? std::fmod(clipTime, clip->length) : std::min(clipTime, double{clip->length});
        for (size_t i = 0; i < clip->tracks.size() && i < trackTargets.size(); ++i) {
            if (trackTargets[i] < 0) continue;
            const AnimationTrack& track = clip->tracks[i];
            Pose& pose = poses[static_cast<size_t>(trackTargets[i])];
            float value = track.sample(static_cast<float>(local));
            int axis = axisOf(track.property);
            switch (groupOf(track.property)) {
                case kPosition: pose.position[axis] = value; break;
                case kRotation: pose.euler[axis] = value; break;
                case kScale: pose.scale[axis] = value; break;
            }
        }
    }
    for (size_t i = 0; i < bound.size(); ++i) {
        Transform* target = bound[i].target.get();
        if (!target) continue;
        uint8_t groups = bound[i].groups;
        if ((groups & kPosition) && (groups & kRotation)) {
            target->setLocalPositionAndRotation(poses[i].position, quatFromEuler(poses[i].euler));
        } else if (groups & kPosition) {
            target->setLocalPosition(poses[i].position);
        } else if (groups & kRotation) {
            target->setLocalEulerAngles(poses[i].euler);
        }
        if (groups & kScale) target->setLocalScale(poses[i].scale);
    }
}

void Animator::Live::sendEvent(Animator& self, const AnimationClip& clip, const AnimationEvent& event) {
    std::vector<Ref<Component>> receivers;
    for (const auto& c : self.object().components()) {
        if (c->isDestroyed()) continue;
        if (c->componentType().methods.find(event.function)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) {
        if (firstReport("event " + clip.name + "/" + event.function))
            log::error("Animation event " + event.function + " of clip " + clip.name +
                       " has no receiver on '" + self.object().path() +
                       "'; add a component with that operation");
        return;
    }
    for (Ref<Component>& receiver : receivers) {
        if (receiver) receiver->call(event.function, event.argument);
    }
}

bool Animator::Live::fireEvents(Animator& self, double from, double to, bool inclusive) {
    std::shared_ptr<const AnimationClip> clip = states[static_cast<size_t>(current)].clip;
    if (!clip || clip->events.empty()) return true;
    const uint64_t entry = entries;
    double clipLength = clip->length;
    int64_t firstLoop = clip->loop ? static_cast<int64_t>(std::floor(from / clipLength)) : 0;
    int64_t lastLoop = clip->loop ? static_cast<int64_t>(std::floor(to / clipLength)) : 0;
    lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerStep);
    for (int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : clip->events) {
            double at = event.time + static_cast<double>(loop) * clipLength;
            bool reached = inclusive ? at >= from : at > from;
            if (!reached || at > to) continue;
            sendEvent(self, *clip, event);
            if (self.isDestroyed() || !self.isActiveAndEnabled() || entries != entry) return false;
        }
    }
    return true;
}

bool Animator::Live::conditionsHold(const Transition& t) const {
    for (const auto& c : t.conditions) {
        bool value = parameters[static_cast<size_t>(c.parameter)].value;
        if (c.mode == AnimatorConditionMode::IfFalse ? value : !value) return false;
    }
    return true;
}

bool Animator::Live::exitTimeReached(const Transition& t, bool loops, double from, double to,
                                     bool inclusive) {
    if (!t.hasExitTime) return true;
    double exit = t.exitTime;
    if (!loops || exit >= 1.0) return to >= exit;
    double passes = std::floor(to - exit) - std::floor(from - exit);
    if (inclusive && std::floor(from - exit) == from - exit) passes += 1.0;
    return passes >= 1.0;
}

const Animator::Live::Transition* Animator::Live::choose(double from, double to, bool inclusive) const {
    const auto& clip = states[static_cast<size_t>(current)].clip;
    bool loops = clip && clip->loop;
    double seconds = length(current);
    for (const auto& t : transitions) {
        if (t.from != kAnyState && t.from != current) continue;
        if (t.from == kAnyState && t.to == current && !t.canTransitionToSelf) continue;
        if (!conditionsHold(t)) continue;
        if (!exitTimeReached(t, loops, from / seconds, to / seconds, inclusive)) continue;
        return &t;
    }
    return nullptr;
}

void Animator::step(float deltaTime) {
    Live& l = live();
    if (l.states.empty()) return;
    if (l.restartPending) {
        l.restartPending = false;
        l.enter(*this, l.defaultState);
    }
    double from = l.time;
    double to = from + static_cast<double>(deltaTime) * l.states[static_cast<size_t>(l.current)].speed;
    bool inclusive = std::exchange(l.fireStartEvents, false);
    l.time = to;
    if (!l.fireEvents(*this, from, to, inclusive)) return;
    l.applyPose(to);

    const Live::Transition* taken = l.choose(from, to, inclusive);
    if (!taken) return;
    for (const auto& c : taken->conditions) {
        if (c.mode == AnimatorConditionMode::Trigger)
            l.parameters[static_cast<size_t>(c.parameter)].value = false;
    }
    l.enter(*this, taken->to);
    // Entering fires the new state's start events now, not a frame later.
    l.fireStartEvents = false;
    if (!l.fireEvents(*this, 0.0, 0.0, true)) return;
    l.applyPose(0.0);
}

}  // namespace engine
