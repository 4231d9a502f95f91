/*
 * Runs the state machine of one animated object and writes its pose. Advance is the frame step: it
 * binds the controller's target paths to child objects when needed, adds the scaled time, lets at
 * most one transition fire, then evaluates the current state's curves and writes what differs.
 * Parameter values, targets, rest values and string slots run parallel to the controller's lists
 * and share its indices, so replacing the controller has to rebuild them. Binding records the rest
 * values and therefore runs before the first pose is written.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using State = AnimatorController::State;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "";
}

/// The component of the local position, Euler angles or scale that a property names.
float& Slot(Vec3& position, Vec3& euler, Vec3& scale, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::PositionX: return position.x;
        case AnimatedProperty::PositionY: return position.y;
        case AnimatedProperty::PositionZ: return position.z;
        case AnimatedProperty::EulerX: return euler.x;
        case AnimatedProperty::EulerY: return euler.y;
        case AnimatedProperty::EulerZ: return euler.z;
        case AnimatedProperty::ScaleX: return scale.x;
        case AnimatedProperty::ScaleY: return scale.y;
        case AnimatedProperty::ScaleZ: break;
    }
    return scale.z;
}

float Read(const Transform& transform, AnimatedProperty property) {
    Vec3 position = transform.localPosition(), euler = transform.localEulerAngles(), scale = transform.localScale();
    return Slot(position, euler, scale, property);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : m_controller(std::move(controller)) {
    ResetToDefaults();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_bound = false;
    // Rest values are kept by binding index, so those of the old controller would be taken for
    // other properties if both had the same number of bindings.
    m_restKnown.clear();
    m_strings.clear();
    ResetToDefaults();
}

void Animator::OnEnable() {
    m_system = &scene().GetService<AnimatorSystem>();
    m_system->Add(*this);
}

void Animator::OnDisable() {
    if (m_system) m_system->Remove(*this);
    // Makes the next Advance look up children and accessors again, while the rest values stay:
    // read anew, they would be those of the pose left standing.
    m_bound = false;
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    m_values.clear();
    m_state = -1;
    m_stateTime = 0.0f;
    m_poseDue = true;
    if (!m_controller) return;
    for (const AnimatorParameter& p : m_controller->parameters()) {
        // One value per parameter in the controller's order, since conditions index this list
        // directly; a trigger starts lowered whatever its default says.
        m_values.push_back({p.defaultFloat, p.type == AnimatorParameterType::Bool && p.defaultBool});
    }
    m_state = m_controller->defaultState();
}

void Animator::WarnOnce(const std::string& text) const {
    // The whole text is the key, so one name asked for as a float and as a bool is logged twice.
    if (std::find(m_warned.begin(), m_warned.end(), text) != m_warned.end()) return;
    m_warned.push_back(text);
    Log::Warning("Animator on '" + gameObject().name + "': " + text);
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    const int index = m_controller ? m_controller->FindParameter(name) : -1;
    if (index >= 0 && m_controller->parameters()[size_t(index)].type == type) return index;
    WarnOnce(std::string("no ") + TypeName(type) + " parameter '" + std::string(name) + "'");
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) m_values[size_t(i)].number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? m_values[size_t(i)].number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) m_values[size_t(i)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && m_values[size_t(i)].flag;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) m_values[size_t(i)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) m_values[size_t(i)].flag = false;
}

bool Animator::HasParameter(std::string_view name) const { return m_controller && m_controller->FindParameter(name) >= 0; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    if (!m_controller || m_state < 0) return {};
    const State& state = m_controller->states()[size_t(m_state)];
    // Time is measured in state lengths, so 1.25 s into a 0.5 s clip gives 2.5; a state without a
    // clip counts as 1 s long here but reports length 0.
    return {state.name, m_stateTime / state.length(), state.clip ? state.clip->length : 0.0f, state.loop()};
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = m_controller ? m_controller->FindState(stateName) : -1;
    if (index < 0) {
        WarnOnce("no state '" + std::string(stateName) + "' to play");
        return;
    }
    m_state = index;
    m_stateTime = std::max(0.0f, normalizedTime) * m_controller->states()[size_t(index)].length();
    // Lets the new pose appear at the next Advance even when speed is 0.
    m_poseDue = true;
}

void Animator::Advance(float seconds) {
    if (!m_controller || m_state < 0) return;
    if (!m_bound) Bind();
    const float step = std::max(0.0f, seconds) * std::max(0.0f, speed);
    if (step > 0.0f) {
        const State& state = m_controller->states()[size_t(m_state)];
        // Taken before RunTransitions, which may change m_state: both ends of the step are
        // measured in lengths of the state that was playing.
        const float length = state.length();
        const float before = m_stateTime / length;
        m_stateTime += step * state.speed;
        RunTransitions(before, m_stateTime / length);
        m_poseDue = true;
    }
    if (m_poseDue) {
        m_poseDue = false;
        ApplyPose();
    }
}

void Animator::Bind() {
    // Set even if a child is missing, so the search is not repeated each frame; a child added
    // later is found once the animator is disabled and enabled again or given a controller.
    m_bound = true;
    m_targets.clear();
    for (const std::string& path : m_controller->targets()) {
        Transform* target = path.empty() ? &transform() : transform().Find(path);
        if (!target) WarnOnce("no child '" + path + "' for the keys of its clips; they are skipped");
        // A missing child still takes a place, since bindings refer to targets by index.
        m_targets.emplace_back(target ? &target->gameObject() : nullptr);
    }
    const size_t floats = m_controller->floatBindings().size();
    if (m_restKnown.size() != floats) {
        m_rest.assign(floats, 0.0f);
        m_restKnown.assign(floats, false);
    }
    const auto& stringBindings = m_controller->stringBindings();
    m_strings.resize(stringBindings.size());
    for (size_t i = 0; i < stringBindings.size(); ++i) {
        StringSlot& slot = m_strings[i];
        slot.accessor = m_system ? m_system->FindStringProperty(stringBindings[i].property) : nullptr;
        // Forgets what was last written, so that the first pose after binding writes the text
        // again even if it is the same.
        slot.hasShown = false;
        if (!slot.accessor) WarnOnce("no accessor is registered for property '" + stringBindings[i].property + "'; its keys are skipped");
    }
    CaptureRestPose();
}

// Reads the value each keyed property falls back to. Known values are skipped, so binding again
// after a disable fills only the gaps, such as those left by children that were missing.
void Animator::CaptureRestPose() {
    const auto& floatBindings = m_controller->floatBindings();
    for (size_t i = 0; i < floatBindings.size(); ++i) {
        const GameObject* target = m_targets[size_t(floatBindings[i].target)].get();
        if (m_restKnown[i] || !target) continue;
        m_rest[i] = Read(target->transform, floatBindings[i].property);
        m_restKnown[i] = true;
    }
    const auto& stringBindings = m_controller->stringBindings();
    for (size_t i = 0; i < stringBindings.size(); ++i) {
        StringSlot& slot = m_strings[i];
        GameObject* target = m_targets[size_t(stringBindings[i].target)].get();
        if (slot.hasRest || !target || !slot.accessor || !slot.accessor->get) continue;
        slot.rest = slot.accessor->get(*target);
        slot.hasRest = true;
    }
}

// Both comparisons are strict: a value equal to the threshold satisfies neither Greater nor Less.
bool Animator::Holds(const AnimatorController::Condition& condition) const {
    const Value& value = m_values[size_t(condition.parameter)];
    switch (condition.mode) {
        case AnimatorConditionMode::If: return value.flag;
        case AnimatorConditionMode::IfNot: return !value.flag;
        case AnimatorConditionMode::Greater: return value.number > condition.threshold;
        case AnimatorConditionMode::Less: return value.number < condition.threshold;
    }
    return false;
}

bool Animator::Fires(const AnimatorController::Transition& transition, float before, float after) const {
    if (transition.hasExitTime) {
        // With exit 0.75, a looping step from 0.7 to 0.8 takes the floor from -1 to 0 and counts
        // as reached; the next step, 0.8 to 0.9, does not. In a state that does not loop, or with
        // an exit of 1 or more, the exit stays reached, so the conditions may come true later.
        const float exit = transition.exitTime;
        // A looping state offers an exit below 1 once per loop, as its time passes that fraction.
        const bool reached = m_controller->states()[size_t(m_state)].loop() && exit < 1.0f
                                 ? std::floor(after - exit) > std::floor(before - exit)
                                 : after >= exit;
        if (!reached) return false;
    }
    // An empty list holds, so a transition with only an exit time fires on time alone.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorController::Condition& c) { return Holds(c); });
}

// Tries the any-state transitions before the current state's own, each list in order, and stops at
// the first that fires, so one step never passes through two states.
void Animator::RunTransitions(float before, float after) {
    for (const auto& transition : m_controller->anyStateTransitions()) {
        // Without this, a condition that stays true would re-enter its own state at each step and
        // hold it at time 0.
        if (transition.to == m_state && !transition.canTransitionToSelf) continue;
        if (Fires(transition, before, after)) return Enter(transition);
    }
    for (const auto& transition : m_controller->states()[size_t(m_state)].transitions) {
        if (Fires(transition, before, after)) return Enter(transition);
    }
}

// Lowers just the triggers this transition tests; others stay raised for a later one. Time past
// the exit is dropped: the new state starts at 0.
void Animator::Enter(const AnimatorController::Transition& transition) {
    for (const auto& condition : transition.conditions) {
        if (m_controller->parameters()[size_t(condition.parameter)].type == AnimatorParameterType::Trigger) {
            m_values[size_t(condition.parameter)].flag = false;
        }
    }
    m_state = transition.to;
    m_stateTime = 0.0f;
}

void Animator::ApplyPose() {
    const State& state = m_controller->states()[size_t(m_state)];
    const float clipTime = state.clip ? state.clip->SampleTime(m_stateTime) : 0.0f;
    ApplyTransforms(state, clipTime);
    ApplyStrings(state, clipTime);
}

void Animator::ApplyTransforms(const State& state, float clipTime) {
    const auto& bindings = m_controller->floatBindings();
    // Bindings come grouped by target: each target is read once and written once.
    for (size_t first = 0; first < bindings.size();) {
        const int target = bindings[first].target;
        size_t end = first;
        while (end < bindings.size() && bindings[end].target == target) ++end;
        if (GameObject* object = m_targets[size_t(target)].get()) {
            Transform& t = object->transform;
            // Properties without a binding keep their present value: with only EulerZ keyed, x and
            // y go back as they were read, so other code may drive them.
            const Vec3 position0 = t.localPosition(), euler0 = t.localEulerAngles(), scale0 = t.localScale();
            Vec3 position = position0, euler = euler0, scale = scale0;
            for (size_t i = first; i < end; ++i) {
                const FloatCurve* curve = state.floatCurves[i];
                Slot(position, euler, scale, bindings[i].property) = curve ? curve->Evaluate(clipTime) : m_rest[i];
            }
            if (position != position0) t.SetLocalPosition(position);
            if (euler != euler0) t.SetLocalEulerAngles(euler);
            if (scale != scale0) t.SetLocalScale(scale);
        }
        first = end;
    }
}

void Animator::ApplyStrings(const State& state, float clipTime) {
    const auto& bindings = m_controller->stringBindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        StringSlot& slot = m_strings[i];
        GameObject* object = m_targets[size_t(bindings[i].target)].get();
        if (!slot.accessor || !slot.accessor->set || !object) continue;
        const StringCurve* curve = state.stringCurves[i];
        const std::string* value = curve ? &curve->Evaluate(clipTime) : (slot.hasRest ? &slot.rest : nullptr);
        // Compares with what this animator last wrote, not with the object, so a text set by other
        // code stays until the wanted value changes. hasShown tells an empty text from none
        // written yet.
        if (!value || (slot.hasShown && slot.shown == *value)) continue;
        slot.shown = *value;
        slot.hasShown = true;
        slot.accessor->set(*object, *value);
    }
}

}  // namespace engine
