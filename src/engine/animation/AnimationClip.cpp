/*
 * Turns seconds into clip time and clip time into keyed values: SampleTime wraps or clamps the
 * time that both Evaluate methods then look up by binary search, which needs keys sorted by time.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == CurveInterpolation::Constant || b.time <= a.time) return a.value;
    // Keys (1 s, 10) and (3 s, 20) at 1.5 s give 10 + 10 * 0.25 = 12.5.
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

const std::string& StringCurve::Evaluate(float time) const {
    static const std::string kNone;
    if (keys.empty()) return kNone;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const StringKeyframe& k) { return t < k.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

float AnimationClip::SampleTime(float seconds) const {
    if (!(length > 0.0f)) return 0.0f;
    if (!loop) return std::clamp(seconds, 0.0f, length);
    const float wrapped = std::fmod(seconds, length);
    // fmod keeps the sign of seconds: -0.5 s in a 2 s loop gives -0.5, moved to 1.5.
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

}  // namespace engine
