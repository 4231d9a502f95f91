#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/flow/TheEnumManager.h"

/// All of the player's progress: mode, the level counter and best score of each mode, coins, owned
/// and equipped items, support stock and the daily check-in. The save file holds exactly these fields,
/// in this order. No operation here saves; the caller asks the data root to.
class ThePlayerData {
public:
    using E = TheEnumManager;

    struct WeaponActived {
        E::WEAPON _weapon = E::WEAPON::weapon_defaul;
        bool IsActived = false;
    };
    struct ShieldActived {
        E::SHIELD _shield = E::SHIELD::none;
        bool IsActived = false;
    };
    struct HatActived {
        E::HAT _hat = E::HAT::none;
        bool IsActived = false;
    };
    struct ArmorActived {
        E::ARMOR _armor = E::ARMOR::none;
        bool IsActived = false;
    };
    struct Support {
        E::SUPPORT _support = E::SUPPORT::supper_arrow;
        /// Units in stock.
        std::int32_t iValue = 0;
    };

    /// A local calendar date: year, month 1..12, day of month 1..31.
    struct LocalDate {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    /// The mode last chosen in the menu; selects which counters CURRENT_LEVEL and HIGH_SCORE use.
    E::GAME_MODE eGAME_MODE = E::GAME_MODE::campain;
    /// Kept in the file only; nothing reads it.
    bool bFirstGame = false;
    /// Next level to play in each mode (levels completed + 1).
    std::int32_t iCampaint_CurrentLevel = 1;
    std::int32_t iNightmare_CurrentLevel = 1;
    std::int32_t iCampaint_HighScore = 0;
    std::int32_t iNightmare_HighScore = 0;
    std::int32_t iCoin = 200;
    /// Ownership entries; absent until the first SetItemActive of their kind.
    std::optional<std::vector<WeaponActived>> LIST_WEAPON_ACTIVED;
    std::optional<std::vector<ShieldActived>> LIST_SHIELD_ACTIVED;
    std::optional<std::vector<HatActived>> LIST_HAT_ACTIVED;
    std::optional<std::vector<ArmorActived>> LIST_ARMOR_ACTIVED;
    E::WEAPON WEAPON_IN_USE = E::WEAPON::weapon_defaul;
    E::SHIELD SHIELD_IN_USE = E::SHIELD::none;
    E::HAT HAT_N_USE = E::HAT::none;
    E::ARMOR CURRENT_ARMOR = E::ARMOR::none;
    std::vector<Support> LIST_SUPPORT;
    /// Index of the latest daily check-in: -1 before the first, then 0, 1, 2, ...
    std::int32_t iCurrentDay = -1;
    std::int32_t iCheckInDay = 0;
    std::int32_t iCheckInMonth = 0;
    std::int32_t iCheckInYear = 0;

    /// Best score of the selected mode.
    std::int32_t HIGH_SCORE() const;
    /// Stores the score in the selected mode's best only if it beats it, then posts OnHighScore.
    void SetHIGH_SCORE(std::int32_t value);
    /// Level counter of the selected mode.
    std::int32_t CURRENT_LEVEL() const;
    /// Stores into the selected mode's counter; the value may be lower than before.
    void SetCURRENT_LEVEL(std::int32_t value);
    /// The larger of the two level counters: the level reached for unlocking items.
    std::int32_t CURRENT_LEVEL_TO_UNLOCK_ITEM() const;

    /// True when an entry for the item says it is owned.
    bool IsItemActived(E::WEAPON _items) const;
    bool IsItemActived(E::SHIELD _items) const;
    bool IsItemActived(E::HAT _items) const;
    bool IsItemActived(E::ARMOR _items) const;
    /// Sets the first entry of the item, or appends one (also when _active is false).
    void SetItemActive(E::WEAPON _items, bool _active);
    void SetItemActive(E::SHIELD _items, bool _active);
    void SetItemActive(E::HAT _items, bool _active);
    void SetItemActive(E::ARMOR _items, bool _active);

    /// The first stock entry of the support, or nullptr.
    Support* GetSupport(E::SUPPORT _support);
    const Support* GetSupport(E::SUPPORT _support) const;
    void SetSupport(E::SUPPORT _support, std::int32_t _value);

    /// The daily check-in against today's local date: true (and the check-in recorded) when today is
    /// later by year, else by month, else by day than the last check-in.
    bool IsReadyToGetCheckIn();
    bool IsReadyToGetCheckIn(const LocalDate& today);

private:
    static LocalDate Today();
};
