#pragma once
#include <cstdint>

#include "engine/core/Component.h"

/// Ends an object a fixed time after each activation: deactivates it (a pooled copy goes back to
/// its pool) or destroys it. The wait runs on game time, so a paused battle holds it.
class TimeLife : public engine::Component {
public:
    enum class ACTIVE : std::int32_t { DESTROY = 0, ACTIVE = 1 };

    ACTIVE eActive = ACTIVE::ACTIVE;
    /// Lifetime in seconds, read once when the component is created.
    float fTimelife = 1.0f;
    /// Scales the wait by the time scale of the creation moment, so that it lasts fTimelife real
    /// seconds while the time scale stays what it was then.
    bool bUnscaleTime = false;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Sequence IeLife();

    float _wait = 0.0f;
    float _waitScale = 0.0f;
};
