#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::OnAnimate() {
    // By index: a property setter may enable or disable animators while we walk.
    for (size_t i = 0; i < m_animators.size(); ++i) {
        Animator* animator = m_animators[i].get();
        if (!animator) continue;
        animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    std::erase_if(m_animators, [](const Ref<Animator>& a) { return !a; });
}

void AnimatorSystem::Add(Animator& animator) { m_animators.emplace_back(animator); }

void AnimatorSystem::Remove(Animator& animator) {
    // Only emptied here; OnAnimate compacts, so a removal during its walk skips nobody.
    for (Ref<Animator>& entry : m_animators) {
        if (entry == &animator) entry.Reset();
    }
}

void AnimatorSystem::RegisterStringProperty(std::string name, StringPropertyAccessor accessor) {
    m_stringProperties[std::move(name)] = std::move(accessor);
}

const StringPropertyAccessor* AnimatorSystem::FindStringProperty(std::string_view name) const {
    const auto it = m_stringProperties.find(name);
    return it == m_stringProperties.end() ? nullptr : &it->second;
}

}  // namespace engine
