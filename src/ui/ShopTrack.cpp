/*
 * Draws one equipment row and carries out its clicks without knowing the item kind: the derived
 * row supplies an ItemState through ReadState and stores changes through RecordOwned and
 * RecordEquipped. A click runs from SetButton to Choose, Buy or Remove; those that change the
 * record do so first and then post OnUpdateInfo, which brings the redraw back through
 * HandleUpdateInfo. The glow, remove button and confirmation frame are built on first showing, so
 * the helpers here accept null parts.
 */
#include "ui/ShopTrack.h"

#include <string>

#include "battle/flow/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Note.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

namespace {

/// The spin of the equipped item's glow, in degrees per 60 Hz frame of real time.
constexpr float kRaySpinPerFrame = 0.1f;
const engine::Color kLockedIcon{1.0f, 1.0f, 1.0f, 0.4f};

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Hides a component's whole object. A Ref to a GameObject matches both overloads equally, and the
// plain function wins over the template.
template <class Part>
void SetShown(const engine::Ref<Part>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

/// Tells the player why the row refused, through the notice popup.
void ShowNotice(Note::NOTE note) {
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
    Note::SetNote(note);
}

// Debug mode lets Choose offer a level-locked item for coins; equipping it still needs the level.
bool IsDebugMode() { return TheDataManager::Instance && TheDataManager::Instance->eMode == TheDataManager::MODE::Debug; }

}  // namespace

void ShopTrack::Awake() { WireButtons(*this, {buChoose}); }

void ShopTrack::OnEnable() {
    // A hidden list hears no posts, so a row catches up on what changed meanwhile as it shows.
    HandleUpdateInfo();
    TheEventManager::OnUpdateInfo.Subscribe<&ShopTrack::HandleUpdateInfo>(this);
}

void ShopTrack::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe<&ShopTrack::HandleUpdateInfo>(this); }

void ShopTrack::Update() {
    // The angle advances even while the row has no glow, so ShowRay can build one already turned.
    // At 0.1 degrees a step and 60 steps a second, a full turn takes 60 seconds.
    vEuler.z -= kRaySpinPerFrame * engine::Time::unscaledFrameSteps;
    if (objRay) objRay->transform.SetEulerAngles(vEuler);
}

void ShopTrack::ShowItem(const std::string& iconPath, const std::string& name, const std::string& value) {
    if (imaIcon) imaIcon->sprite = iconPath.empty() ? nullptr : engine::SpriteLibrary::Get(iconPath);
    SetText(txtName, name);
    SetText(txtValue, value);
}

void ShopTrack::HandleUpdateInfo() {
    ItemState state;
    if (!ReadState(state)) return;
    // An update from another row also closes an open purchase question here.
    ShowBuyingFrame(false);
    ShowBadge(state.proficiencyLevel);
    ShowRay(state.owned && state.equipped);
    if (state.owned) {
        ShowTrack(state.isNFT ? spriTrackNFTYellow : sprTrackYellow);
        SetShown(imaNFTBadge, state.isNFT);
        ShowRemove(state.equipped);
        SetText(txtPrice, state.equipped ? "EQUIPED" : "EQUIP");
    } else {
        ShowTrack(state.isNFT ? spriTrackNFTBlue : spriTrackBlue);
        SetShown(imaNFTBadge, state.isNFT);
        ShowRemove(false);
        SetText(txtPrice, state.isNFT ? "NFT" : std::to_string(state.price));
    }
    // The level lock is drawn independently of ownership, so an owned item can still show it.
    if (state.unlocked) {
        if (imaLock) imaLock->color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
        if (imaIcon) imaIcon->color = engine::Color::white();
        SetText(txtRequestLevel, "");
    } else {
        SetText(txtRequestLevel, "LVL " + std::to_string(state.levelUnlock));
        if (imaLock) imaLock->color = engine::Color::white();
        if (imaIcon) imaIcon->color = kLockedIcon;
    }
}

void ShopTrack::SetButton(engine::Button& _bu) {
    ItemState state;
    if (!ReadState(state)) return;
    // Buttons are told apart by address; one not built yet is null and matches no click.
    if (&_bu == buChoose.get()) {
        Choose(state);
    } else if (&_bu == buBuy.get()) {
        Buy();
    } else if (&_bu == buBack.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_back);
        ShowBuyingFrame(false);
    } else if (&_bu == buRemove.get()) {
        Remove();
    }
}

// The order of the tests matters: ownership comes before the NFT test, so an owned NFT can be
// equipped, and the NFT test comes before the price, so an NFT never opens the coin question.
void ShopTrack::Choose(const ItemState& state) {
    using SOUND = TheSoundManager::SOUND;
    if (state.owned && state.unlocked) {
        const EquipCue cue = equipCue();
        if (cue.logsActived) engine::Log::Info("ACTIVED");
        // Recorded before the events go out, so that listeners read the new state.
        RecordEquipped(true);
        TheEventManager::PostGameEvent_OnChangeOutfit();
        TheEventManager::PostGameEvent_OnUpdateInfo();
        TheSoundManager::Play(cue.sound);
    } else if (state.owned) {
        engine::Log::Info("Not enought level2");
        ShowNotice(Note::NOTE::not_enough_level_to_unlock);
        TheSoundManager::Play(SOUND::ui_click_next);
    } else if (state.isNFT) {
        // NFT items come from the linked account, never from coins.
        TheSoundManager::Play(SOUND::ui_show_popup);
        ShowNotice(Note::NOTE::buy_nft);
    } else if (state.unlocked || IsDebugMode()) {
        // A price equal to the balance is affordable. No coins are taken here; the frame only
        // asks.
        if (TheDataManager::PlayerRecord().iCoin >= state.price) {
            TheSoundManager::Play(SOUND::ui_click_next);
            ShowBuyingFrame(true);
            // Must follow ShowBuyingFrame, which builds txtBuying on the first showing; set
            // earlier, the text would be dropped. A name "Helm" and a price of 300 give "Helm: 300
            // coins".
            SetText(txtBuying, (txtName ? txtName->text + ": " : std::string()) + std::to_string(state.price) + " coins");
        } else {
            TheSoundManager::Play(SOUND::ui_show_popup);
            ShowNotice(Note::NOTE::not_enough_coin);
            engine::Log::Info("Not ennough coin");
        }
    } else {
        engine::Log::Info("Not enought level");
        ShowNotice(Note::NOTE::not_enough_level_to_unlock);
        TheSoundManager::Play(SOUND::ui_click_next);
    }
}

void ShopTrack::Buy() {
    ItemState state;
    if (!ReadState(state)) return;
    ThePlayerData& player = TheDataManager::PlayerRecord();
    // The frame opened when the item was for sale and affordable; coins spent since, or the item
    // owned since (an account sync), must not make a second payment or a negative balance.
    if (state.owned || player.iCoin < state.price) return;
    // The coins come off before RecordOwned because that call saves the player data; the other way
    // round, the save would hold the item with the old balance.
    player.iCoin -= state.price;
    RecordOwned();
    TheSoundManager::Play(TheSoundManager::SOUND::sfx_coin);
    TheEventManager::PostGameEvent_OnUpdateInfo();
    ShowBoundItem();
    ShowBuyingFrame(false);
}

void ShopTrack::Remove() {
    ItemState state;
    // Read only to make sure a record is bound; the values go unused.
    if (!ReadState(state)) return;
    RecordEquipped(false);
    TheEventManager::PostGameEvent_OnChangeOutfit();
    TheEventManager::PostGameEvent_OnUpdateInfo();
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_back);
}

void ShopTrack::ShowBadge(std::int32_t proficiencyLevel) {
    if (!imaBadge) return;
    if (proficiencyLevel <= 0) {
        imaBadge->sprite = nullptr;
        SetShown(imaBadge, false);
        return;
    }
    // Levels 1 and 2 have their own badge; 3 and above share the third.
    imaBadge->sprite = proficiencyLevel == 1 ? spriBadge1 : proficiencyLevel == 2 ? spriBadge2 : spriBadge3;
    SetShown(imaBadge, true);
}

void ShopTrack::ShowTrack(const TrackLook& look) {
    if (!imaTrack) return;
    imaTrack->sprite = look.sprite;
    imaTrack->color = look.tint;
}

void ShopTrack::ShowRay(bool shown) {
    if (shown && !objRay && buildRay) {
        buildRay(*this);
        // Turned as far as the glow would have turned had it been there all along.
        if (objRay) objRay->transform.SetEulerAngles(vEuler);
    }
    SetShown(objRay, shown);
}

void ShopTrack::ShowRemove(bool shown) {
    if (shown && !buRemove && buildRemove) {
        buildRemove(*this);
        // Wired only when just built: listeners add up, so wiring on every showing would make one
        // click act several times.
        WireButtons(*this, {buRemove});
    }
    SetShown(buRemove, shown);
}

void ShopTrack::ShowBuyingFrame(bool shown) {
    // Hiding never builds, so the redraw's ShowBuyingFrame(false) does nothing in a row that has
    // not asked yet.
    if (shown && !objBuyingFrame && buildBuyingFrame) {
        buildBuyingFrame(*this);
        WireButtons(*this, {buBack, buBuy});
    }
    SetShown(objBuyingFrame, shown);
}
