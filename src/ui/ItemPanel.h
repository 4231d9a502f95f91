#pragma once
#include "battle/flow/TheEnumManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
struct Template;
}  // namespace engine

/// One equipment list of the menu: built once, a copy of the sample row per item the player's
/// character is configured with, in the configuration's order.
struct ItemPanel {
    /// Which catalog list it shows.
    TheEnumManager::KIND_OF_ITEM eKindOfItem = TheEnumManager::KIND_OF_ITEM::weapon;
    /// Its selector button; may be absent.
    engine::Ref<engine::Button> buCallPanel;
    engine::Ref<engine::GameObject> objPanel;
    /// Where the rows are placed.
    engine::Ref<engine::GameObject> mTranParent;
    /// The sample row copied for each item: a template, since rows are built, not cloned.
    const engine::Template* objSampleTrack = nullptr;
    /// The selector button's resting position (its anchored position in the menu's canvas).
    engine::Vec2 vOriginalPosButton{};
    /// The rows fill a grid of this many columns, each cell this size, from the parent's top-left;
    /// the engine has no layout group to arrange them.
    int iColumns = 1;
    engine::Vec2 vCellSize{100, 100};

    /// Builds the rows.
    void Init();
    /// Shows or hides the list; its selector sinks a little and brightens while it is shown.
    void Active(bool _active);
};
