#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

namespace detail {
class AnimatorDriver;
}

// What a transition asks of one parameter: a bool that is true, a bool that is false, or a
// trigger that has been set (and is then used up).
enum class AnimatorConditionMode { IfTrue, IfFalse, Trigger };
// Scene data spells the modes "true", "false" and "trigger".
std::span<const EnumName> enumNames(AnimatorConditionMode);

// The two kinds of parameter scene data may declare: "bool" and "trigger".
enum class AnimatorParameterType { Bool, Trigger };
std::span<const EnumName> enumNames(AnimatorParameterType);

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IfTrue;
    void reflect(Reflector& r);
};

// A parameter with its starting value; parameters named only by conditions need no declaration.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool value = false;
    void reflect(Reflector& r);
};

// One state of the controller: the clip it plays (content/animations/<clip>.json) and how fast.
struct AnimatorState {
    std::string name;
    AnimationRef clip;
    // Clip seconds per second of game time; 0 holds the clip where it is.
    float speed = 1.0f;
    void reflect(Reflector& r);
};

// A switch from one state ("from", or "*" / "" for any state) to another, taken when every
// condition holds and, with an exit time, once the state has played that far (normalized clip
// time: 1 is the clip's end). Switches are instant; `duration` is kept for scene data only.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    // For transitions from any state: whether they may restart the state they lead to.
    bool canTransitionToSelf = true;
    void reflect(Reflector& r);
};

// Plays keyframed clips on its object and its children through a small state machine driven by
// bool and trigger parameters, and calls the clips' events as operations by name on the
// components of its object. It moves on at frame step 6, after sequences and delayed calls, on
// game time; switching its object on starts it again in the default state.
class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // The state it starts in; the first state when empty.
    std::string defaultState;
    // Tried in order, those from any state first; at most one is taken per frame.
    std::vector<AnimatorTransition> transitions;

    Animator();
    ~Animator() override;

    void reflect(Reflector& r) override;
    static void methods(Methods<Animator> m);

    void onCreate() override;
    void onEnable() override;

    // Sets or reads a bool parameter.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Sets a trigger; it stays set until a transition uses it or resetTrigger clears it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Restarts the named state from its beginning now; its events at time 0 fire this frame.
    void play(std::string_view stateName);

    // The name of the state playing now ("" when the controller has no states).
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // How far the current state has played: 0 at its start, 1 at its clip's end, above 1 after
    // loops (or while a clip that does not loop holds its end).
    float normalizedTime() const;

private:
    friend class detail::AnimatorDriver;
    struct Live;

    void setTriggerByName(std::string name) { setTrigger(name); }
    void playByName(std::string name) { play(name); }
    Live& live() const;
    void step(float deltaTime);

    std::unique_ptr<Live> live_;
};

}  // namespace engine
