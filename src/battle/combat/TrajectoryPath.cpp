/*
 * Computes a position straight from the elapsed time, with no stepping, so times can be asked for
 * in any order.
 */
#include "battle/combat/TrajectoryPath.h"

#include <cmath>

engine::Vec2 TrajectoryPath::GetTrajectoryPos(engine::Vec2 _originalPos, float _orignalAngle, float _vectoryOriginal,
                                              float _atTime) {
    // cos and sin take radians: 90 degrees becomes about 1.5708.
    const float a = _orignalAngle * 0.017453292f;
    _POS.x = _originalPos.x + std::cos(a) * _vectoryOriginal * _atTime;
    _POS.y = _originalPos.y + std::sin(a) * _vectoryOriginal * _atTime - 0.5f * _g * _atTime * _atTime;
    return _POS;
}
