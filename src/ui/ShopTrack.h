#pragma once
#include <cstdint>
#include <string>

#include "battle/flow/TheSoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// One row of an equipment list: the item's picture, name and stats, its price or ownership state,
/// its NFT marks, proficiency badge and level lock, and the buttons that buy the item with coins
/// (through a confirmation frame), equip it and take it off. The four item kinds derive from it and
/// say how their item reads and is recorded; every row redraws itself on OnUpdateInfo, so a change
/// in one row shows in all.
class ShopTrack : public engine::Component {
public:
    /// A row background: the row sprite and the tint it is drawn with.
    struct TrackLook {
        engine::SpritePtr sprite;
        engine::Color tint = engine::Color::white();
    };

    engine::Ref<engine::Image> imaIcon;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtValue;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtRequestLevel;
    /// Builds one of the parts few rows ever show into the row, setting the part's fields.
    using PartBuilder = void (*)(ShopTrack&);
    /// The purchase confirmation: buBuy confirms, buBack closes it. Built by buildBuyingFrame when
    /// the row first asks; absent (with txtBuying, buBack and buBuy) until then.
    engine::Ref<engine::GameObject> objBuyingFrame;
    PartBuilder buildBuyingFrame = nullptr;
    /// The frame's line naming the item and its price while it asks.
    engine::Ref<engine::Text> txtBuying;
    engine::Ref<engine::Button> buChoose;
    engine::Ref<engine::Button> buBack;
    engine::Ref<engine::Button> buBuy;
    /// Takes the item off; shown only while it is equipped, and built by buildRemove when first
    /// shown. Weapon rows have no builder: a weapon is only ever replaced by another.
    engine::Ref<engine::Button> buRemove;
    PartBuilder buildRemove = nullptr;
    /// The equipped item's glow; built by buildRay when the row first shows it, absent until then.
    /// A menu visit builds every list's rows, and only the worn items' rows ever glow.
    engine::Ref<engine::GameObject> objRay;
    PartBuilder buildRay = nullptr;
    engine::Ref<engine::Image> imaTrack;
    TrackLook spriTrackBlue;
    TrackLook sprTrackYellow;
    TrackLook spriTrackNFTBlue;
    TrackLook spriTrackNFTYellow;
    engine::Ref<engine::Image> imaLock;
    engine::SpritePtr spriBadge1;
    engine::SpritePtr spriBadge2;
    engine::SpritePtr spriBadge3;
    engine::Ref<engine::Image> imaBadge;
    engine::Ref<engine::Image> imaNFTBadge;
    /// The glow's rotation in degrees; its z turns.
    engine::Vec3 vEuler{};

    /// Redraws the row from its item's record and the player data.
    void HandleUpdateInfo();
    /// The click handler of every button of the row. A row without an item record does nothing.
    void SetButton(engine::Button& _bu);
    /// Pays for the item and records it as owned (one save, the new coin total included); does
    /// nothing unless the item is still unowned and the coins still suffice.
    void Buy();
    /// Takes the item off: the player wears nothing of its kind.
    void Remove();

    /// Wires the choose button; the others are wired as they are built.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    /// What a row shows of its item's state.
    struct ItemState {
        bool owned = false;
        bool equipped = false;
        bool unlocked = false;
        std::int32_t levelUnlock = 0;
        std::int32_t price = 0;
        bool isNFT = false;
        std::int32_t proficiencyLevel = 0;
    };

    /// How a row of one kind tells the player its item is now worn.
    struct EquipCue {
        TheSoundManager::SOUND sound = TheSoundManager::SOUND::ui_use_weapon;
        /// Whether "ACTIVED" goes to the log.
        bool logsActived = true;
    };

    /// The bound item's state; false before Setup found its record.
    virtual bool ReadState(ItemState& state) const = 0;
    /// Records the bound item as owned; the player data is saved.
    virtual void RecordOwned() = 0;
    /// Equips or takes off the bound item; the player data is saved.
    virtual void RecordEquipped(bool equipped) = 0;
    /// Shows the bound item afresh, as Setup does.
    virtual void ShowBoundItem() = 0;
    virtual EquipCue equipCue() const = 0;
    /// The state of any of the four item records, which share these properties.
    template <class Record>
    static ItemState StateOf(const Record& record) {
        return {record.ACTIVED(), record.IS_CURRENT(), record.UNLOCK(), record.LEVEL_UNLOCK(),
                record.PRICE(),   record.isNFT,        record.proficiencyLevel};
    }
    /// Fills the picture, name and main stat from the bound record.
    void ShowItem(const std::string& iconPath, const std::string& name, const std::string& value);

private:
    void Choose(const ItemState& state);
    void ShowBadge(std::int32_t proficiencyLevel);
    void ShowTrack(const TrackLook& look);
    /// Shows or hides the glow, building it on the first showing.
    void ShowRay(bool shown);
    /// Shows or hides the remove button, building it on the first showing.
    void ShowRemove(bool shown);
    /// Shows or hides the purchase confirmation, building it on the first showing.
    void ShowBuyingFrame(bool shown);
};
