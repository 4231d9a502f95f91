#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorSystem;
struct StringPropertyAccessor;

/// Normal: the animator runs on scaled game time. UnscaledTime: on real time, for menus and popups
/// that move while the game is paused.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// The current state of an Animator.
struct AnimatorStateInfo {
    /// "" without a controller.
    std::string_view name;
    /// 0 on entering the state, 1 after one clip length; it keeps growing (2.5: halfway through the
    /// third loop, or a finished clip held for 1.5 lengths more).
    float normalizedTime = 0.0f;
    /// Clip length in seconds.
    float length = 0.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Plays a shared AnimatorController on this object: keeps its parameter values, moves between states
/// by their transitions, and poses the keyed child transforms (local position, Euler angles, scale)
/// and keyed text properties (see StringPropertyAccessor) every frame. Properties that some state
/// keys but the current one does not go back to the value they had before any animation. A value
/// that does not change is not written again, so still poses cost the transforms nothing.
/// Disabling it, or deactivating its object, resets it to the default state with default parameter
/// values, so that it starts over when it comes back; the pose stays as it was until then.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    /// Starts the new controller from its default state with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    /// Playback rate, >= 0: 1 normal, 0 freezes the pose (time stands still and no transition fires
    /// until it runs again; parameters and triggers set meanwhile wait).
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Parameter access by name. A name the controller lacks, or of another type, is logged once per
    /// animator and name, and changes nothing (reads give 0 / false).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets the trigger until a transition that tests it fires.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    /// Jumps to the named state at a normalised time (an unknown name is logged and ignored).
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    /// Advances by `seconds` (before `speed`): time, then at most one transition, then the pose.
    /// The AnimatorSystem calls it once per frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float number = 0.0f;
        bool flag = false;
    };
    struct StringSlot {
        const StringPropertyAccessor* accessor = nullptr;
        std::string rest;
        bool hasRest = false;
        std::string shown;
        bool hasShown = false;
    };

    void ResetToDefaults();
    /// The parameter's index if it exists with that type; else logs once and gives -1.
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(const std::string& text) const;
    void Bind();
    void CaptureRestPose();
    bool Holds(const AnimatorController::Condition& condition) const;
    bool Fires(const AnimatorController::Transition& transition, float before, float after) const;
    void RunTransitions(float before, float after);
    void Enter(const AnimatorController::Transition& transition);
    void ApplyPose();
    void ApplyTransforms(const AnimatorController::State& state, float clipTime);
    void ApplyStrings(const AnimatorController::State& state, float clipTime);

    std::shared_ptr<const AnimatorController> m_controller;
    int m_state = -1;
    /// Seconds of clip time played in the current state (already multiplied by the speeds).
    float m_stateTime = 0.0f;
    std::vector<Value> m_values;
    std::vector<Ref<GameObject>> m_targets;
    std::vector<float> m_rest;
    std::vector<bool> m_restKnown;
    std::vector<StringSlot> m_strings;
    bool m_bound = false;
    bool m_poseDue = true;
    AnimatorSystem* m_system = nullptr;
    mutable std::vector<std::string> m_warned;
};

}  // namespace engine
