/*
 * Drives the player's character through a CombatStage by writing input fields and posting game
 * events directly, then advancing frames and reading back its state, its pooled projectiles and
 * the on-screen bars. Equipment is chosen in the stage's before hook, because the character has
 * already worked out its stats by the time the stage is handed over. Time matters throughout: a
 * shot leaves a moment after its release, a second release too soon is dropped, and supports run
 * out, so many waits are placed just before and just after such a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatStage.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/PlayerInput.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"

using engine::Vec2;
using STATUS = Character::STATUS_SPECICAL;
using SUPPORT = TheEnumManager::SUPPORT;
using POOL = TheEnumManager::POOL;

namespace {

/// The player's projectiles in flight, in the order they were launched.
std::vector<engine::Rigidbody2D*> Flying() {
    std::vector<engine::Rigidbody2D*> flying;
    for (const auto& copy : TheObjectPoolingManager::Instance->GetObjectPooling(POOL::main_character_weapon)->LIST_POOL) {
        // Null entries and copies resting in the pool are skipped, so an empty result means that
        // nothing is in flight.
        if (copy && copy->activeSelf()) flying.push_back(copy->GetComponent<engine::Rigidbody2D>());
    }
    return flying;
}

/// Aims as a drag of three units towards the point would, without the finger: force 18.2.
void AimAt(Character& player, Vec2 point) {
    // Only the input's fields are written, so nothing is thrown until a test posts the shot event.
    PlayerInput& input = *player.m_PlayerInput;
    input.vInputUp = point;
    input.fDistance = 3.0f;
}

// Takes a pointer to member and looks up the gameplay instance on each call, so the bar always
// belongs to the current stage.
UiBar& Bar(UiBar MainCode_Gameplay::*bar) { return MainCode_Gameplay::Instance->*bar; }

}  // namespace

TEST(PlayerCharacter, WalksInFromTheLeftIgnoringShotsAndStandsAtItsPlace) {
    CombatStage stage(CombatStage::Options{.walkIn = false});
    Character& player = stage.player();
    stage.Frames(1);
    EXPECT_LT(player.CURRENT_POS().x, GameMath::MAIN_CHARACTER_POS.x - 4.5f);
    EXPECT_FALSE(player.bAllowShot);
    // Posted while bAllowShot is still false. The release must be dropped, not kept for later,
    // which the empty Flying() after the walk confirms.
    TheEventManager::PostGameEvent_OnPLayerShot();
    stage.Frames(50);
    // The comparison is exact on purpose: the walk has to end on the place itself, not a fraction
    // of a step before or beyond it.
    EXPECT_EQ(player.CURRENT_POS().x, GameMath::MAIN_CHARACTER_POS.x);
    EXPECT_EQ(player.CURRENT_POS().y, GameMath::MAIN_CHARACTER_POS.y);
    EXPECT_TRUE(player.bIntroMovingCompleted);
    EXPECT_TRUE(player.bAllowShot);
    EXPECT_TRUE(Flying().empty()) << "a release during the walk-in throws nothing";
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_HpBar).txtValue->text,
              std::to_string(player.CURRENT_HP()) + "/" + std::to_string(player.ORIGINAL_HP()));
}

TEST(PlayerCharacter, TheWalkInLastsAsLongOnA144HzDisplayAsAt60Hz) {
    for (const int hz : {60, 144}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        CombatStage stage(CombatStage::Options{.walkIn = false});
        Character& player = stage.player();
        // A tenth of a unit per sixtieth of a second, on either display.
        const float left = GameMath::MAIN_CHARACTER_POS.x - player.CURRENT_POS().x;
        // A tenth of a unit per sixtieth of a second is 6 units a second. With 4.8 units left the
        // walk takes 0.8 s, which is 48 frames at 60 Hz and 115.2 at 144 Hz.
        const double seconds = double(left) / 6.0;
        // Stops one frame short of the truncated count, for example 47 of 48 at 60 Hz, and the
        // three frames below then carry it past the end. The host is called directly because it
        // accepts a frame length.
        stage.game.host.Frames(int(seconds * hz) - 1, 1.0 / hz);
        EXPECT_LT(player.CURRENT_POS().x, GameMath::MAIN_CHARACTER_POS.x);
        EXPECT_FALSE(player.bIntroMovingCompleted);
        stage.game.host.Frames(3, 1.0 / hz);
        EXPECT_EQ(player.CURRENT_POS().x, GameMath::MAIN_CHARACTER_POS.x);
        EXPECT_TRUE(player.bIntroMovingCompleted);
    }
}

TEST(PlayerCharacter, TheVolleysLeaveThePoolWithTheirSpreads) {
    struct VolleyCase {
        const char* name;
        STATUS mode;
        // Listed in ascending order, as the check below pairs them with sorted speeds. Each is a
        // shift of the direction's y part, before it is multiplied by the force.
        std::vector<float> offsets;
    };
    const VolleyCase cases[] = {
        {"normal", STATUS::_normal, {0.0f}},
        {"charged", STATUS::_supper, {-0.1f, 0.0f, 0.1f}},
        {"super arrow", STATUS::_5arrows, {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f}},
    };
    CombatStage stage;
    Character& player = stage.player();
    const Vec2 target = player.CURRENT_POS() + Vec2{4.0f, 3.0f};
    // The offset (4, 3) has length 5, so its unit vector is exactly (0.8, 0.6).
    const Vec2 direction{0.8f, 0.6f};
    // Gives 5 + 13.2 = 18.2, where the 3 is the drag distance AimAt sets. If the way a drag
    // becomes force changes, this line has to change with it.
    const float force = 5.0f + 3.0f * 22.0f / 5.0f;
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(c.name);
        AimAt(player, target);
        player.eStatusSpecical = c.mode;
        TheEventManager::PostGameEvent_OnPLayerShot();
        // At 60 frames a second, six frames are 0.1 s, just under the launch delay, and two more
        // make about 0.133 s, just over it.
        stage.Frames(6);
        EXPECT_TRUE(Flying().empty()) << "the projectiles leave 0.11 s after the release";
        stage.Frames(2);
        std::vector<engine::Rigidbody2D*> flying = Flying();
        // An assertion, because the loop below indexes the offsets by the number of projectiles
        // found.
        ASSERT_EQ(flying.size(), c.offsets.size());
        // Launched together, they have fallen alike since: only the spread tells them apart.
        std::vector<float> ups;
        for (engine::Rigidbody2D* body : flying) {
            // Multiplying by the mass gives back the launch impulse, whatever the projectile
            // weighs. Gravity leaves the x part alone, so it stays at 0.8 × 18.2 = 14.56.
            const Vec2 v = body->velocity() * body->mass();
            EXPECT_NEAR(v.x, direction.x * force, 1e-3f);
            ups.push_back(v.y);
        }
        // Sorting makes the check independent of pool order. Neighbours in a volley should then
        // differ by 0.1 × 18.2 = 1.82; the normal shot has no neighbour, so only its count and x
        // part are checked.
        std::sort(ups.begin(), ups.end());
        for (std::size_t i = 1; i < ups.size(); ++i) {
            EXPECT_NEAR(ups[i] - ups[i - 1], (c.offsets[i] - c.offsets[i - 1]) * force, 1e-3f);
        }
        // Clears the air so that the next case counts only its own volley, then waits long enough
        // for the next release to be accepted.
        for (engine::Rigidbody2D* body : flying) body->gameObject().SetActive(false);
        stage.Seconds(0.4);
    }
}

// The releases come at 0, 0.2, 0.5 and 0.9 s. The second is dropped and the other three count, so
// the gate must be longer than 0.2 s and no longer than 0.4 s. Each count is read 0.3 s after the
// latest release, when a delayed launch has had time to happen.
TEST(PlayerCharacter, TwoReleasesCloserThanTheShotGateGiveOneShot) {
    CombatStage stage;
    Character& player = stage.player();
    AimAt(player, player.CURRENT_POS() + Vec2{5.0f, 1.0f});
    int launched = 0;
    struct Counter {
        int* count;
        void New(Arrow&) { ++*count; }
    } counter{&launched};
    TheEventManager::OnNewArrow.Subscribe<&Counter::New>(&counter);
    TheEventManager::PostGameEvent_OnPLayerShot();
    stage.Seconds(0.2);
    TheEventManager::PostGameEvent_OnPLayerShot();
    stage.Seconds(0.3);
    EXPECT_EQ(launched, 1);
    TheEventManager::PostGameEvent_OnPLayerShot();
    stage.Seconds(0.4);
    TheEventManager::PostGameEvent_OnPLayerShot();
    stage.Seconds(0.3);
    EXPECT_EQ(launched, 3);
    // The event holds a pointer to the local counter, so it must be removed before the test
    // returns. Keep to EXPECT checks above, since a failed ASSERT would return early and leave
    // that pointer behind.
    TheEventManager::OnNewArrow.Unsubscribe<&Counter::New>(&counter);
}

TEST(PlayerCharacter, AHoldLongerThanASecondChargesThreeAndTheGlowLastsTillJustAfterTheShot) {
    CombatStage stage;
    Character& player = stage.player();
    AimAt(player, player.CURRENT_POS() + Vec2{5.0f, 1.0f});
    player.m_PlayerInput->fTouchingTime = 1.2f;
    stage.Frames(1);
    EXPECT_EQ(player.eStatusSpecical, STATUS::_supper);
    EXPECT_TRUE(player.objEffectSuperArrow->activeSelf());
    // The finger is lifted before the release is posted, and the charge has to survive until the
    // delayed launch for three projectiles to leave.
    player.m_PlayerInput->fTouchingTime = 0.0f;
    TheEventManager::PostGameEvent_OnPLayerShot();
    // At 0.15 s the volley is out and the glow still on; at 0.25 s both mode and glow are back to
    // normal. The reset therefore falls between these two moments.
    stage.Seconds(0.15);
    EXPECT_EQ(Flying().size(), 3u);
    EXPECT_TRUE(player.objEffectSuperArrow->activeSelf());
    stage.Seconds(0.1);
    EXPECT_EQ(player.eStatusSpecical, STATUS::_normal);
    EXPECT_FALSE(player.objEffectSuperArrow->activeSelf());
}

TEST(PlayerCharacter, TheSuperArrowSupportThrowsFiveUntilItEndsWhateverTheHold) {
    CombatStage stage;
    Character& player = stage.player();
    const float duration = TheWeaponManager::Instance->GetSupport(SUPPORT::supper_arrow)->_supportData.fProccessTime;
    TheEventManager::PostSupportEvent_OnActivedSupport(SUPPORT::supper_arrow);
    EXPECT_EQ(player.eStatusSpecical, STATUS::_5arrows);
    // Without the support, a hold this long would switch the mode to _supper, as the charging test
    // shows.
    player.m_PlayerInput->fTouchingTime = 1.5f;
    stage.Frames(2);
    EXPECT_EQ(player.eStatusSpecical, STATUS::_5arrows) << "no charge while the volley support holds";
    // Set back to zero so that a long hold cannot charge the shot once the support ends, which
    // would hide the return to normal.
    player.m_PlayerInput->fTouchingTime = 0.0f;
    stage.Seconds(duration);
    EXPECT_EQ(player.eStatusSpecical, STATUS::_normal);
}

TEST(PlayerCharacter, SupportsHealShieldAndNeverFreezeThePlayer) {
    CombatStage stage;
    Character& player = stage.player();
    // Integer division: 100 hit points become 33, leaving plenty to heal. No frame runs before the
    // checks, so both the hit points and the bar must change within the event itself.
    player.SetCURRENT_HP(player.ORIGINAL_HP() / 3);
    TheEventManager::PostSupportEvent_OnActivedSupport(SUPPORT::more_hp);
    EXPECT_EQ(player.CURRENT_HP(), player.ORIGINAL_HP());
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_HpBar).imaHpBar->fillAmount(), 1.0f);

    TheEventManager::PostSupportEvent_OnActivedSupport(SUPPORT::freeze);
    EXPECT_FALSE(player.IsFreezeActived);

    const float duration = TheWeaponManager::Instance->GetSupport(SUPPORT::shield)->_supportData.fProccessTime;
    TheEventManager::PostSupportEvent_OnActivedSupport(SUPPORT::shield);
    EXPECT_TRUE(player.IsShieldSuppportActived);
    // Checks 0.1 s before the configured end and again 0.1 s after it, so a shield that ends early
    // fails as surely as one that stays on.
    stage.Seconds(duration - 0.1);
    EXPECT_TRUE(player.IsShieldSuppportActived);
    stage.Seconds(0.2);
    EXPECT_FALSE(player.IsShieldSuppportActived);

    player.SetCURRENT_HP(0);
    TheEventManager::PostSupportEvent_OnActivedSupport(SUPPORT::more_hp);
    EXPECT_EQ(player.CURRENT_HP(), 0) << "no heal for the dead";
}

TEST(PlayerCharacter, AFallenCharacterTakesNoSupport) {
    CombatStage stage;
    Character& player = stage.player();
    player.SetCURRENT_HP(0);
    for (const SUPPORT support : {SUPPORT::supper_arrow, SUPPORT::more_hp, SUPPORT::shield}) {
        TheEventManager::PostSupportEvent_OnActivedSupport(support);
    }
    EXPECT_EQ(player.eStatusSpecical, STATUS::_normal);
    EXPECT_FALSE(player.IsShieldSuppportActived);
    EXPECT_EQ(player.CURRENT_HP(), 0);
    EXPECT_FALSE(player._objEffectSuper);
    // A refused support must not schedule its reset either, so the pending calls are checked as
    // well as the visible state.
    EXPECT_FALSE(player.IsInvoking("ResetSupportArrow"));
    EXPECT_FALSE(player.IsInvoking("ResetSupportShield"));
}

TEST(PlayerCharacter, ItsStatsComeFromTheEquippedItems) {
    // The worked example: base 100, a hat of +20 %, an armour of 50 with a shield adding 10 % to it.
    CombatStage stage(CombatStage::Options{.before = [](ThePlayerData& record) {
        TheWeaponManager& catalog = *TheWeaponManager::Instance;
        record.HAT_N_USE = TheEnumManager::HAT::hat_1;
        record.SHIELD_IN_USE = TheEnumManager::SHIELD::shield_1;
        record.CURRENT_ARMOR = TheEnumManager::ARMOR::armor_1;
        record.WEAPON_IN_USE = TheEnumManager::WEAPON::weapon_defaul;
        // The catalogue entries are changed in place, before the character reads them, so the
        // expected sums do not hang on the configured item values.
        catalog.GetHat(record.HAT_N_USE)->iConfig_HpExtral = 20;
        catalog.GetArmor(record.CURRENT_ARMOR)->iConfig_HP = 50;
        catalog.GetArmor(record.CURRENT_ARMOR)->iConfig_DamageExtral = 50;
        catalog.GetShield(record.SHIELD_IN_USE)->iConfig_HpArmorExtral = 10;
    }});
    Character& player = stage.player();
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    ASSERT_EQ(catalog.GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character)->BASE_HP(), 100);
    // The armour gives 50 + 10 % = 55. The total is 100 + 20 from the hat + 55 = 175, so the hat's
    // share is taken from the base alone, not from the armour. The assertion above guards the base
    // these sums rest on.
    EXPECT_EQ(player.DEFENSE_HP_ARMMOR, 55);
    EXPECT_EQ(player.ORIGINAL_HP(), 175);
    EXPECT_EQ(player.CURRENT_HP(), 175);
    const int base = player.WEAPON->DAMAGE_FOR_CHARACTER();
    // Integer arithmetic rounds the bonus down: a base of 25 would give 25 + 12 = 37.
    EXPECT_EQ(player.DAMAGE, base + base * 50 / 100);
    EXPECT_EQ(player.DEFENSE_HAT, player.HAT->iConfig_Headshot);
    EXPECT_EQ(player.DEFENSE_SHIELD, player.SHIELD->iConfig_BaseDefense);
    EXPECT_NE(player.m_CharacterOutfit, nullptr);
}

TEST(PlayerCharacter, WithoutItemsItHasTheBaseHitPointsAndItsWeaponsDamage) {
    CombatStage stage;
    Character& player = stage.player();
    EXPECT_EQ(player.HAT, nullptr);
    EXPECT_EQ(player.SHIELD, nullptr);
    EXPECT_EQ(player.ARMOR, nullptr);
    EXPECT_EQ(player.ORIGINAL_HP(), 100);
    EXPECT_EQ(player.DAMAGE, player.WEAPON->DAMAGE_FOR_CHARACTER());
    // A missing item shows a bare "0", unlike a worn item whose maximum is zero, which shows "0/0"
    // in the next test.
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_ShieldBar).txtValue->text, "0");
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_ShieldBar).imaHpBar->fillAmount(), 0.0f);
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_HatBar).txtValue->text, "0");
}

TEST(PlayerCharacter, TheBarsShowWhatIsLeftAndAnItemWithNoMaximumShowsEmpty) {
    CombatStage stage(CombatStage::Options{.before = [](ThePlayerData& record) {
        record.SHIELD_IN_USE = TheEnumManager::SHIELD::shield_2;
        record.HAT_N_USE = TheEnumManager::HAT::hat_2;
        TheWeaponManager::Instance->GetHat(record.HAT_N_USE)->iConfig_Headshot = 0;
    }});
    Character& player = stage.player();
    player.DEFENSE_SHIELD = 2;
    // Writing the field alone is not relied on to redraw the bar; the update event is posted for
    // that. The expected "2/3" needs shield_2 to have a base defence of 3 in the catalogue.
    TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_ShieldBar).txtValue->text, "2/3");
    EXPECT_NEAR(Bar(&MainCode_Gameplay::m_ShieldBar).imaHpBar->fillAmount(), 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_HatBar).txtValue->text, "0/0");
    // Dividing 0 by 0 in floating point would give NaN, which equals nothing and would fail here,
    // so the fill must be a plain zero.
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_HatBar).imaHpBar->fillAmount(), 0.0f);
}

TEST(PlayerCharacter, ARevivedCharacterTakesOverAndKeepsTheInstance) {
    CombatStage stage;
    Character& first = stage.player();
    CharacterBase& enemy = stage.SpawnBase("Prefabs/Characters/EnemyArcher_1", false);
    stage.Strike(first, CombatStage::Hit::Headshot, enemy);
    stage.Seconds(2.5);
    ASSERT_TRUE(TheUiManager::Instance->isShowing());
    // The handle watches the old object without keeping it alive. After the frames below the first
    // reference is dead and must not be used again.
    engine::Ref<engine::GameObject> old = first.gameObject();

    MainCode_Gameplay::Instance->ContinueGame();
    ASSERT_NE(Character::Instance, nullptr);
    Character* revived = Character::Instance;
    EXPECT_NE(revived, &first);
    EXPECT_TRUE(MainCode_Gameplay::Instance->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing));
    // Lets the old object's destruction take effect; Instance is checked again afterwards because
    // that is when a careless clean-up could clear it.
    stage.Frames(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(Character::Instance, revived) << "the old character's going leaves the new one registered";
    EXPECT_FALSE(TheUiManager::Instance->isShowing());
    EXPECT_EQ(revived->CURRENT_HP(), revived->ORIGINAL_HP());
    EXPECT_EQ(Bar(&MainCode_Gameplay::m_HpBar).txtValue->text,
              std::to_string(revived->ORIGINAL_HP()) + "/" + std::to_string(revived->ORIGINAL_HP()));
    stage.Frames(55);
    EXPECT_TRUE(revived->bIntroMovingCompleted);
    int weaponPools = 0;
    for (const auto& pool : TheObjectPoolingManager::Instance->LIST_POOLING_OBECJT) {
        // Each matching pool adds one, so a second character that registered its own weapon pool
        // would make this 2.
        weaponPools += pool.ePoollingObject == TheEnumManager::POOL::main_character_weapon;
    }
    EXPECT_EQ(weaponPools, 1) << "the revived character throws from the first life's pool";
}
