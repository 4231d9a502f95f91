/*
 * Plays a combatant's animations by setting animator parameters. Start must run first, because it
 * gives each entry its manager and clip length; a caller then looks an entry up by name and calls
 * Play on it. Play sets the parameter and, unless the clip loops, starts a coroutine that later
 * calls Stop.
 */
#include "battle/combat/AnimationManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

void AnimationManager::Start() {
    if (m_Animator) m_Animator->SetEnabled(true);
    for (UnitAni& entry : LIST_ANIMATION) entry.Init(*this);
}

AnimationManager::UnitAni* AnimationManager::GetAnimation(std::string_view name) {
    for (UnitAni& entry : LIST_ANIMATION) {
        if (entry.strParameter == name) return &entry;
    }
    if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), name) == m_reportedMissing.end()) {
        m_reportedMissing.emplace_back(name);
        engine::Log::Warning("ANIMATION: '" + gameObject().name + "' has no animation named '" + std::string(name) + "'");
    }
    return nullptr;
}

void AnimationManager::UnitAni::Init(AnimationManager& manager) {
    _AnimationManager = &manager;
    fLength = aniClip ? aniClip->length : 0.0f;
}

void AnimationManager::UnitAni::Play() {
    bIsPlaying = true;
    if (!_AnimationManager) return;
    // An entry without a clip counts as non-looping with length 0. The coroutine goes on using
    // this entry, so LIST_ANIMATION must not be resized while one is waiting.
    if (!aniClip || !aniClip->loop) _AnimationManager->StartCoroutine(IeStop(fLength));
    engine::Animator* animator = _AnimationManager->m_Animator;
    if (!animator) return;
    if (eAniTyle == ANI_TYLE::_trigger) {
        animator->SetTrigger(strParameter);
    } else {
        animator->SetBool(strParameter, true);
    }
}

void AnimationManager::UnitAni::Stop() {
    // A trigger has nothing to put back, so for it only the flag is cleared.
    if (eAniTyle == ANI_TYLE::_bool && _AnimationManager && _AnimationManager->m_Animator) {
        _AnimationManager->m_Animator->SetBool(strParameter, false);
    }
    bIsPlaying = false;
}

engine::Sequence AnimationManager::UnitAni::IeStop(float _time) {
    co_await engine::WaitForSeconds(_time);
    Stop();
}
