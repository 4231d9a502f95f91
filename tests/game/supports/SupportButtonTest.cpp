/*
 * Checks the row of support buttons in a battle: what each one offers, when it is ready, what a
 * use costs, and how cover, stock text, log and save file follow. The tests build a CombatStage,
 * or a ReadyStage with the first cool-down already over, then reach a button through its index in
 * TheSupportManager. Uses are triggered by Activate on the row, by Active on the entry, or by a
 * scripted tap on the screen. Time passes only when a test runs frames, so readiness can be
 * checked to the exact frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "../GameTestSupport.h"
#include "../combatants/CombatStage.h"
#include "battle/combat/EnemyArcher.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "battle/flow/TheSupportManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"

using SUPPORT = TheEnumManager::SUPPORT;
using Entry = TheSupportManager::UnitSupport;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kArcher = "Prefabs/Characters/EnemyArcher_1";

// Instance is used unchecked, so a stage has to exist before this is called.
TheSupportManager& Supports() { return *TheSupportManager::Instance; }

/// The row's index of the support (the row offers each kind once).
std::size_t IndexOf(SUPPORT support) {
    for (std::size_t k = 0; k < Supports().Count(); ++k) {
        if (Supports().LIST_SUPPORT[k].eSupport == support) return k;
    }
    // A missing support marks the test as failed but still returns 0, so the caller goes on with
    // the first button instead of reading past the row.
    ADD_FAILURE() << "no button for " << TheEnumManager::ToName(support);
    return 0;
}

// The reference points into the manager's list and is good only as long as the stage that owns the
// row.
Entry& EntryOf(SUPPORT support) { return Supports().LIST_SUPPORT[IndexOf(support)]; }

// Read from the support's record, so the tests follow a change of the game's data. The record must
// exist, since the result of GetSupport is used unchecked.
float DurationOf(SUPPORT support) { return TheWeaponManager::Instance->GetSupport(support)->_supportData.fProccessTime; }

/// The stock of the support in the save file on disk; none if the file does not read back.
std::optional<std::int32_t> SavedStock(const CombatStage& stage, SUPPORT support) {
    // An unreadable file and a record without the support both give an empty optional. That does
    // not equal 0, so a check for a saved 0 cannot pass because the save is absent.
    const auto record = ReadSavedRecord(stage.game.host.dataDir() + "/PlayerData.xml");
    const auto* entry = record ? record->GetSupport(support) : nullptr;
    return entry ? std::optional(entry->iValue) : std::nullopt;
}

/// The middle of a button on the screen, in pixels, as a player's finger finds it.
engine::Vec2 ScreenCentre(const engine::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    const auto* canvas = button.gameObject().GetComponentInParent<engine::Canvas>();
    const engine::UiRect r = rect->rect();
    // Half the width and height are added to the rect's corner before the two conversions: a
    // corner at 10, 20 with size 60 by 40 gives 40, 40 in the button's own space.
    return canvas->CanvasToScreen(rect->localToCanvas().Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
}

/// A stage whose every button has finished its first cool-down, the player wounded so that the
/// heal is wanted.
struct ReadyStage : CombatStage {
    explicit ReadyStage(const Options& options = {}) : CombatStage(options) {
        // Without this the heal would stay unready at full hit points, even after its cool-down.
        player().SetCURRENT_HP(player().ORIGINAL_HP() / 2);
        Seconds(TheSupportManager::kFirstCoolDownSeconds);
    }
};

}  // namespace

TEST(SupportButtons, TheRowOffersEachSupportWithItsStockAndAnIcon) {
    CombatStage stage;
    ASSERT_NE(TheSupportManager::Instance, nullptr);
    const SUPPORT order[] = {SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield};
    ASSERT_EQ(Supports().Count(), std::size(order));
    for (std::size_t k = 0; k < Supports().Count(); ++k) {
        const Entry& entry = Supports().LIST_SUPPORT[k];
        EXPECT_EQ(entry.eSupport, order[k]);
        EXPECT_EQ(entry.iValue, 2) << "a new player's stock";
        EXPECT_EQ(entry.txtValue->text, "2");
        EXPECT_EQ(Supports().ButtonOf(k), entry.buActive.get());
        EXPECT_NE(entry.buActive->gameObject().transform.Find("Icon"), nullptr);
    }
    // Index 4 is one past the last of the four supports: asking for it gives null and not ready,
    // with no read outside the list.
    EXPECT_EQ(Supports().ButtonOf(4), nullptr);
    EXPECT_FALSE(Supports().IsReady(4));
}

TEST(SupportButtons, EveryButtonStartsCoveredAndIsReadyFiveSecondsIn) {
    // With the walk-in left out, the cool-down can be caught near its start: the check below
    // allows less than three frames to have gone.
    CombatStage stage(CombatStage::Options{.walkIn = false});
    // One lost hit point is enough to make the heal wanted, so that all four buttons depend on the
    // cool-down alone.
    stage.player().SetCURRENT_HP(stage.player().ORIGINAL_HP() - 1);
    const float left = Supports().LIST_SUPPORT[0].fCountTime;
    EXPECT_GT(left, TheSupportManager::kFirstCoolDownSeconds - 3 * kFrame);
    for (const Entry& entry : Supports().LIST_SUPPORT) {
        EXPECT_EQ(entry.fTimeDelay, TheSupportManager::kFirstCoolDownSeconds);
        EXPECT_FLOAT_EQ(entry.fCountTime, left) << "every button started together";
        EXPECT_NEAR(entry.imaBlack->fillAmount(), left / entry.fTimeDelay, 1e-6);
    }
    // Stops one frame before the end. All buttons must still refuse here and be ready after the
    // single frame run below, which pins the moment of readiness to one frame.
    stage.Seconds(left - kFrame);
    for (std::size_t k = 0; k < Supports().Count(); ++k) EXPECT_FALSE(Supports().IsReady(k)) << k;
    stage.game.host.ClearLog();
    Supports().Activate(0);
    EXPECT_TRUE(stage.game.host.LogContains("Ohh.."));
    EXPECT_EQ(Supports().LIST_SUPPORT[0].iValue, 2);

    stage.Frames(1);
    for (std::size_t k = 0; k < Supports().Count(); ++k) {
        EXPECT_TRUE(Supports().IsReady(k)) << k;
        EXPECT_EQ(Supports().LIST_SUPPORT[k].imaBlack->fillAmount(), 0.0f);
    }
}

TEST(SupportButtons, ReadinessFollowsLifeFreezeStockCoolDownAndWounds) {
    struct Case {
        const char* what;
        SUPPORT support;
        // Runs after the loop has put player and entry into a ready state, so it only has to bring
        // in the one thing its case is about.
        std::function<void(Character&, Entry&)> arrange;
        bool ready;
    };
    const auto wounded = [](Character& p, Entry&) { p.SetCURRENT_HP(p.ORIGINAL_HP() - 1); };
    const auto frozen = [](Character& p, Entry&) { p.IsFreezeActived = true; };
    // A frozen player blocks every support except freeze. The frozen heal case wounds the player
    // as well, because at full hit points the heal would be refused anyway and the freeze would
    // prove nothing.
    const Case cases[] = {
        {"stock 1, nothing in the way", SUPPORT::supper_arrow, [](Character&, Entry& e) { e.iValue = 1; }, true},
        {"stock 0", SUPPORT::supper_arrow, [](Character&, Entry& e) { e.iValue = 0; }, false},
        {"player dead", SUPPORT::shield, [](Character& p, Entry&) { p.SetCURRENT_HP(0); }, false},
        {"player dead, freeze", SUPPORT::freeze, [](Character& p, Entry&) { p.SetCURRENT_HP(0); }, false},
        {"cool-down running", SUPPORT::freeze, [](Character&, Entry& e) { e.fCountTime = 0.5f; }, false},
        {"player frozen, super arrow", SUPPORT::supper_arrow, frozen, false},
        {"player frozen, shield", SUPPORT::shield, frozen, false},
        {"player frozen, more hp", SUPPORT::more_hp, [&](Character& p, Entry& e) { wounded(p, e), frozen(p, e); }, false},
        {"player frozen, freeze", SUPPORT::freeze, frozen, true},
        {"more hp at full hit points", SUPPORT::more_hp, [](Character& p, Entry&) { p.SetCURRENT_HP(p.ORIGINAL_HP()); }, false},
        {"more hp one point short", SUPPORT::more_hp, wounded, true},
        {"more hp at one point", SUPPORT::more_hp, [](Character& p, Entry&) { p.SetCURRENT_HP(1); }, true},
    };
    ReadyStage stage;
    Character& player = stage.player();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry& entry = EntryOf(c.support);
        // All cases share one stage, so whatever the case before left behind is undone here: lost
        // life, freeze, spent stock and the cool-down its use began. No frame runs inside the
        // loop, so the game does not react to a hit point count of 0 in between.
        player.SetCURRENT_HP(player.ORIGINAL_HP() / 2);
        player.IsFreezeActived = false;
        entry.iValue = 2;
        entry.fCountTime = 0.0f;
        c.arrange(player, entry);
        // Read after arrange, which may have changed the stock: 1 must become 0 on use, while a
        // refused 0 stays 0.
        const std::int32_t stock = entry.iValue;
        EXPECT_EQ(Supports().IsReady(IndexOf(c.support)), c.ready);

        stage.game.host.ClearLog();
        Supports().Activate(IndexOf(c.support));
        // A refusal during play is answered with this line in the log and a use with the other, so
        // each case must produce exactly one of the two.
        EXPECT_EQ(stage.game.host.LogContains("Ohh.."), !c.ready);
        EXPECT_EQ(stage.game.host.LogContains("POST SUPPORT: "), c.ready);
        EXPECT_EQ(stage.game.host.LogCount("SERIALZER: SAVE DONE!!!!"), c.ready ? 1 : 0) << "one save per use";
        EXPECT_EQ(entry.iValue, c.ready ? stock - 1 : stock);
    }
}

TEST(SupportButtons, PressesOutsidePlayAreIgnoredWithoutAWord) {
    const std::function<void()> interruptions[] = {
        [] { MainCode_Gameplay::Instance->GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::victory); },
        [] { MainCode_Gameplay::Instance->GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::gameover); },
        [] { TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::pause); },
    };
    for (const auto& interrupt : interruptions) {
        // Each interruption gets a stage of its own, since nothing here takes the game back into
        // play.
        ReadyStage stage;
        interrupt();
        stage.Frames(1);
        // Cleared after the frame in which the interruption takes hold, so the searches below see
        // only what the presses cause.
        stage.game.host.ClearLog();
        engine::ScriptedPointer finger(stage.scene());
        for (std::size_t k = 0; k < Supports().Count(); ++k) {
            // Both ways in are tried, the direct call and a tap on the screen, because either
            // could get past the check alone. During play a refusal would log Ohh.., here even
            // that must be missing.
            Supports().Activate(k);
            finger.Tap(ScreenCentre(*Supports().ButtonOf(k)));
            stage.Frames(1);
        }
        EXPECT_FALSE(stage.game.host.LogContains("Ohh.."));
        EXPECT_FALSE(stage.game.host.LogContains("POST SUPPORT: "));
        for (const Entry& entry : Supports().LIST_SUPPORT) EXPECT_EQ(entry.iValue, 2);
    }
}

TEST(SupportButtons, TappingTheLastOneUsesItSavesZeroAndCoversTheButton) {
    // The stock is set in the player record through the before hook, so the row shows 1 from the
    // start and a single tap empties it.
    ReadyStage stage(CombatStage::Options{.before = [](ThePlayerData& record) { record.SetSupport(SUPPORT::shield, 1); }});
    Entry& entry = EntryOf(SUPPORT::shield);
    ASSERT_EQ(entry.iValue, 1);
    ASSERT_TRUE(entry.IsReady());
    engine::ScriptedPointer finger(stage.scene());
    finger.Tap(ScreenCentre(*entry.buActive));
    // The tap takes effect in the frame that follows, so a frame must run before the results are
    // read.
    stage.Frames(1);

    EXPECT_TRUE(stage.player().IsShieldSuppportActived);
    EXPECT_TRUE(stage.game.host.LogContains("POST SUPPORT: shield"));
    EXPECT_EQ(entry.iValue, 0);
    EXPECT_EQ(entry.txtValue->text, "+");
    EXPECT_EQ(entry.imaBlack->fillAmount(), 1.0f);
    EXPECT_EQ(SavedStock(stage, SUPPORT::shield), 0);
    EXPECT_EQ(SavedStock(stage, SUPPORT::freeze), 2) << "the others keep theirs";
    EXPECT_FALSE(stage.game.host.LogContains("Ohh.."));

    // Waits a second longer than the effect lasts. The cool-down is over by then, so a full cover
    // can only come from the empty stock.
    stage.Seconds(DurationOf(SUPPORT::shield) + 1.0);
    EXPECT_EQ(entry.imaBlack->fillAmount(), 1.0f) << "an exhausted button stays covered";
    stage.game.host.ClearLog();
    finger.Tap(ScreenCentre(*entry.buActive));
    stage.Frames(1);
    EXPECT_TRUE(stage.game.host.LogContains("Ohh.."));
    EXPECT_EQ(SavedStock(stage, SUPPORT::shield), 0);
}

TEST(SupportButtons, AButtonIsReadyAgainExactlyWhenItsEffectEnds) {
    // The freeze shows on an enemy, the others on the player.
    struct Case {
        SUPPORT support;
        // The enemy is null for supports that show on the player, so only the freeze case may use
        // it.
        std::function<bool(Character&, CharacterBase*)> effectOn;
    };
    const Case cases[] = {
        {SUPPORT::supper_arrow, [](Character& p, CharacterBase*) { return p.eStatusSpecical == Character::STATUS_SPECICAL::_5arrows; }},
        {SUPPORT::shield, [](Character& p, CharacterBase*) { return p.IsShieldSuppportActived; }},
        {SUPPORT::freeze, [](Character&, CharacterBase* enemy) { return enemy->IsFreezeActived; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TheEnumManager::ToName(c.support));
        ReadyStage stage;
        CharacterBase* enemy = c.support == SUPPORT::freeze ? &stage.Spawn<EnemyArcher>(kArcher) : nullptr;
        Entry& entry = EntryOf(c.support);
        ASSERT_TRUE(entry.IsReady());
        // The stock goes from 2 to 1 here. One must remain, or the button would stay unready after
        // the effect and the comparison below would fail.
        entry.Active();
        ASSERT_TRUE(c.effectOn(stage.player(), enemy));
        EXPECT_EQ(entry.fTimeDelay, DurationOf(c.support));
        // The duration rounded up to whole frames, plus half a second: 2.5 seconds give 150 + 30 =
        // 180 frames, enough to see both sides of the end.
        const int frames = int(std::ceil(DurationOf(c.support) * 60.0f)) + 30;
        int readyFrames = 0;
        for (int i = 0; i < frames; ++i) {
            stage.Frames(1);
            const bool on = c.effectOn(stage.player(), enemy);
            // Compared on every frame, so neither the effect nor the cool-down may end even one
            // frame before the other.
            ASSERT_EQ(entry.IsReady(), !on) << "frame " << i;
            readyFrames += !on;
        }
        // Guards the loop itself: if the effect never ended and the button never became ready, the
        // two would agree all the way through.
        EXPECT_GT(readyFrames, 0);
    }
}

TEST(SupportButtons, ACoolDownOfNoLengthLeavesTheCoverEmptyNeverNaN) {
    for (const float duration : {0.0f, -2.0f}) {
        SCOPED_TRACE(duration);
        ReadyStage stage;
        // Changed only after the stage is ready, so the first cool-down has its usual length and
        // this duration applies from the next use.
        TheWeaponManager::Instance->GetSupport(SUPPORT::freeze)->_supportData.fProccessTime = duration;
        Entry& entry = EntryOf(SUPPORT::freeze);
        entry.Active();
        stage.Frames(1);
        // The use still counts and costs one of the two in stock, even though its cool-down has no
        // length.
        EXPECT_EQ(entry.iValue, 1);
        // Dividing 0 by 0 would give NaN, which equals nothing, so this comparison would catch it.
        EXPECT_EQ(entry.imaBlack->fillAmount(), 0.0f);
        EXPECT_TRUE(entry.IsReady());
    }
}

TEST(SupportButtons, AMissingSupportRecordLeavesItsButtonSpentAndIsNamedOnce) {
    // The record is removed in the before hook, ahead of the checks on the row, which has to keep
    // a button for freeze all the same. It looks like one with no stock left: a plus sign and a
    // full cover, but no icon.
    ReadyStage stage(CombatStage::Options{.before = [](ThePlayerData&) {
        auto& supports = TheWeaponManager::Instance->LIST_SUPPORT;
        std::erase_if(supports, [](const TheWeaponManager::Support& s) { return s._supportData.eSupport == SUPPORT::freeze; });
    }});
    Entry& missing = EntryOf(SUPPORT::freeze);
    EXPECT_EQ(missing.iValue, 0);
    EXPECT_EQ(missing.txtValue->text, "+");
    EXPECT_EQ(missing.imaBlack->fillAmount(), 1.0f);
    EXPECT_EQ(missing.buActive->gameObject().transform.Find("Icon"), nullptr);
    // Repeated uses must not repeat the message: the count below stays at 1 after three attempts
    // and ten frames.
    for (int i = 0; i < 3; ++i) missing.Active();
    stage.Frames(10);
    EXPECT_FALSE(stage.game.host.LogContains("POST SUPPORT: freeze"));
    EXPECT_EQ(stage.game.host.LogCount("no record for SUPPORT:freeze"), 1);

    Entry& present = EntryOf(SUPPORT::shield);
    EXPECT_TRUE(present.IsReady()) << "the other buttons work on";
    present.Active();
    EXPECT_EQ(present.iValue, 1);
}

TEST(SupportButtons, EachUsePlaysItsSupportsOwnSound) {
    using SOUND = TheSoundManager::SOUND;
    const std::pair<SUPPORT, SOUND> cases[] = {
        {SUPPORT::supper_arrow, SOUND::sfx_support_super_arrow},
        {SUPPORT::freeze, SOUND::sfx_support_freeze},
        {SUPPORT::more_hp, SOUND::sfx_support_morehp},
        {SUPPORT::shield, SOUND::sfx_support_shield},
    };
    ReadyStage stage;
    // The lines searched for below are written to this channel, so it has to be switched on before
    // the first use.
    engine::Log::EnableChannel(TheSoundManager::kSoundChannel);
    for (const auto& [support, sound] : cases) {
        SCOPED_TRACE(TheEnumManager::ToName(support));
        stage.game.host.ClearLog();
        // One stage serves all four, as each support is used once and has its own cool-down. The
        // player is still wounded when the turn of the heal comes.
        Supports().Activate(IndexOf(support));
        // Counting the common start of the names rules out a second support sound, and the next
        // check makes sure that the one played is the right one.
        EXPECT_EQ(stage.game.host.LogCount("play sfx_support_"), 1);
        EXPECT_TRUE(stage.game.host.LogContains("play " + std::string(TheSoundManager::NameOf(sound))));
    }
}
