#include "content/MenuPopups.h"

#include "content/BattlePopups.h"
#include "content/Palette.h"
#include "content/UiFactory.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Note.h"

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kActionSize{340, 120};

}  // namespace

void BuildNotePopup(Scene& scene, GameObject& popup) {
    GameObject& window = PopupWindow(scene, popup, {900, 600}, "NOTICE");
    auto& note = popup.AddComponent<Note>();
    note.txtContent = UiFactory::Label(scene, window, "Content", {kTop, {0, -250}, {780, 200}}, "", 52,
                                       TextAnchor::MiddleCenter, Palette::ink);
    note.buBack = UiFactory::Button(scene, window, "Back", {kTopRight, {-50, -50}, {84, 84}}, "sprites/ui/icon_close.svg");
    note.buDone = UiFactory::Button(scene, window, "Done", {kBottom, {0, 60}, kActionSize}, "sprites/ui/button_green.svg", "OK", 52);
}
