#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/RewardedVideoService.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The in-house rewarded "video": a card of game tips that counts down for a few seconds of real
/// time (the battle may be paused beneath it). Sitting through the count-down reports a finished
/// show; closing it early is a skipped one, which earns nothing. The first close of a showing asks
/// first, saying so; the count-down goes on under the question.
class HouseRewardedCard : public engine::Component {
public:
    using ShowResult = engine::RewardedVideoService::ShowResult;

    /// How long the card must be watched, in seconds of real time (whole seconds, > 0).
    int iWatchSeconds = 5;
    /// The tips shown, one per showing in turn.
    std::vector<std::string> LIST_TIPS;
    engine::Ref<engine::Text> txtTip;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<engine::Button> buClose;
    /// The question the first close opens, with its answers: go on watching, or close for nothing.
    engine::Ref<engine::GameObject> objConfirmClose;
    engine::Ref<engine::Text> txtConfirmClose;
    engine::Ref<engine::Button> buKeepWatching;
    engine::Ref<engine::Button> buCloseAnyway;
    static constexpr const char* kConfirmCloseText = "Close now and the reward is lost: it takes the whole count-down.";

    /// Shows the card; finish hears how the showing ended.
    void Present(std::function<void(ShowResult)> finish);
    bool isOpen() const { return static_cast<bool>(m_finish); }

    void SetButton(engine::Button& _bu);
    void Start() override;

private:
    engine::Sequence IeCountdown();
    void End(ShowResult result);
    void ShowConfirmClose(bool show);

    std::function<void(ShowResult)> m_finish;
    std::size_t m_nextTip = 0;
    /// This showing's close has asked already: a second close is taken at its word.
    bool m_askedToClose = false;
};
