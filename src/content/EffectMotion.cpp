/*
 * Derives scale and opacity from the time since the object was last enabled, so each activation
 * replays the motion from its start. Position is the exception: Update adds drift to it frame by
 * frame, and OnEnable does not put it back.
 */
#include "content/EffectMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void EffectMotion::OnEnable() {
    // Captured on the first enable alone: a reused copy still carries the last scale Apply wrote,
    // which would compound.
    if (!m_baseKnown) {
        m_baseScale = transform().localScale();
        m_baseKnown = true;
    }
    m_elapsed = 0.0f;
    Apply(0.0f);
}

void EffectMotion::Update() {
    m_elapsed += engine::Time::deltaTime;
    transform().Translate(engine::Vec3(velocity * engine::Time::deltaTime, 0.0f));
    Apply(duration > 0.0f ? engine::Clamp(m_elapsed / duration, 0.0f, 1.0f) : 1.0f);
}

void EffectMotion::Apply(float progress) {
    const float scale = engine::Lerp(startScale, endScale, progress);
    transform().SetLocalScale(m_baseScale * scale);
    if (!fadeOut) return;
    // Progress 0.75 gives 1 - 0.25 * 2 = 0.5.
    const float alpha = progress < 0.5f ? 1.0f : 1.0f - (progress - 0.5f) * 2.0f;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
    if (auto* text = GetComponent<engine::TextMesh>()) text->color.a = alpha;
}

void AppearPop::OnEnable() {
    m_elapsed = 0.0f;
    transform().SetLocalScale({startScale, startScale, 1.0f});
}

void AppearPop::Update() {
    // The frame that passes duration still runs, clamped to land exactly on scale 1.
    if (m_elapsed >= duration) return;
    m_elapsed += realTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
    const float t = duration > 0.0f ? engine::Clamp(m_elapsed / duration, 0.0f, 1.0f) : 1.0f;
    const float scale = engine::Lerp(startScale, 1.0f, t);
    transform().SetLocalScale({scale, scale, 1.0f});
}
