#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

/// Owns every popup of the game: all of them sit under one popup canvas that lives for the whole
/// run, so the same popup objects serve the menu and the battle. A popup is shown by activating its
/// object and hidden by deactivating it; several may show at once, the newest on top. Showing and
/// hiding post OnShowPopup / OnHidePopup, on which the battle pauses and resumes. The loading
/// overlay is the exception everywhere: it posts nothing and never counts as a popup showing.
class TheUiManager : public engine::Component {
public:
    /// The value is also the popup's index in LIST_POP_UP.
    enum class POP_UP : std::int32_t {
        setting = 0,
        pause,
        note,
        about_us,
        shop,
        victory,
        gameover,
        rate,
        video_reward,
        loading,
        reward,
        check_in,
        tutorial,
        connect_wallet,
    };
    static constexpr int kPopupCount = int(POP_UP::connect_wallet) + 1;
    static std::string_view NameOf(POP_UP popup);

    /// The member name is the name of the scene it loads.
    enum class SCENE : std::int32_t { Menu = 0, Gameplay = 1 };

    struct PopUp {
        POP_UP ePopup = POP_UP::setting;
        engine::Ref<engine::GameObject> objPopup;
    };

    static inline TheUiManager* Instance = nullptr;

    /// One entry per member, in member order.
    std::vector<PopUp> LIST_POP_UP;
    SCENE CURRENT_SCENE = SCENE::Menu;
    /// The canvas every popup sits under (set when the manager is built).
    engine::Ref<engine::Canvas> m_CanvasOfPopup;

    /// Shows the popup now, on top of the others (above the loading overlay while that is up).
    void ShowPopup(POP_UP popup);
    /// Shows the popup after delaySeconds of game time; a completed scene change cancels it.
    void ShowPopup(POP_UP popup, float delaySeconds);
    /// Hides the popup; the event is posted even if it was not showing.
    void HidePopup(POP_UP popup);
    /// Hides every popup but the loading overlay, posting nothing.
    void HideAll();
    /// Whether any popup other than the loading overlay is showing.
    bool isShowing() const;
    bool isShowing(POP_UP popup) const;
    /// The component of the live popup's object, or nullptr while that popup is not showing.
    template <class Popup>
    Popup* ShowingPopup(POP_UP popup) const {
        if (!isShowing(popup)) return nullptr;
        return LIST_POP_UP[size_t(popup)].objPopup->template GetComponent<Popup>();
    }
    /// Whether this popup shows with no other popup over it (the loading overlay aside), so that
    /// keys meant for the popup in front reach it alone.
    bool isOnTop(POP_UP popup) const;
    /// The name of a popup's framed window among its children (the popup itself is its backdrop).
    static constexpr const char* kWindowName = "Window";
    /// From a scene change being accepted until a moment after the new scene has loaded.
    bool isLoadingScene() const { return bLoadingScene; }
    /// Ties the popup canvas to a scene camera, in front of everything, and fits the camera to
    /// 16:9 with black bars on the other sides.
    void SetCameraForPopupCanvas(engine::Camera& camera);
    /// Changes to the scene behind the loading overlay. A request while a change runs is dropped.
    void LoadScene(SCENE scene);
    /// Opens a web link with the desktop's handler.
    void LoadLink(std::string_view link);
    /// Opens the problem-report mail addressed to the game information's report address.
    void ReportEmail();
    /// The problem-report mail link, as ReportEmail opens it.
    static std::string ReportEmailLink(std::string_view address);
    /// Makes every entry's ePopup agree with its position in the list.
    void AutoUpdateListEnum();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* PopupObject(POP_UP popup) const;
    engine::Sequence IeShowPop(POP_UP popup, float delaySeconds);
    engine::Sequence IeLoadScene(SCENE scene);
    void CreateBackgroundCamera();
    /// Shows the window of the front popup only; the popups behind keep their backdrops.
    void ShowFrontWindowOnly();

    std::int32_t iTotalPopup = 0;
    bool bLoadingScene = false;
    /// Delayed shows still waiting; a scene change cancels them the moment it is accepted.
    std::vector<engine::SequenceHandle> m_delayedShows;
};
