#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// A short rating dialogue: "Enjoying this game?" and, on yes, an offer to rate the game in the
/// store. Every showing starts from the first question.
class Rate : public engine::Component {
public:
    enum class TYLE : std::int32_t { EnjoyingThisGame = 0, WouldYouMindGivingUsSomeFeedback = 1, HowAboutARating = 2 };

    TYLE eTyle = TYLE::EnjoyingThisGame;
    engine::Ref<engine::Button> buYes;
    engine::Ref<engine::Button> buNot;
    engine::Ref<engine::Text> txtContent;

    /// Moves on from the question: to the rating offer, or takes the offer (the store page or the
    /// problem-report mail) and closes.
    void ButtonYes();
    /// Closes without opening anything.
    void ButtonNot();
    /// Shows the current stage's question and answers.
    void ShowText();

    void Start() override;
    void OnEnable() override;

private:
    void Close();
};
