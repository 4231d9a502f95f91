#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

/// How much a sideways offset counts against a button, beside the distance along the direction:
/// the next button in a column beats a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;

Vec2 Centre(const ScreenRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

bool Pressed(KeyCode key, GamepadButton pad) { return Input::GetKeyDownOrRepeat(key) || Input::GetButtonDown(pad); }

/// The direction the arrows or the d-pad ask for this frame, in screen space (y up); zero for none.
Vec2 KeyDirection() {
    if (Pressed(KeyCode::UpArrow, GamepadButton::DpadUp)) return {0, 1};
    if (Pressed(KeyCode::DownArrow, GamepadButton::DpadDown)) return {0, -1};
    if (Pressed(KeyCode::LeftArrow, GamepadButton::DpadLeft)) return {-1, 0};
    if (Pressed(KeyCode::RightArrow, GamepadButton::DpadRight)) return {1, 0};
    return {};
}

/// The stick's nearest of the four directions.
Vec2 MainDirection(Vec2 v) {
    if (std::abs(v.x) >= std::abs(v.y)) return {v.x > 0 ? 1.0f : -1.0f, 0};
    return {0, v.y > 0 ? 1.0f : -1.0f};
}

bool SubmitPressed() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
           Input::GetKeyDown(KeyCode::Space) || Input::GetButtonDown(GamepadButton::A);
}

bool ShiftHeld() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

}  // namespace

FocusNavigator::FocusNavigator(Scene& scene) : SceneService(scene) {
    // Both are services of this scene and go with it, so the renderer never outlives the layer.
    scene.GetService<UiSystem>();
    scene.GetService<Renderer>().Add(*this);
}

void FocusNavigator::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) m_focused.Reset();
}

Button* FocusNavigator::focused() const { return m_focused.get(); }

void FocusNavigator::Focus(Button* button) { m_focused = button; }

ScreenRect FocusNavigator::ScreenBounds(const Button& button) {
    const RectTransform& rt = RectTransform::Of(button.gameObject());
    const Canvas* canvas = button.gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return {};
    const UiRect local = rt.rect();
    const Affine2 toCanvas = rt.localToCanvas();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec2 corner : {local.min(), Vec2{local.max().x, local.y}, local.max(), Vec2{local.x, local.max().y}}) {
        const Vec2 p = canvas->CanvasToScreen(toCanvas.Apply(corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool FocusNavigator::IsReachable(const Button& button) const {
    if (!button.interactable() || !button.isActiveAndEnabled()) return false;
    const Graphic* hit = scene().GetService<UiSystem>().Raycast(Centre(ScreenBounds(button)));
    return hit && hit->gameObject().GetComponentInParent<Selectable>() == &button;
}

std::vector<Button*> FocusNavigator::Reachable() const {
    std::vector<Button*> buttons;
    for (const Canvas* canvas : Canvas::allCanvases()) {
        for (const UiElement& element : canvas->Elements()) {
            if (!element.interactable || !element.blocksRaycasts) continue;
            Button* button = element.graphic->gameObject().GetComponentInParent<Button>();
            if (button && std::find(buttons.begin(), buttons.end(), button) == buttons.end() && IsReachable(*button)) {
                buttons.push_back(button);
            }
        }
    }
    std::vector<std::pair<Vec2, Button*>> placed;
    for (Button* button : buttons) placed.emplace_back(Centre(ScreenBounds(*button)), button);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        // Centres within a pixel of each other's height are one row.
        if (std::abs(a.first.y - b.first.y) > 1.0f) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    for (size_t i = 0; i < placed.size(); ++i) buttons[i] = placed[i].second;
    return buttons;
}

Button* FocusNavigator::Neighbour(const std::vector<Button*>& reachable, Vec2 direction) const {
    const Vec2 from = Centre(ScreenBounds(*m_focused));
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* candidate : reachable) {
        if (candidate == m_focused.get()) continue;
        const Vec2 offset = Centre(ScreenBounds(*candidate)) - from;
        const float along = Vec2::Dot(offset, direction);
        if (along <= 0.0f) continue;
        const float score = along + kSidewaysWeight * std::abs(Vec2::Dot(offset, {-direction.y, direction.x}));
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Vec2 FocusNavigator::AskedDirection() {
    const Vec2 keys = KeyDirection();
    const Vec2 stick = Input::GetStick(GamepadStick::Left);
    const bool pushed = stick.Length() >= kStickPush;
    // One move per push: the stick has to come back before it moves the focus again.
    const bool freshPush = pushed && !m_stickPushed;
    m_stickPushed = pushed;
    if (keys != Vec2{}) return keys;
    return freshPush ? MainDirection(stick) : Vec2{};
}

Button* FocusNavigator::Step(const std::vector<Button*>& reachable, int offset) const {
    const auto at = std::find(reachable.begin(), reachable.end(), m_focused.get());
    const int count = int(reachable.size());
    const int index = at == reachable.end() ? 0 : int(at - reachable.begin()) + offset;
    return reachable[size_t(((index % count) + count) % count)];
}

void FocusNavigator::OnInput() {
    if (!m_enabled) return;
    if (Input::GetMouseButtonDown(0)) {
        m_focused.Reset();
        return;
    }
    // Arrows move the caret in a field that has the typing, and Space types a space.
    if (scene().GetService<UiSystem>().focused()) return;
    const Vec2 direction = AskedDirection();
    const bool tab = Input::GetKeyDownOrRepeat(KeyCode::Tab);
    const bool submit = SubmitPressed();
    const bool asked = direction != Vec2{} || tab || submit;
    // Between keys only the focused button is checked: the full search is for the frames that need it.
    if (!asked && (!m_focused || IsReachable(*m_focused))) return;

    const std::vector<Button*> reachable = Reachable();
    if (reachable.empty()) {
        m_focused.Reset();
        return;
    }
    if (!m_focused || std::find(reachable.begin(), reachable.end(), m_focused.get()) == reachable.end()) {
        // A popup opened over it or it went away: the focus moves to what is in front now, and a
        // key that only showed the focus does nothing more.
        m_focused = reachable.front();
        return;
    }
    if (tab) {
        m_focused = Step(reachable, ShiftHeld() ? -1 : 1);
    } else if (direction != Vec2{}) {
        if (Button* next = Neighbour(reachable, direction)) m_focused = next;
    } else if (submit) {
        m_focused->Submit();
    }
}

int FocusNavigator::layerOrder() const { return INT_MAX; }

void FocusNavigator::DrawScreen(Painter& painter) {
    const Button* button = m_focused.get();
    if (!m_enabled || !button || !button->isActiveAndEnabled()) return;
    const ScreenRect r = ScreenBounds(*button);
    const float w = frameWidth;
    // Just outside the button, in SDL's pixels (origin top-left).
    const float left = r.x - w, top = float(Screen::height()) - (r.y + r.height) - w;
    const float width = r.width + 2 * w, height = r.height + 2 * w;
    painter.FillRect({left, top, width, w}, frameColor);
    painter.FillRect({left, top + height - w, width, w}, frameColor);
    painter.FillRect({left, top + w, w, height - 2 * w}, frameColor);
    painter.FillRect({left + width - w, top + w, w, height - 2 * w}, frameColor);
}

}  // namespace engine
