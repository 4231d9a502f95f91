#pragma once
#include <cstdint>
#include <string>

#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// What a battle says about itself as it starts: a banner naming the level ("LEVEL 7 · The
/// Sergeant") in the colour of its mode, which stands a moment and goes, and, through the whole of a
/// nightmare battle, a dusky tint over the battlefield so the harder mode never looks like the
/// campaign.
class LevelBanner : public engine::Component {
public:
    /// The banner's band and its text, written in the mode's colour; the band is the object shown
    /// and hidden.
    engine::Ref<engine::Image> imaBand;
    engine::Ref<engine::Text> txtTitle;
    /// The tint over the battlefield, under the HUD, shown in nightmare battles only.
    engine::Ref<engine::GameObject> objNightmareTint;
    engine::Color colorCampaign = engine::Color::white();
    engine::Color colorNightmare = engine::Color::white();
    /// How long the banner stands, seconds of game time (a popup over the start holds it).
    float fShowSeconds = 2.5f;

    /// "LEVEL 7 · The Sergeant"; the number alone when the level has no name of its own.
    static std::string Title(std::int32_t level, const std::string& levelName);

    /// Shows the banner for this level and mode, and the tint when the mode is nightmare.
    void Show(std::int32_t level, const std::string& levelName, TheEnumManager::GAME_MODE mode);
    void Hide();
};
