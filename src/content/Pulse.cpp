/*
 * Scales the object each frame by a sine wave around its first-enabled size.
 */
#include "content/Pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Pulse::OnEnable() {
    // Captured once: re-enabling mid-swell would otherwise take the swollen scale as the base.
    if (!m_baseKnown) {
        m_baseScale = transform().localScale();
        m_baseKnown = true;
    }
    m_elapsed = 0.0f;
}

void Pulse::Update() {
    if (period <= 0.0f) return;
    m_elapsed = std::fmod(m_elapsed + engine::Time::deltaTime, period);
    const float swell = 1.0f + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * m_elapsed / period);
    transform().SetLocalScale(m_baseScale * swell);
}
