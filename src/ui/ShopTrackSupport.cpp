/*
 * Sells one support charge per click and shows how many are owned. Start wires the button, fills
 * the fixed texts and draws once; afterwards the count, price and colours are redrawn on
 * OnUpdateInfo. Buy takes the coins, raises the count and then posts that event, so this row
 * redraws by the same path as other subscribers.
 */
#include "ui/ShopTrackSupport.h"

#include <string>

#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Note.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;

namespace {
const engine::Color kDimmed{0.9f, 0.9f, 0.9f, 0.9f};
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

// Points into the catalog's own entry, so Buy's changes reach the shared data. It is looked up on
// each use and is null without a catalog or entry.
SupportData* ShopTrackSupport::Data() const {
    TheWeaponManager* catalog = TheWeaponManager::Instance;
    TheWeaponManager::Support* entry = catalog ? catalog->GetSupport(eSupport) : nullptr;
    return entry ? &entry->_supportData : nullptr;
}

void ShopTrackSupport::Start() {
    imaTrack = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    if (buBuy) {
        engine::Ref<ShopTrackSupport> self(*this);
        buBuy->onClick.AddListener([self] {
            if (self) self->Buy();
        });
    }
    if (const SupportData* data = Data()) {
        if (imaIcon) imaIcon->sprite = engine::SpriteLibrary::Get(data->sprIcon);
        if (txtName) txtName->text = data->strName;
        if (txtContent) txtContent->text = data->strContent;
    }
    // OnEnable only subscribes, so the first draw has to come from here.
    HandleUpdateInfo();
}

void ShopTrackSupport::OnEnable() { TheEventManager::OnUpdateInfo.Subscribe<&ShopTrackSupport::HandleUpdateInfo>(this); }

void ShopTrackSupport::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe<&ShopTrackSupport::HandleUpdateInfo>(this); }

void ShopTrackSupport::HandleUpdateInfo() {
    const SupportData* data = Data();
    if (!data) return;
    const std::int32_t owned = data->GetCurrentValue();
    if (txtValue) txtValue->text = std::to_string(owned) + "+1";
    if (txtPrive) txtPrive->text = std::to_string(data->iPrice);
    // With 0 owned the row reads "0+1" on a gray track with a white price; from 1 up the track is
    // white and the price red.
    const bool hasCharges = owned >= 1;
    if (imaIcon) imaIcon->color = hasCharges ? engine::Color::white() : kDimmed;
    if (imaTrack) imaTrack->color = hasCharges ? engine::Color::white() : kGray;
    if (txtPrive) txtPrive->color = hasCharges ? kRed : engine::Color::white();
}

void ShopTrackSupport::Buy() {
    SupportData* data = Data();
    if (!data || !TheDataManager::Instance) return;
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    // Coins equal to the price are enough: 50 coins buy at 50 and leave 0.
    if (player.iCoin < data->iPrice) {
        TheSoundManager::Play(SOUND::ui_show_popup);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
        Note::SetNote(Note::NOTE::not_enough_coin);
        engine::Log::Info("not enough coin");
        return;
    }
    player.iCoin -= data->iPrice;
    // SetValue saves the record, the coins with it.
    data->SetValue(data->GetCurrentValue() + 1);
    // Posted after SetValue, since the handler reads the count back from the record.
    TheEventManager::PostGameEvent_OnUpdateInfo();
    TheSoundManager::Play(SOUND::sfx_coin);
}
