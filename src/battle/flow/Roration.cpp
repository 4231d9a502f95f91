#include "battle/flow/Roration.h"

void Roration::Update() {
    vEuler.z -= fSpeed;
    if (m_tran) m_tran->transform.SetEulerAngles({0.0f, 0.0f, vEuler.z});
}
