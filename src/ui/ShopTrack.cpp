#include "ui/ShopTrack.h"

#include <string>

#include "battle/flow/TheEventManager.h"
#include "content/Art.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

/// The spin of the equipped item's glow: a fixed step per frame, whatever the frame time.
constexpr float kRaySpinPerFrame = 0.1f;
const engine::Color kLockedIcon{1.0f, 1.0f, 1.0f, 0.4f};

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void ShopTrack::OnEnable() {
    // A hidden list hears no posts, so a row catches up on what changed meanwhile as it shows.
    HandleUpdateInfo();
    TheEventManager::OnUpdateInfo.Subscribe<&ShopTrack::HandleUpdateInfo>(this);
}

void ShopTrack::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe<&ShopTrack::HandleUpdateInfo>(this); }

void ShopTrack::Update() {
    vEuler.z -= kRaySpinPerFrame;
    if (objRay) objRay->transform.SetLocalEulerAngles(vEuler);
}

void ShopTrack::ShowItem(const std::string& iconPath, const std::string& name, const std::string& value) {
    if (imaIcon) imaIcon->sprite = iconPath.empty() ? nullptr : Art::Sprite(iconPath);
    SetText(txtName, name);
    SetText(txtValue, value);
}

void ShopTrack::HandleUpdateInfo() {
    ItemState state;
    if (!ReadState(state)) return;
    SetShown(objBuyingFrame, false);
    ShowBadge(state.proficiencyLevel);
    SetShown(objRay, false);
    if (state.owned) {
        ShowTrack(state.isNFT ? spriTrackNFTYellow : sprTrackYellow);
        SetShown(imaNFTBadge, state.isNFT);
        SetShown(objRay, state.equipped);
        SetText(txtPrice, state.equipped ? "EQUIPED" : "EQUIP");
    } else {
        ShowTrack(state.isNFT ? spriTrackNFTBlue : spriTrackBlue);
        SetShown(imaNFTBadge, state.isNFT);
        SetText(txtPrice, state.isNFT ? "NFT" : std::to_string(state.price));
    }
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

void ShopTrack::ShowBadge(std::int32_t proficiencyLevel) {
    if (!imaBadge) return;
    if (proficiencyLevel <= 0) {
        imaBadge->sprite = nullptr;
        SetShown(imaBadge, false);
        return;
    }
    imaBadge->sprite = proficiencyLevel == 1 ? spriBadge1 : proficiencyLevel == 2 ? spriBadge2 : spriBadge3;
    SetShown(imaBadge, true);
}

void ShopTrack::ShowTrack(const TrackLook& look) {
    if (!imaTrack) return;
    imaTrack->sprite = look.sprite;
    imaTrack->color = look.tint;
}
