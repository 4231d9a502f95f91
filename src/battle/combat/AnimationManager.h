#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
}
class AnimationManager;

/// Drives a combatant's animator by name: each entry (UnitAni) maps a name such as "throw",
/// "attack" or "hit" to a bool or trigger parameter of the same name, and puts a bool back to false
/// once a non-looping clip has played through.
class AnimationManager : public engine::Component {
public:
    enum class ANI_TYLE : std::int32_t { _bool = 0, _trigger = 1 };

    /// One named animation of the list.
    struct UnitAni {
        ANI_TYLE eAniTyle = ANI_TYLE::_trigger;
        /// The parameter's name, also the entry's name.
        std::string strParameter;
        /// The clip the parameter starts.
        std::shared_ptr<const engine::AnimationClip> aniClip;
        /// The clip's length in seconds, filled in by Init.
        float fLength = 0.0f;
        /// Set by Play, cleared by Stop.
        bool bIsPlaying = false;
        AnimationManager* _AnimationManager = nullptr;

        void Init(AnimationManager& manager);
        /// Sets the parameter; a non-looping clip stops itself fLength seconds of game time later.
        void Play();
        /// A bool parameter goes back to false.
        void Stop();
        engine::Sequence IeStop(float _time);
    };

    /// From the template: the animator it drives and the named animations.
    engine::Animator* m_Animator = nullptr;
    std::vector<UnitAni> LIST_ANIMATION;

    /// The first entry with exactly this name, or nullptr (logged once per missing name).
    UnitAni* GetAnimation(std::string_view name);

    /// Enables the animator and initialises every entry in order.
    void Start() override;

private:
    std::vector<std::string> m_reportedMissing;
};
