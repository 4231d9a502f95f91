#pragma once
#include <cstdint>
#include <string>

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
/// its NFT marks, proficiency badge and level lock. The four item kinds derive from it and say how
/// their item reads; every row redraws itself on OnUpdateInfo, so a change in one row shows in all.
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
    engine::Ref<engine::GameObject> objBuyingFrame;
    engine::Ref<engine::GameObject> objRay;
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

    /// The bound item's state; false before Setup found its record.
    virtual bool ReadState(ItemState& state) const = 0;
    /// The state of any of the four item records, which share these properties.
    template <class Record>
    static ItemState StateOf(const Record& record) {
        return {record.ACTIVED(), record.IS_CURRENT(), record.UNLOCK(), record.LEVEL_UNLOCK(),
                record.PRICE(),   record.isNFT,        record.proficiencyLevel};
    }
    /// Fills the picture, name and main stat from the bound record.
    void ShowItem(const std::string& iconPath, const std::string& name, const std::string& value);

private:
    void ShowBadge(std::int32_t proficiencyLevel);
    void ShowTrack(const TrackLook& look);
};
