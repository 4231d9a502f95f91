/*
 * Keeps its own z angle, so an update overwrites the object's whole rotation, x and y included.
 */
#include "battle/flow/Roration.h"

#include "engine/core/Time.h"

void Roration::Update() {
    vEuler.z -= fSpeed * engine::Time::unscaledFrameSteps;
    if (m_tran) m_tran->transform.SetEulerAngles({0.0f, 0.0f, vEuler.z});
}
