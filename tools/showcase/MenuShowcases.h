#pragma once

namespace engine {
class FrameLoop;
class Scene;
}  // namespace engine

/// The menu on one of its tabs ("weapon", "outfit", "battle"), for a player some levels in who owns
/// and wears a few items.
void StageMenuTab(engine::Scene& scene, engine::FrameLoop& loop, const char* tab);
/// The menu with one of its popups open: "note" (a gift notice), "setting", "reset" (the settings
/// asking before erasing progress), "rate" or "about_us".
void StageMenuPopup(engine::Scene& scene, engine::FrameLoop& loop, const char* popup);
/// The menu's hat list: a worn hat with its remove button, locked and NFT hats, and an affordable
/// hat whose purchase waits for confirmation.
void StageHatShop(engine::Scene& scene, engine::FrameLoop& loop);
