/*
 * Compiles a controller definition into the read-only form that animators run on: names become
 * indices, and each state gets its curves laid out by binding. Create runs the steps in the order
 * they depend on: conditions look up parameters, transitions look up states, and binding needs the
 * final state list. A faulty entry is logged and either left out or given a substitute, so one bad
 * entry does not cost the rest and animators can use the stored indices unchecked.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Equal times pass, so two keys at one moment can make a jump; only a step back in time fails.
template <class Curve>
bool KeysInOrder(const Curve& curve) {
    return std::is_sorted(curve.keys.begin(), curve.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

bool ConditionFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If: return type != AnimatorParameterType::Float;
        case AnimatorConditionMode::IfNot: return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return type == AnimatorParameterType::Float;
    }
    return false;
}

}  // namespace

// Always above 0, because animators divide by it to get normalised time.
float AnimatorController::State::length() const { return clip && clip->length > 0.0f ? clip->length : 1.0f; }

std::shared_ptr<const AnimatorController> AnimatorController::Create(const AnimatorControllerDef& def) {
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    controller->m_name = def.name;
    controller->AddParameters(def);
    controller->AddStates(def);
    controller->AddTransitions(def);
    controller->BindCurves();
    return controller;
}

void AnimatorController::Fault(const std::string& what) const { Log::Error("AnimatorController '" + m_name + "': " + what); }

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name == name) return int(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == name) return int(i);
    }
    return -1;
}

void AnimatorController::AddParameters(const AnimatorControllerDef& def) {
    for (const AnimatorParameter& parameter : def.parameters) {
        if (parameter.name.empty()) {
            Fault("a parameter has no name");
        } else if (FindParameter(parameter.name) >= 0) {
            Fault("parameter '" + parameter.name + "' is declared twice; the first counts");
        } else {
            m_parameters.push_back(parameter);
        }
    }
}

void AnimatorController::AddStates(const AnimatorControllerDef& def) {
    for (const AnimatorStateDef& state : def.states) {
        // The any-state name is reserved because AddTransitions reads it as a source that stands
        // for no single state.
        if (state.name.empty() || state.name == kAnyState || FindState(state.name) >= 0) {
            Fault("state '" + state.name + "' is unnamed, reserved or declared twice; it is left out");
            continue;
        }
        float speed = state.speed;
        // The negated test refuses NaN as well as negative numbers; 0 is allowed and holds the
        // state's time still.
        if (!(speed >= 0.0f) || !std::isfinite(speed)) {
            Fault("state '" + state.name + "' has speed " + std::to_string(speed) + "; it plays at 1");
            speed = 1.0f;
        }
        if (state.clip && !(state.clip->length > 0.0f)) {
            Fault("clip '" + state.clip->name + "' of state '" + state.name + "' needs a length above 0 s; it counts as 1 s");
        }
        m_states.push_back({state.name, state.clip, speed, {}, {}, {}});
    }
    if (m_states.empty()) {
        Fault("has no states; its animators do nothing");
        m_defaultState = -1;
        return;
    }
    // An index into the states kept, not those defined: if the first is left out, 0 means the
    // second.
    m_defaultState = def.defaultState.empty() ? 0 : FindState(def.defaultState);
    if (m_defaultState < 0) {
        Fault("default state '" + def.defaultState + "' does not exist; the first state is used");
        m_defaultState = 0;
    }
}

void AnimatorController::AddTransitions(const AnimatorControllerDef& def) {
    for (const AnimatorTransitionDef& t : def.transitions) {
        const std::string label = "transition '" + t.from + "' -> '" + t.to + "'";
        const bool fromAny = t.from == kAnyState;
        const int from = fromAny ? -1 : FindState(t.from);
        const int to = FindState(t.to);
        if ((!fromAny && from < 0) || to < 0) {
            Fault(label + " names a state that does not exist; it is left out");
            continue;
        }
        // Its empty condition list would hold at once, and the transition would fire on the first
        // step.
        if (!t.hasExitTime && t.conditions.empty()) {
            Fault(label + " has neither conditions nor an exit time; it is left out");
            continue;
        }
        if (t.hasExitTime && !(t.exitTime >= 0.0f)) {
            Fault(label + " has a negative exit time; it is left out");
            continue;
        }
        Transition compiled{to, {}, t.hasExitTime, t.exitTime, t.canTransitionToSelf};
        // One bad condition drops the whole transition, since without that condition it would fire
        // more readily than defined.
        if (!CompileConditions(t, compiled.conditions)) continue;
        (fromAny ? m_anyState : m_states[size_t(from)].transitions).push_back(std::move(compiled));
    }
}

bool AnimatorController::CompileConditions(const AnimatorTransitionDef& def, std::vector<Condition>& out) const {
    for (const AnimatorCondition& c : def.conditions) {
        const int parameter = FindParameter(c.parameter);
        if (parameter < 0 || !ConditionFits(c.mode, m_parameters[size_t(parameter)].type)) {
            Fault("transition '" + def.from + "' -> '" + def.to + "' tests parameter '" + c.parameter +
                  "', which does not exist or does not fit the test; it is left out");
            return false;
        }
        out.push_back({parameter, c.mode, c.threshold});
    }
    return true;
}

// Gives a path its place in m_targets, adding it when new; animators resolve their children in
// this same order.
int AnimatorController::TargetIndex(const std::string& path) {
    const auto it = std::find(m_targets.begin(), m_targets.end(), path);
    if (it != m_targets.end()) return int(it - m_targets.begin());
    m_targets.push_back(path);
    return int(m_targets.size()) - 1;
}

template <class Binding, class Curve>
void AnimatorController::AddBindings(const AnimationClip& clip, const std::vector<Curve>& curves, std::vector<Binding>& bindings) {
    for (const Curve& curve : curves) {
        // Checked before TargetIndex, so a curve left out adds no target to look for.
        if (!KeysInOrder(curve)) {
            Fault("clip '" + clip.name + "': the keys of '" + curve.path + "' are not in time order; that curve is left out");
            continue;
        }
        const Binding binding{TargetIndex(curve.path), curve.property};
        const bool known = std::any_of(bindings.begin(), bindings.end(), [&](const Binding& b) {
            return b.target == binding.target && b.property == binding.property;
        });
        if (!known) bindings.push_back(binding);
    }
}

// Puts each curve at the index of its binding and leaves null where the state has none; if a clip
// keys one property twice, the later curve counts.
template <class Binding, class Curve>
void AnimatorController::LinkCurves(const std::vector<Curve>& curves, const std::vector<Binding>& bindings,
                                    std::vector<const Curve*>& links) const {
    links.assign(bindings.size(), nullptr);
    for (const Curve& curve : curves) {
        // Checked again, silently, because another clip may have made the same binding and the
        // unordered curve would otherwise be linked to it.
        if (!KeysInOrder(curve)) continue;
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (m_targets[size_t(bindings[i].target)] == curve.path && bindings[i].property == curve.property) links[i] = &curve;
        }
    }
}

void AnimatorController::BindCurves() {
    // One binding per (target, property) keyed anywhere, so a state that does not key it writes the
    // value the target had before any animation (its rest pose) instead of keeping another state's.
    for (const State& state : m_states) {
        if (!state.clip) continue;
        AddBindings(*state.clip, state.clip->curves, m_floatBindings);
        AddBindings(*state.clip, state.clip->stringCurves, m_stringBindings);
    }
    // Targets 0, 1, 0 become 0, 0, 1, the grouping Animator::ApplyTransforms relies on. Sorting
    // must come before linking, as links go by position; text bindings are handled one at a time
    // and need no order.
    std::stable_sort(m_floatBindings.begin(), m_floatBindings.end(),
                     [](const FloatBinding& a, const FloatBinding& b) { return a.target < b.target; });
    // Named lists rather than temporaries: a temporary in the conditional below would turn it into
    // a copy, and links would point into that copy after it was gone.
    static const std::vector<FloatCurve> kNoCurves;
    static const std::vector<StringCurve> kNoStringCurves;
    // A second pass, because a later state's clip may still add bindings and each link list must
    // cover them all.
    for (State& state : m_states) {
        LinkCurves(state.clip ? state.clip->curves : kNoCurves, m_floatBindings, state.floatCurves);
        LinkCurves(state.clip ? state.clip->stringCurves : kNoStringCurves, m_stringBindings, state.stringCurves);
    }
}

}  // namespace engine
