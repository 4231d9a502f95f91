#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

/// Spins an object about z: a fixed turn per 60 Hz frame of real time, clockwise for a positive
/// speed (a faster display turns it by less each frame, so it spins as fast as at 60 Hz).
class Roration : public engine::Component {
public:
    /// The object to turn.
    engine::Ref<engine::GameObject> m_tran;
    /// Degrees per sixtieth of a second.
    float fSpeed = 0.1f;

    void Update() override;

private:
    engine::Vec3 vEuler;
};
