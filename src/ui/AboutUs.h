#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CreditsView;

/// Who makes the game: its logo, address, contact mail and the running version, with links to the
/// store page and the maker's other games, and the credits and third-party notices (the shipped
/// THIRD-PARTY.md) in a scrolling view.
class AboutUs : public engine::Component {
public:
    engine::Ref<engine::Button> buBack;
    engine::Ref<engine::Button> buLikeUs;
    engine::Ref<engine::Button> buMoregame;
    engine::Ref<engine::Text> txtContent;
    /// The product name and version of the running program.
    engine::Ref<engine::Text> txtVersion;
    engine::Ref<engine::Image> imaLogo;
    engine::Ref<CreditsView> m_Credits;
    /// The notices file, in the assets folder.
    static constexpr const char* kNoticesFile = "THIRD-PARTY.md";

    /// "Add: <address>\n Email: <contact>" from the game information.
    static std::string ContentText(const std::string& address, const std::string& contact);
    static std::string VersionText();

    void SetButton(engine::Button& _bu);

    void Start() override;
};
