#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

/// A value the game sets on an Animator. A trigger stays set until a transition that tests it fires.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

/// If / IfNot test a bool (If also a trigger); Greater / Less compare a float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

/// A move from one state to another, instant. It fires when all its conditions hold and, with an exit
/// time, once the state's normalised time has reached exitTime: every loop at that fraction for a
/// looping state and exitTime below 1, from then on otherwise. Without an exit time it needs at least
/// one condition. The first transition (any-state ones first, then in this order) that fires wins,
/// one per frame.
struct AnimatorTransitionDef {
    /// The state it leaves, or AnimatorController::kAnyState.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// In normalised time of the state left (1: the end of its clip).
    float exitTime = 1.0f;
    /// For any-state transitions: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorStateDef {
    std::string name;
    /// May be empty: the state then keys nothing and lasts 1 s of normalised time.
    std::shared_ptr<const AnimationClip> clip;
    /// Playback rate of this state, >= 0, multiplied with the animator's speed.
    float speed = 1.0f;
};

/// Everything an animator state machine is made of; AnimatorController::Create checks and compiles it.
struct AnimatorControllerDef {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    /// The state an animator starts in and returns to when deactivated; empty: the first state.
    std::string defaultState;
    std::vector<AnimatorTransitionDef> transitions;
};

/// A checked, shareable state machine: names are resolved to indexes, and every (child, property)
/// that any clip keys becomes one binding, so that each state knows which of its curves drives it.
/// Many animators share one controller.
class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "Any State";

    /// Builds the controller. Faults in the definition (unknown names, a condition of the wrong
    /// type, keys out of order, ...) are logged with the controller's name and the faulty part is
    /// left out; the rest works.
    static std::shared_ptr<const AnimatorController> Create(const AnimatorControllerDef& def);

    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };
    /// One transform property of one target (an index into targets()) that some clip keys.
    struct FloatBinding {
        int target;
        AnimatedProperty property;
    };
    struct StringBinding {
        int target;
        std::string property;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
        std::vector<Transition> transitions;
        /// Per float binding, the curve of this state's clip that keys it, or nullptr.
        std::vector<const FloatCurve*> floatCurves;
        std::vector<const StringCurve*> stringCurves;

        /// Clip seconds that normalised time 1 stands for (1 for a state without a clip).
        float length() const;
        bool loop() const { return clip && clip->loop; }
    };

    const std::string& name() const { return m_name; }
    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    /// Index of the parameter, or -1.
    int FindParameter(std::string_view name) const;
    const std::vector<State>& states() const { return m_states; }
    int FindState(std::string_view name) const;
    int defaultState() const { return m_defaultState; }
    const std::vector<Transition>& anyStateTransitions() const { return m_anyState; }
    /// Child paths the clips key, relative to the animator's object.
    const std::vector<std::string>& targets() const { return m_targets; }
    /// Sorted by target, so each target's properties lie together.
    const std::vector<FloatBinding>& floatBindings() const { return m_floatBindings; }
    const std::vector<StringBinding>& stringBindings() const { return m_stringBindings; }

private:
    AnimatorController() = default;
    void AddParameters(const AnimatorControllerDef& def);
    void AddStates(const AnimatorControllerDef& def);
    void AddTransitions(const AnimatorControllerDef& def);
    bool CompileConditions(const AnimatorTransitionDef& def, std::vector<Condition>& out) const;
    void BindCurves();
    template <class Binding, class Curve>
    void AddBindings(const AnimationClip& clip, const std::vector<Curve>& curves, std::vector<Binding>& bindings);
    template <class Binding, class Curve>
    void LinkCurves(const std::vector<Curve>& curves, const std::vector<Binding>& bindings, std::vector<const Curve*>& links) const;
    int TargetIndex(const std::string& path);
    void Fault(const std::string& what) const;

    std::string m_name;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<State> m_states;
    int m_defaultState = 0;
    std::vector<Transition> m_anyState;
    std::vector<std::string> m_targets;
    std::vector<FloatBinding> m_floatBindings;
    std::vector<StringBinding> m_stringBindings;
};

}  // namespace engine
