/*
 * Writes a fill and a text into a bar's widgets, skipping a widget that is not set.
 */
#include "battle/flow/UiBar.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UiBar::SetFillmount(float _fator) {
    if (imaHpBar) imaHpBar->SetFillAmount(std::isnan(_fator) ? 0.0f : _fator);
}

void UiBar::SetText(const std::string& _content) {
    if (txtValue) txtValue->text = _content;
}

// A denominator that is not a number also fails the comparison and gives 0.
float UiBar::Ratio(float numerator, float denominator) { return denominator > 0.0f ? numerator / denominator : 0.0f; }
