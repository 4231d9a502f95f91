#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The victory popup: books the won level (next level, coins from the score, best score, save) the
/// moment it opens, then counts the best score and the coins up before its buttons unlock. Its
/// waits count real time, since the battle is paused while it shows.
class Victory : public engine::Component {
public:
    engine::Ref<engine::Button> buContinue;
    /// Doubles the coin gift for a rewarded video; shown once the count is done and a video is ready.
    engine::Ref<engine::Button> buWatchAds;
    engine::Ref<engine::Button> buMenu;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBest;
    engine::Ref<engine::Text> txtCoinGift;
    engine::Ref<engine::GameObject> m_animatorPopup;
    engine::Ref<engine::GameObject> objRay;
    engine::Ref<engine::GameObject> objHighscoreIcon;

    void SetButton(engine::Button& _bu);
    /// Collects the coins a second time (a coin-doubling reward), and saves them at once.
    void HandleX2Giftcoin();

    /// Takes the coin-doubling offer away for this showing (a replayed victory books nothing).
    void OfferNoDoubling();

    bool canClickButton() const { return bCanClickButton; }
    std::int32_t coinGift() const { return iCoinGift; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence IeAnimation();
    void SetButtonsLook(const engine::Color& image, const engine::Color& label);

    std::int32_t iCoinGift = 0;
    bool bNewHighscore = false;
    std::int32_t iOldHighscore = 0;
    std::int32_t iNewHighscore = 0;
    bool bCanClickButton = false;
    bool bOfferDoubling = true;
    engine::Color m_ColorButtonText = engine::Color::white();
};
