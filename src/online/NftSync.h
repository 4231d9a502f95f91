#pragma once
#include "online/GameApi.h"

/// Mirrors a linked account's NFT list onto the catalog's NFT-flagged items. The categories go weapons,
/// hats, shields, armours, each in the order of the player character's configuration list; an item
/// matches an entry only through its name in the NFT name table, in its own category's array, and the
/// last matching entry gives its proficiency. Every ownership change and every unequip saves at once
/// and each examined item posts OnUpdateInfo. Configured members without a catalog record are skipped.
class NftSync {
public:
    /// Listed items become owned with the entry's proficiency (and an equipped one whose level
    /// requirement is still not met falls back to the category default); unlisted ones are taken
    /// away, equipped ones falling back; a weapon taken away loses its proficiency, other kinds keep it.
    static void Apply(const GameApi::accountData& account);
    /// Takes every NFT item away with its proficiency; equipped ones fall back.
    static void TakeAll();
};
