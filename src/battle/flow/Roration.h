#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

/// Spins an object about z: a fixed turn per frame (not per second), clockwise for a positive speed.
class Roration : public engine::Component {
public:
    /// The object to turn.
    engine::Ref<engine::GameObject> m_tran;
    /// Degrees per frame.
    float fSpeed = 0.1f;

    void Update() override;

private:
    engine::Vec3 vEuler;
};
