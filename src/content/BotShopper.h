#pragma once
#include <functional>

#include "battle/flow/TheEnumManager.h"

namespace engine {
class Button;
}
class MainCode_Menu;
class ShopTrack;

/// The built-in player's shopping at the menu between battles. It works the menu as a person would,
/// one tap at a time: the tab, the list's selector, the row's choose button, the confirmation
/// frame's buy button, then choose again to equip. For each kind, in the order weapon, hat, shield,
/// armour, it buys the strongest unlocked item for sale that the coins cover and that beats every
/// item of that kind it owns, and wears the strongest unlocked item it owns.
///
/// Then, with the coins it has spare (more than a reserve kept for the next piece of equipment), it
/// tops up its battle supports one charge at a time through the support shop: the coin board opens
/// the shop, each row's buy button buys a charge, the close button leaves.
///
/// Strength is read from the record's stats: a weapon's damage; a hat's head protection, then its
/// hit-point bonus; a shield's defence, then its armour bonus; an armour's hit points, then its
/// damage bonus.
class BotShopper {
public:
    /// How the shopper presses a button: a tap on its middle, through the real pointer.
    using Tap = std::function<void(const engine::Button&)>;

    explicit BotShopper(Tap tap);

    /// Starts a new visit of the menu.
    void Begin();
    /// Taps the next button the visit needs and returns true; false once nothing is left to do
    /// (or the visit has taken more taps than any shopping can, when the menu stopped answering).
    bool Step(MainCode_Menu& menu);

private:
    /// The row the visit works on for one kind, one to buy or one to wear; nullptr when that kind is done.
    static ShopTrack* RowToWorkOn(MainCode_Menu& menu, TheEnumManager::KIND_OF_ITEM kind);
    /// Brings the kind's list to the screen; true when it tapped for that.
    bool ShowList(MainCode_Menu& menu, TheEnumManager::KIND_OF_ITEM kind);
    bool TapIfPresent(const engine::Button* button);
    /// Buys the next support charge the stock lacks, opening the shop first and closing it when
    /// done; true when it tapped.
    bool StepSupports();

    Tap m_tap;
    int m_taps = 0;
};
