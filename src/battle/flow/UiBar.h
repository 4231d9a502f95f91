#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// A HUD bar: a filled image whose fill shows a value, and a text beside it.
class UiBar {
public:
    engine::Ref<engine::Image> imaHpBar;
    engine::Ref<engine::Text> txtValue;

    /// The fill in [0, 1]; a value that is not a number shows as empty.
    void SetFillmount(float _fator);
    void SetText(const std::string& _content);
    /// numerator / denominator as a fill, 0 whenever the denominator is 0 or below.
    static float Ratio(float numerator, float denominator);
};
