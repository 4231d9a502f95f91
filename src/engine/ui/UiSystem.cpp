/*
 * Routes each left mouse press to the topmost UI element under the pointer, and to a world
 * collider only when no graphic took it. OnInput has to run before OnPointerPress in a frame,
 * because it refreshes the canvases and sets m_pressTaken, which the world step reads. Between
 * frames, m_pressed keeps the element being held until release, and m_focused names the field that
 * receives typing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

bool ClipContains(const UiElement& element, Vec2 screen) {
    if (!element.clip) return true;
    // Screen y runs up and SDL's runs down, so y is flipped: on a 1080-pixel-high screen, y 1000
    // becomes 80.
    const SDL_Point p{int(screen.x), Screen::height() - int(screen.y)};
    return SDL_PointInRect(&p, &*element.clip);
}

Selectable* HandlerOf(const Graphic& graphic) { return graphic.gameObject().GetComponentInParent<Selectable>(); }

}  // namespace

UiSystem::UiSystem(Scene& scene) : SceneService(scene) { scene.GetService<InputSystem>(); }

UiSystem::Hit UiSystem::RaycastHit(Vec2 screen) const {
    // Sorts a copy, so the shared list keeps its enabling order. The stable sort keeps that order
    // among equal sortingOrder values, and the reverse walk then asks the latest enabled first.
    std::vector<Canvas*> canvases = Canvas::allCanvases();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Topmost first: the last canvas drawn, and inside it the last element drawn.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->screenRect().Contains(screen)) continue;
        const Vec2 point = (*canvas)->ScreenToCanvas(screen);
        // Interactable is not tested here: an element in a switched-off group still stops the
        // press, and the flag is passed on in the Hit.
        const std::optional<UiElement> hit = (*canvas)->FindTopmost([&](const UiElement& e) {
            return e.graphic->raycastTarget && e.blocksRaycasts && ClipContains(e, screen) && e.graphic->HitTest(point);
        });
        if (hit) return {hit->graphic, hit->interactable};
    }
    return {};
}

Graphic* UiSystem::Raycast(Vec2 screen) const { return RaycastHit(screen).graphic; }

bool UiSystem::IsOver(Vec2 screen, const Selectable& selectable) const {
    const Graphic* hit = Raycast(screen);
    return hit && HandlerOf(*hit) == &selectable;
}

void UiSystem::Focus(InputField* field) {
    InputField* previous = m_focused.get();
    // Set before the previous field is deactivated, so code run by that call already finds the new
    // focus. Focusing the same field again does not end its edit.
    m_focused = field;
    if (previous && previous != field) previous->DeactivateInputField();
}

void UiSystem::PressBegan(Vec2 screen) {
    const Hit hit = RaycastHit(screen);
    Selectable* handler = hit.graphic ? HandlerOf(*hit.graphic) : nullptr;
    // Any graphic hit counts, even one with no handler or a disabled one, so a plain panel shields
    // the world behind it.
    m_pressTaken = hit.graphic != nullptr;
    // Compares handlers, not graphics, so pressing a child graphic of the focused field keeps its
    // edit going.
    if (InputField* field = m_focused.get(); field && static_cast<Selectable*>(field) != handler) {
        field->DeactivateInputField();
    }
    if (handler && handler->interactable() && hit.interactable && handler->isActiveAndEnabled()) {
        m_pressed = handler;
        handler->OnPointerDown();
    }
}

void UiSystem::OnInput() {
    for (Canvas* canvas : Canvas::allCanvases()) canvas->Refresh();
    m_pressTaken = false;
    const Vec2 pointer = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0)) PressBegan(pointer);
    if (Selectable* pressed = m_pressed.get(); pressed && Input::GetMouseButton(0)) {
        pressed->OnPointerOver(IsOver(pointer, *pressed));
    }
    if (Selectable* pressed = m_pressed.get(); pressed && !Input::GetMouseButton(0)) {
        // Cleared before the handler runs, so the release is delivered once and the handler finds
        // no press still held here.
        m_pressed.Reset();
        pressed->OnPointerUp(IsOver(pointer, *pressed));
    }
    // Reads the focus after the press is handled, so a field focused by this frame's press gets
    // this frame's typing.
    if (InputField* field = m_focused.get()) field->ProcessTyping();
}

void UiSystem::OnPointerPress() {
    if (!Input::GetMouseButtonDown(0) || m_pressTaken) return;
    const Camera* camera = Camera::main();
    const Vec3 pointer = Input::mousePosition();
    // A press on a letterbox bar is on no part of the world.
    if (!camera || !camera->pixelRect().Contains(pointer.xy())) return;
    Collider2D* picked = Physics2D::PickTopmost(scene(), camera->ScreenToWorldPoint(pointer).xy());
    if (!picked) return;
    // Handlers may add or destroy components; each receiver is checked before it is called.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : picked->gameObject().components()) receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers) {
        if (Component* component = receiver.get()) component->OnMouseDown();
    }
}

}  // namespace engine
