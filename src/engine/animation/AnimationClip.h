#pragma once
#include <string>
#include <vector>

namespace engine {

/// The local transform values a clip can key, one float each: position in metres, Euler angles in
/// degrees (as Transform stores them), scale as a factor.
enum class AnimatedProperty { PositionX, PositionY, PositionZ, EulerX, EulerY, EulerZ, ScaleX, ScaleY, ScaleZ };
inline constexpr int kAnimatedPropertyCount = 9;

/// How a curve runs from one key to the next: a straight line, or holding the value until the next key.
enum class CurveInterpolation { Linear, Constant };

struct Keyframe {
    /// Seconds from the start of the clip.
    float time = 0.0f;
    /// In the property's unit.
    float value = 0.0f;
};

/// One property of one child transform over time. Keys are sorted by time; before the first key the
/// curve holds the first value, after the last key the last.
struct FloatCurve {
    /// The keyed transform, by slash-separated child names from the animator's object ("arm_l/hand");
    /// "" is the animator's object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    float Evaluate(float time) const;
};

struct StringKeyframe {
    /// Seconds from the start of the clip.
    float time = 0.0f;
    std::string value;
};

/// A keyed text property of one child, switched (never blended) at each key. The animation library
/// does not know what the text means: whoever owns the property registers how to read and write it
/// with the AnimatorSystem ("sprite": the asset path of the child's sprite).
struct StringCurve {
    std::string path;
    std::string property = "sprite";
    std::vector<StringKeyframe> keys;

    /// The value of the last key at or before `time`; the first key's value before it.
    const std::string& Evaluate(float time) const;
};

/// Keyframes that pose a set of child transforms and switch their keyed properties.
struct AnimationClip {
    std::string name;
    /// Seconds the clip lasts, > 0: normalised time 1 of a state stands for this.
    float length = 1.0f;
    /// A looping clip starts over at its end; any other holds its last pose.
    bool loop = false;
    std::vector<FloatCurve> curves;
    std::vector<StringCurve> stringCurves;

    /// The clip time to show `seconds` after its state began.
    float SampleTime(float seconds) const;
};

}  // namespace engine
