/*
 * Plays the gifts popup and the free coin pack through a running game, from the press on an offer
 * to the reward in the player's hands. The static VideoReward::iIndex says which of the four
 * offers is open, so tests that depend on it set it before the popup is opened. A press on the
 * open offer moves the index on and closes the popup; WatchCardToTheEnd then leads to a note, and
 * PressNoteOk must come before the gift is checked. Rewards are compared with counts taken before
 * the press.
 */
#include <gtest/gtest.h>

#include "MonetizedGame.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/VideoReward.h"

using POP_UP = TheUiManager::POP_UP;
using SUPPORT = TheEnumManager::SUPPORT;

namespace {

VideoReward& Gifts() { return MonetizedGame::PopupOf<VideoReward>(POP_UP::video_reward); }

// Two signs have to agree before an offer counts as lit: its child "Note" is active and its own
// image is plain white. A false result needs just one of them to be missing.
bool IsLit(const engine::Ref<engine::Button>& offer) {
    return offer->gameObject().transform.Find("Note")->gameObject().activeSelf() &&
           offer->gameObject().GetComponent<engine::Image>()->color == engine::Color::white();
}

std::int32_t Stock(SUPPORT support) { return TheWeaponManager::Instance->GetSupport(support)->_supportData.GetCurrentValue(); }

/// Whether the object's rectangle lies inside the other's, both on their canvas.
bool LiesInside(engine::GameObject& inner, engine::GameObject& outer) {
    // Each rect() is local to its own object, so both are carried into canvas space before they
    // can be compared. Two opposite corners describe a rectangle that is not turned on the canvas.
    const auto corners = [](engine::GameObject& object) {
        const engine::RectTransform& rt = engine::RectTransform::Of(object);
        return std::pair{rt.localToCanvas().Apply(rt.rect().min()), rt.localToCanvas().Apply(rt.rect().max())};
    };
    const auto [innerMin, innerMax] = corners(inner);
    const auto [outerMin, outerMax] = corners(outer);
    // Edges that coincide count as inside.
    return innerMin.x >= outerMin.x && innerMin.y >= outerMin.y && innerMax.x <= outerMax.x && innerMax.y <= outerMax.y;
}

/// Opens the gifts popup as the menu's button does, and lets its first look run.
void OpenGifts(MonetizedGame& game) {
    game.Ui().ShowPopup(POP_UP::video_reward);
    game.host.Seconds(0.2);
}

}  // namespace

TEST(RewardedGifts, OnlyTheOpenOfferWorksAndItsGiftArrivesThroughTheNotice) {
    MonetizedGame game;
    game.StartUp();
    // Makes the first offer the open one, whatever an earlier test in the same process left in the
    // static index.
    VideoReward::iIndex = 1;
    OpenGifts(game);
    EXPECT_TRUE(IsLit(Gifts().buWacthAds1));
    EXPECT_FALSE(IsLit(Gifts().buWacthAds2));

    // The event is invoked directly, so it is left to the offer's own handler to turn the press
    // down: index, popup and card must all stay as they were.
    Gifts().buWacthAds2->onClick.Invoke();
    EXPECT_EQ(VideoReward::iIndex, 1);
    EXPECT_TRUE(game.Ui().isShowing(POP_UP::video_reward));
    EXPECT_FALSE(game.Card().isOpen());

    // Copied before the press so that the gift shows as a difference: gift_1 adds one supper_arrow
    // and one freeze and leaves more_hp alone.
    const std::int32_t arrows = Stock(SUPPORT::supper_arrow), freezes = Stock(SUPPORT::freeze), heals = Stock(SUPPORT::more_hp);
    Gifts().buWacthAds1->onClick.Invoke();
    // The index moves on at the press itself, before the video has run to its end.
    EXPECT_EQ(VideoReward::iIndex, 2);
    EXPECT_FALSE(game.Ui().isShowing(POP_UP::video_reward));
    game.WatchCardToTheEnd();
    EXPECT_EQ(Note::CurrentNote(), "gift_1");
    game.PressNoteOk();
    EXPECT_EQ(Stock(SUPPORT::supper_arrow), arrows + 1);
    EXPECT_EQ(Stock(SUPPORT::freeze), freezes + 1);
    EXPECT_EQ(Stock(SUPPORT::more_hp), heals);

    // With the index now at 2, a fresh opening dims the first offer and lights the second.
    OpenGifts(game);
    EXPECT_FALSE(IsLit(Gifts().buWacthAds1));
    EXPECT_TRUE(IsLit(Gifts().buWacthAds2));
}

TEST(RewardedGifts, EveryOfferSitsInsideThePopupWindow) {
    MonetizedGame game;
    game.StartUp();
    OpenGifts(game);
    game.host.Seconds(1.0);
    for (const auto& offer : {Gifts().buWacthAds1, Gifts().buWacthAds2, Gifts().buWacthAds3, Gifts().buWacthAds4}) {
        engine::GameObject& card = offer->gameObject();
        // The direct parent of an offer is taken as the window; the name in the message tells
        // which offer sticks out.
        EXPECT_TRUE(LiesInside(card, card.transform.parent()->gameObject())) << card.name;
    }
}

TEST(RewardedGifts, WithoutAReadyVideoEveryOfferStaysDimmedAndDoesNothing) {
    MonetizedGame game(MonetizedGame::Settings{{"rewardedVideoProvider", "none"}});
    game.StartUp();
    // Index 1 would light the first offer if a video were ready, so its dimming below comes from
    // the missing video alone.
    VideoReward::iIndex = 1;
    OpenGifts(game);
    for (const auto& offer : {Gifts().buWacthAds1, Gifts().buWacthAds2, Gifts().buWacthAds3, Gifts().buWacthAds4}) {
        EXPECT_FALSE(IsLit(offer));
        offer->onClick.Invoke();
    }
    EXPECT_EQ(VideoReward::iIndex, 1);
    EXPECT_TRUE(game.Ui().isShowing(POP_UP::video_reward));
    const std::int32_t coins = game.Player().iCoin;
    // The channel is switched on and the log emptied before Buy, so the sound counts below belong
    // to this one press.
    engine::Log::EnableChannel(TheSoundManager::kSoundChannel);
    game.host.ClearLog();
    TheDataManager::Instance->m_IapMananger.GetIapPack(TheEnumManager::IAP_PACKAGE::pack_FreeCoin)->Buy();
    game.host.Seconds(1.0);
    EXPECT_FALSE(game.Card().isOpen());
    EXPECT_EQ(game.Player().iCoin, coins);
    // The free pack only clicks: it never reaches the store and pays nothing.
    EXPECT_EQ(game.host.LogCount("play ui_click_next"), 1);
    EXPECT_EQ(game.host.LogCount("play sfx_coin"), 0);
    EXPECT_FALSE(game.host.LogContains("BuyProductID"));
    EXPECT_FALSE(game.Dialog().isOpen());
}

TEST(RewardedGifts, AfterTheFourthGiftNoOfferIsOpen) {
    MonetizedGame game;
    game.StartUp();
    VideoReward::iIndex = 4;
    OpenGifts(game);
    Gifts().buWacthAds4->onClick.Invoke();
    // Five lies past the last offer, which is why all four are dimmed when the popup opens again.
    EXPECT_EQ(VideoReward::iIndex, 5);
    game.WatchCardToTheEnd();
    EXPECT_EQ(Note::CurrentNote(), "gift_4");
    game.PressNoteOk();
    OpenGifts(game);
    for (const auto& offer : {Gifts().buWacthAds1, Gifts().buWacthAds2, Gifts().buWacthAds3, Gifts().buWacthAds4}) {
        EXPECT_FALSE(IsLit(offer));
    }
    // Puts the shared index back, so a later test in the same process does not inherit 5.
    VideoReward::iIndex = 1;
}

TEST(RewardedGifts, TheFreeCoinPackPaysItsCoinsOnceTheVideoIsWatched) {
    MonetizedGame game;
    game.StartUp();
    const std::int32_t before = game.Player().iCoin;
    TheDataManager::Instance->m_IapMananger.GetIapPack(TheEnumManager::IAP_PACKAGE::pack_FreeCoin)->Buy();
    EXPECT_EQ(game.Player().iCoin, before) << "the press itself pays nothing";
    game.WatchCardToTheEnd();
    EXPECT_EQ(Note::CurrentNote(), "free_gem");
    EXPECT_EQ(Note::Instance->txtContent->text, "You got +50 coins.");
    game.PressNoteOk();
    EXPECT_EQ(game.Player().iCoin, before + 50);
    // The saved total is compared as well as the running one, so the 50 coins must have reached
    // the save by the time the note is confirmed.
    EXPECT_EQ(game.SavedCoins(), before + 50);
}
