/*
 * Shows and hides popups by switching the objects in LIST_POP_UP on and off, with their sibling
 * order deciding which one is in front. One instance, held in Instance, survives scene changes. A
 * show or hide first changes an object, then works out again which popup keeps its window, then
 * posts the event unless the loading overlay was meant. Scene changes run as a coroutine behind
 * that overlay, with bLoadingScene turning away further requests meanwhile.
 */
#include "ui/TheUiManager.h"

#include <array>

#include "battle/flow/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace {
// Read by enum value, so the order must follow POP_UP: value 9 gives "loading". Too many names
// fail to compile, but a missing one compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, TheUiManager::kPopupCount> kPopupNames = {
    "setting", "pause", "note",   "about_us", "shop",     "victory",  "gameover",
    "rate",    "video_reward", "loading", "reward", "check_in", "tutorial", "connect_wallet",
};
/// 16:9 as the single-precision constant the fitting rule compares against.
constexpr float kWideAspect = 1.7777778f;
/// In front of every other canvas.
constexpr int kPopupCanvasOrder = 20000;
}  // namespace

std::string_view TheUiManager::NameOf(POP_UP popup) {
    const int index = int(popup);
    return index >= 0 && index < kPopupCount ? kPopupNames[size_t(index)] : std::string_view{};
}

void TheUiManager::Awake() {
    // A second manager removes itself and returns before it can replace Instance or count popups.
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    scene().DontDestroyOnLoad(gameObject());
    // Counted once, here: entries added to the list later are not reached by the loops bounded by
    // this count.
    iTotalPopup = std::int32_t(LIST_POP_UP.size());
}

void TheUiManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the manager that stays.
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* TheUiManager::PopupObject(POP_UP popup) const {
    const int index = int(popup);
    if (index < 0 || index >= int(LIST_POP_UP.size())) {
        engine::Log::Warning("POPUP: no popup at index " + std::to_string(index));
        return nullptr;
    }
    // The entry is picked by position, not by its ePopup, and the result can be null for an unset
    // object, so callers test it.
    return LIST_POP_UP[size_t(index)].objPopup.get();
}

void TheUiManager::ShowPopup(POP_UP popup) {
    engine::GameObject* object = PopupObject(popup);
    if (object) {
        object->SetActive(true);
        // When the popup shown is the overlay itself, it has just been activated, so this test
        // normally finds it up and moves it last, over its siblings.
        const engine::GameObject* overlay = PopupObject(POP_UP::loading);
        if (overlay && overlay->activeInHierarchy()) {
            object->transform.SetAsLastSibling();
        } else {
            object->transform.SetSiblingIndex(iTotalPopup - 1);
        }
    }
    // Must follow the reordering, since isOnTop reads the sibling order.
    ShowFrontWindowOnly();
    if (popup != POP_UP::loading) TheEventManager::PostGameEvent_OnShowPopup();
}

void TheUiManager::ShowFrontWindowOnly() {
    // A negative count would turn into a huge size_t, hence the clamp to 0; the smaller of the
    // count and the list size keeps the index in range.
    const size_t count = std::min(size_t(std::max(0, iTotalPopup)), LIST_POP_UP.size());
    for (size_t i = 0; i < count; ++i) {
        const PopUp& entry = LIST_POP_UP[i];
        if (entry.ePopup == POP_UP::loading || !entry.objPopup) continue;
        // A popup under another keeps its backdrop and its state, but not its window: a smaller
        // window in front would leave the edges of the one behind showing round it.
        for (engine::Transform* child : entry.objPopup->transform.children()) {
            if (child->gameObject().name != kWindowName) continue;
            // A hidden popup gets its window switched back on, so it is complete when next shown.
            // With pause under setting, pause loses its window until setting is hidden.
            const bool front = !entry.objPopup->activeSelf() || isOnTop(entry.ePopup);
            if (child->gameObject().activeSelf() != front) child->gameObject().SetActive(front);
        }
    }
}

void TheUiManager::ShowPopup(POP_UP popup, float delaySeconds) {
    // Finished handles are dropped at each new request, so the list does not grow over a long run.
    std::erase_if(m_delayedShows, [](const engine::SequenceHandle& h) { return !h.IsRunning(); });
    m_delayedShows.push_back(StartCoroutine(IeShowPop(popup, delaySeconds)));
}

engine::Sequence TheUiManager::IeShowPop(POP_UP popup, float delaySeconds) {
    engine::Log::Info("poup 1");
    co_await engine::WaitForSeconds(delaySeconds);
    engine::Log::Info("poup 2");
    ShowPopup(popup);
}

void TheUiManager::HidePopup(POP_UP popup) {
    if (engine::GameObject* object = PopupObject(popup)) object->SetActive(false);
    // With this popup inactive, the one beneath may now be in front and gets its window back.
    ShowFrontWindowOnly();
    if (popup != POP_UP::loading) TheEventManager::PostGameEvent_OnHidePopup();
}

void TheUiManager::HideAll() {
    const size_t count = std::min(size_t(std::max(0, iTotalPopup)), LIST_POP_UP.size());
    for (size_t i = 0; i < count; ++i) {
        const PopUp& entry = LIST_POP_UP[i];
        if (entry.ePopup != POP_UP::loading && entry.objPopup) entry.objPopup->SetActive(false);
    }
    ShowFrontWindowOnly();
}

bool TheUiManager::isOnTop(POP_UP popup) const {
    const engine::GameObject* object = PopupObject(popup);
    if (!object || !object->activeInHierarchy()) return false;
    const engine::Transform* parent = object->transform.parent();
    if (!parent) return true;
    const engine::GameObject* overlay = PopupObject(POP_UP::loading);
    const auto& siblings = parent->children();
    // Later siblings lie in front, so a popup at index 3 is checked against 4 and up. One active
    // sibling other than the overlay is enough to put it behind.
    for (size_t i = size_t(object->transform.GetSiblingIndex()) + 1; i < siblings.size(); ++i) {
        const engine::GameObject& above = siblings[i]->gameObject();
        if (&above != overlay && above.activeSelf()) return false;
    }
    return true;
}

bool TheUiManager::isShowing() const {
    const size_t count = std::min(size_t(std::max(0, iTotalPopup)), LIST_POP_UP.size());
    for (size_t i = 0; i < count; ++i) {
        const PopUp& entry = LIST_POP_UP[i];
        if (entry.ePopup == POP_UP::loading) continue;
        if (const engine::GameObject* object = entry.objPopup.get(); object && object->activeInHierarchy()) return true;
    }
    return false;
}

bool TheUiManager::isShowing(POP_UP popup) const {
    const engine::GameObject* object = PopupObject(popup);
    return object && object->activeInHierarchy();
}

void TheUiManager::SetCameraForPopupCanvas(engine::Camera& camera) {
    if (m_CanvasOfPopup) {
        m_CanvasOfPopup->worldCamera = engine::Ref<engine::Camera>(camera);
        m_CanvasOfPopup->sortingOrder = kPopupCanvasOrder;
    }
    // The camera keeps the 16:9 view on every later resize too; the bars beside it stay black.
    camera.SetLetterboxAspect(kWideAspect);
    const float screenAspect = float(engine::Screen::width()) / float(engine::Screen::height());
    // The exact comparison works for true 16:9 sizes: 1920 / 1080 rounds to the same float as the
    // constant. 1280 x 800 gives 1.6 and gets the black camera.
    if (screenAspect != kWideAspect) CreateBackgroundCamera();
}

void TheUiManager::CreateBackgroundCamera() {
    // Found by name, so repeated calls in one scene keep a single black camera.
    if (scene().Find("BlackCamera")) return;
    engine::GameObject& object = scene().CreateObject("BlackCamera");
    auto& black = object.AddComponent<engine::Camera>();
    // No layer is selected, so this camera contributes only its black clear colour.
    black.cullingMask = 0;
    black.clearFlags = engine::Camera::ClearFlags::SolidColor;
    black.backgroundColor = engine::Color::black();
    black.depth = -3.0f;
}

void TheUiManager::LoadScene(SCENE target) {
    if (bLoadingScene) return;
    // Set before the coroutine starts, so a second request leaves CURRENT_SCENE at the first
    // target.
    bLoadingScene = true;
    CURRENT_SCENE = target;
    // A game-over show still pending from the battle being left must not open, and stop time, in
    // the next scene.
    for (const auto& pending : m_delayedShows) StopCoroutine(pending);
    m_delayedShows.clear();
    StartCoroutine(IeLoadScene(target));
}

engine::Sequence TheUiManager::IeLoadScene(SCENE target) {
    ShowPopup(POP_UP::loading);
    // A paused battle may have stopped game time; the next scene must start with it running. The
    // waits here count real time and do not depend on it.
    engine::Time::timeScale = 1.0f;
    co_await engine::WaitForSecondsRealtime(0.25f);
    scene().LoadScene(target == SCENE::Menu ? "Menu" : "Gameplay");
    co_await engine::WaitForSecondsRealtime(0.1f);
    bLoadingScene = false;
    // Ends delayed shows requested while the change was running, which LoadScene could not have
    // cancelled. The flag is cleared first because this sequence is among the coroutines stopped.
    StopAllCoroutines();
}

void TheUiManager::LoadLink(std::string_view link) { engine::Application::OpenURL(link); }

std::string TheUiManager::ReportEmailLink(std::string_view address) {
    return "mailto:" + std::string(address) + "?subject=" + engine::Application::productName() + "-v" +
           engine::Application::version() + ": Bug Report" + "&body=" + "Hi Tosvik, \n ...";
}

void TheUiManager::ReportEmail() {
    if (!TheDataManager::Instance) return;
    engine::Application::OpenURL(ReportEmailLink(TheDataManager::Instance->GAME_INFO.strEmailReport));
}

void TheUiManager::AutoUpdateListEnum() {
    // ShowFrontWindowOnly passes ePopup to isOnTop, which looks up by position, so a mismatch
    // would test another popup's object.
    for (size_t i = 0; i < LIST_POP_UP.size(); ++i) LIST_POP_UP[i].ePopup = POP_UP(i);
}
