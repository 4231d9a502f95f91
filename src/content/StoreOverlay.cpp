#include "content/StoreOverlay.h"

#include <map>
#include <string>

#include "content/Palette.h"
#include "content/UiFactory.h"
#include "data/TheDataManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/HouseRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SandboxStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetization/HouseRewardedCard.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/SandboxPurchaseDialog.h"
#include "monetization/TheAdsManager.h"

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr engine::Color kInk = Palette::ink;
constexpr engine::Color kTitle = Palette::ui_red_dark;
// Anchors are shares of the parent's size with y pointing up, so offsets from the top are negative
// and those from the bottom positive.
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f}, kBottom{0.5f, 0};
/// Above the popup canvas (20000): the stand-ins answer for the platform, over whatever is open.
constexpr int kOverlayOrder = 30000;

/// A full-screen layer of the overlay that takes every press while it shows, with its window.
GameObject& Layer(Scene& scene, GameObject& overlay, const char* name, Vec2 windowSize, const char* title, GameObject*& layer) {
    // Gives back two objects: the window, to be filled by the caller, and through the last
    // parameter the layer, which carries the dialog component and is what gets hidden. Hiding the
    // layer removes the dark backdrop together with the window.
    layer = &UiFactory::Filling(scene, overlay, name);
    layer->AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.7f};
    GameObject& window = UiFactory::Picture(scene, *layer, "Window", {kCentre, {0, 0}, windowSize}, "sprites/ui/panel.svg").gameObject();
    UiFactory::Label(scene, window, "Title", {kTop, {0, -40}, {windowSize.x - 80, 100}}, title, 76, TextAnchor::MiddleCenter, kTitle);
    return window;
}

// The component sits on the layer and reaches its labels and buttons through the fields set here,
// so each one needs a value before the dialog is first presented. Product and price start empty,
// since they are known only when a purchase is asked for.
SandboxPurchaseDialog& BuildPurchaseDialog(Scene& scene, GameObject& overlay) {
    GameObject* layer = nullptr;
    GameObject& window = Layer(scene, overlay, "SandboxPurchaseDialog", {1040, 640}, "CONFIRM PURCHASE", layer);
    auto& dialog = layer->AddComponent<SandboxPurchaseDialog>();
    dialog.txtNotice = UiFactory::Label(scene, window, "Notice", {kTop, {0, -160}, {960, 60}}, SandboxPurchaseDialog::kNoticeText, 40,
                                        TextAnchor::MiddleCenter, Palette::fire_red);
    dialog.txtProduct = UiFactory::Label(scene, window, "Product", {kTop, {0, -260}, {960, 70}}, "", 56, TextAnchor::MiddleCenter, kInk);
    dialog.txtPrice = UiFactory::Label(scene, window, "Price", {kTop, {0, -345}, {960, 70}}, "", 52, TextAnchor::MiddleCenter, kTitle);
    dialog.buCancel =
        UiFactory::Button(scene, window, "Cancel", {kBottom, {-210, 60}, {340, 120}}, "sprites/ui/button_red.svg", "CANCEL", 48);
    // The two buttons are 420 apart and 340 wide, which leaves a gap of 80 between buying and
    // cancelling.
    dialog.buBuy = UiFactory::Button(scene, window, "Buy", {kBottom, {210, 60}, {340, 120}}, "sprites/ui/button_green.svg", "BUY", 48);
    // Hidden only after everything is in place; an active layer would cover the game and take its
    // presses from the start.
    layer->SetActive(false);
    return dialog;
}

/// The card's question before an early close, over the card's own window so that the count-down
/// stays in sight beneath it.
void BuildCloseQuestion(Scene& scene, GameObject& window, HouseRewardedCard& card) {
    GameObject& cover = UiFactory::Filling(scene, window, "ConfirmClose");
    cover.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.55f};
    GameObject& box = UiFactory::Picture(scene, cover, "Box", {kCentre, {0, 40}, {1040, 460}}, "sprites/ui/panel.svg").gameObject();
    card.txtConfirmClose = UiFactory::Label(scene, box, "Question", {kTop, {0, -60}, {900, 200}}, HouseRewardedCard::kConfirmCloseText,
                                            48, TextAnchor::MiddleCenter, kInk);
    card.buKeepWatching = UiFactory::Button(scene, box, "KeepWatching", {kBottom, {-230, 60}, {420, 120}}, "sprites/ui/button_green.svg",
                                            "KEEP WATCHING", 40);
    card.buCloseAnyway =
        UiFactory::Button(scene, box, "CloseAnyway", {kBottom, {230, 60}, {420, 120}}, "sprites/ui/button_red.svg", "CLOSE", 40);
    // The card gets the whole cover, so showing or hiding this one object also switches the
    // question and both buttons.
    card.objConfirmClose = cover;
    cover.SetActive(false);
}

HouseRewardedCard& BuildRewardedCard(Scene& scene, GameObject& overlay) {
    GameObject* layer = nullptr;
    // Kept in one constant because the close button works out its place from the same size the
    // window is built with.
    const Vec2 size{1300, 760};
    GameObject& window = Layer(scene, overlay, "HouseRewardedCard", size, "ARCFALL TIPS", layer);
    auto& card = layer->AddComponent<HouseRewardedCard>();
    card.LIST_TIPS = {
        "A hit on a bare head kills at once: aim high against enemies without a hat.",
        "Hats and shields soak up hits until they break. Knock them off, then strike.",
        "Your throw can knock an enemy projectile out of the air.",
        "Freeze holds every enemy in place: a good moment for careful headshots.",
        "Casters move after they throw. Watch where they land before you answer.",
        "Better weapons hit harder and fly faster. Visit the shop between battles.",
    };
    // The icon is only decoration and must not catch presses.
    UiFactory::Picture(scene, window, "Icon", {kTop, {0, -200}, {120, 120}}, "sprites/ui/icon_video.svg").raycastTarget = false;
    card.txtTip = UiFactory::Label(scene, window, "Tip", {kCentre, {0, -20}, {1120, 200}}, "", 48, TextAnchor::MiddleCenter, kInk);
    card.txtCountdown =
        UiFactory::Label(scene, window, "Countdown", {kBottom, {0, 80}, {900, 80}}, "", 52, TextAnchor::MiddleCenter, kTitle);
    card.buClose = UiFactory::CloseButton(scene, window, size);
    // Made once the tip, count-down and close button exist, as the question has to lie over them.
    BuildCloseQuestion(scene, window, card);
    layer->SetActive(false);
    return card;
}

/// What the sandbox store sells: the sold packs, named and priced as their records say.
std::map<std::string, engine::SandboxStore::CatalogEntry> SandboxCatalog() {
    std::map<std::string, engine::SandboxStore::CatalogEntry> catalog;
    // Without a data manager the store simply has nothing to sell.
    if (!TheDataManager::Instance) return catalog;
    for (const IAPdata& pack : TheDataManager::Instance->m_IapMananger.LIST_IAP_IN_GAME) {
        // A pack with no store key cannot be asked for by key, so it is left out. If two packs
        // share a key the first one stays, because emplace does not replace an entry.
        if (!pack.strIdKeyStore.empty()) catalog.emplace(pack.strIdKeyStore, engine::SandboxStore::CatalogEntry{pack.strName, pack.fDollarPrice});
    }
    return catalog;
}

// Either service may be absent, in which case its pointer is null and its window is built but
// stays unused.
void ConnectStandIns(Scene& scene, SandboxPurchaseDialog& dialog, HouseRewardedCard& card) {
    auto& services = scene.GetService<engine::PlatformServices>();
    if (engine::SandboxStore* store = services.sandboxStore()) {
        // The catalogue is a copy taken now; packs or prices changed later do not reach the store
        // through it.
        store->SetCatalog(SandboxCatalog());
        // The callback can outlive the dialog, so it holds a reference that can be tested instead
        // of a bare pointer.
        engine::Ref<SandboxPurchaseDialog> ask(dialog);
        store->SetConfirmer([ask](const engine::Product& product, std::function<void(bool)> answer) {
            // The dialog takes over the answer, and returning here keeps the moved-from function
            // from being called below.
            if (ask) return ask->Present(product, std::move(answer));
            // With the dialog gone the purchase is refused, so the store still receives an answer
            // and does not wait for one.
            answer(false);
        });
    }
    if (engine::HouseRewardedVideo* house = services.houseRewardedVideo()) {
        engine::Ref<HouseRewardedCard> show(card);
        house->SetPresenter([show](std::function<void(HouseRewardedCard::ShowResult)> finish) {
            if (show) return show->Present(std::move(finish));
            // Same rule as for the store: a missing card reports a failed show, so whoever asked
            // for the video is told.
            finish(HouseRewardedCard::ShowResult::Failed);
        });
    }
}

}  // namespace

void InstallMonetization(Scene& scene) {
    scene.Build([](Scene& s) -> GameObject& {
        GameObject& overlay = s.CreateObject("PlatformOverlay");
        overlay.AddComponent<engine::Canvas>().sortingOrder = kOverlayOrder;
        s.DontDestroyOnLoad(overlay);
        // C++ does not fix which of the two windows is built first, so neither may depend on the
        // other. Both are complete before the connection is made.
        ConnectStandIns(s, BuildPurchaseDialog(s, overlay), BuildRewardedCard(s, overlay));
        return overlay;
    });
    GameObject& store = scene.CreateObject("InAppPurchaseManager");
    scene.DontDestroyOnLoad(store);
    store.AddComponent<InAppPurchaseManager>();
    // Both services are used: the network stands in without ever loading, the video service
    // offers the house card.
    scene.CreateObject("TheAdsManager").AddComponent<TheAdsManager>();
}
