#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

/// How to play, shown on level 1 and from the pause popup, on two pages: aiming with the pointer
/// first, then the keys, the pad, the supports and the held triple throw. It opens on the first.
class Tutorial : public engine::Component {
public:
    engine::Ref<engine::Button> buClose;
    /// Turns to the other page; its caption names where it leads.
    engine::Ref<engine::Button> buPage;
    engine::Ref<engine::Text> txtPage;
    engine::Ref<engine::GameObject> objPage1;
    engine::Ref<engine::GameObject> objPage2;

    void SetButton(engine::Button& _bu);
    void Start() override;
    void OnEnable() override;
    /// Shows page 1 or 2.
    void ShowPage(int page);
    int page() const { return m_page; }

private:
    int m_page = 1;
};
