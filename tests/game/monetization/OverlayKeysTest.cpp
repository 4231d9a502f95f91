#include <gtest/gtest.h>

#include <vector>

#include "MonetizedGame.h"
#include "engine/ui/FocusNavigator.h"
#include "monetization/TheAdsManager.h"

using IAP = TheEnumManager::IAP_PACKAGE;

namespace {

std::vector<engine::Button*> Reachable(MonetizedGame& game) {
    return game.host.scene().GetService<engine::FocusNavigator>().Reachable();
}

}  // namespace

// The store's question and the rewarded card stand over every popup: a keyboard player must be
// able to answer the one and close the other, and reach nothing behind them.
TEST(OverlayKeys, TheStoreQuestionAndTheRewardedCardHoldTheKeys) {
    MonetizedGame game;
    game.host.scene().LoadScene("Menu");
    game.StartUp();
    game.Ui().HideAll();
    game.Ui().ShowPopup(TheUiManager::POP_UP::shop);
    game.host.Seconds(0.5);
    TheDataManager::Instance->m_IapMananger.GetIapPack(IAP::pack_1)->Buy();
    game.host.Seconds(0.5);
    ASSERT_TRUE(game.Dialog().isOpen());
    const std::vector<engine::Button*> question = Reachable(game);
    EXPECT_EQ(question, (std::vector<engine::Button*>{game.Dialog().buCancel.get(), game.Dialog().buBuy.get()}))
        << question.size() << " buttons reachable";
    game.Dialog().buCancel->onClick.Invoke();
    game.host.Frames(1);

    TheAdsManager::Instance->WatchRewardedVideo(TheAdsManager::REWARED_VIDEO::free_gem);
    game.host.Seconds(1.0);
    ASSERT_TRUE(game.Card().isOpen());
    EXPECT_EQ(Reachable(game), std::vector<engine::Button*>{game.Card().buClose.get()});
    game.Card().buClose->onClick.Invoke();
    game.host.Frames(1);
    EXPECT_EQ(Reachable(game), (std::vector<engine::Button*>{game.Card().buKeepWatching.get(), game.Card().buCloseAnyway.get()}));
}
