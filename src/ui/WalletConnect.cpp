/*
 * Links and unlinks a wallet from one popup, with the value stored in PlayerPrefs as the mark of a
 * link. Save either clears that value or sends the typed code to the ApiManager;
 * walletConnectSuccess stores the account id that comes back. SetUp redraws the button and field
 * from the stored value every second, so a link made in the meantime appears without a direct
 * call.
 */
#include "ui/WalletConnect.h"

#include "battle/flow/TheSoundManager.h"
#include "data/StoredNames.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ApiManager.h"
#include "ui/MainCode_Menu.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

namespace {

constexpr const char* kNetworkError = "Network Error";
/// The first SetUp comes just after the popup opens, then one each second while it shows.
constexpr float kSetUpDelay = 0.1f;
constexpr float kSetUpInterval = 1.0f;
constexpr int kConnectFontSize = 38;
constexpr int kDisconnectFontSize = 32;

// An empty stored value means no link, which is why unlinking writes an empty string.
bool IsLinked() { return !engine::PlayerPrefs::GetString(StoredNames::kWallet).empty(); }

/// The menu's wallet marker follows the link, if a menu is still up to show it.
void RefreshMenuMarker() {
    if (MainCode_Menu::Instance) MainCode_Menu::Instance->handleIsWalletConnected();
}

}  // namespace

void WalletConnect::Awake() {
    // An extra copy destroys itself without taking over Instance, and OnDestroy leaves the pointer
    // alone for it.
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    // It survives scene loads with the popup canvas it sits under.
    Instance = this;
}

void WalletConnect::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WalletConnect::Start() {
    ShowError("");
    WireButtons(*this, {buClose, buCncctWal});
    // Read once here; SetUp and Save ask IsLinked afresh instead of using this flag.
    isConnected = IsLinked();
}

void WalletConnect::OnEnable() {
    ShowError("");
    InvokeRepeating("SetUp", kSetUpDelay, kSetUpInterval, [this] { SetUp(); });
}

// Given no name, this stops every repeating call of the component.
void WalletConnect::OnDisable() { CancelInvoke(); }

void WalletConnect::SetButton(engine::Button& bu) {
    if (&bu == buClose.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::connect_wallet);
    } else if (&bu == buCncctWal.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
        Save();
    }
}

void WalletConnect::Save() {
    ShowError("");
    // The same button works both ways, so the stored link decides which: with one present, the
    // press removes it.
    if (IsLinked()) {
        engine::PlayerPrefs::SetString(StoredNames::kWallet, "");
        engine::PlayerPrefs::Save();
        if (WalletAddress) WalletAddress->SetText("");
        // Called after the value is cleared, so the button reads Connect at once rather than at
        // the next tick.
        SetUp();
        if (ApiManager::Instance) ApiManager::Instance->getFailAccountInfo();
        RefreshMenuMarker();
        return;
    }
    if (!WalletAddress || WalletAddress->text().empty()) return;
    // The code itself is the key to the account, so the log only says that a link was tried.
    engine::Log::Info("wallllleeeeeee link attempted");
    if (ApiManager::Instance) ApiManager::Instance->connectWallet(WalletAddress->text());
}

void WalletConnect::SetUp() {
    if (!buCncctWal) return;
    engine::GameObject& button = buCncctWal->gameObject();
    if (auto* image = button.GetComponent<engine::Image>()) image->color = engine::Color::white();
    engine::Transform* note = button.transform.Find("Note");
    engine::Text* label = button.GetComponentInChildren<engine::Text>(true);
    const bool linked = IsLinked();
    if (note) note->gameObject().SetActive(!linked);
    if (label) {
        label->text = linked ? "Disconnect" : "Connect";
        label->fontSize = linked ? kDisconnectFontSize : kConnectFontSize;
    }
    if (!WalletAddress) return;
    // While unlinked the text is left alone, because this runs every second and would wipe what is
    // being typed.
    if (linked) WalletAddress->SetText("Wallet linked");
    WalletAddress->readOnly = linked;
}

void WalletConnect::walletConnectSuccess(const GameApi::walletResponse& res) {
    engine::Log::Info(std::string("wallet link ") + (res.success ? "accepted" : "refused: " + engine::LogText(res.message)));
    // An id of exactly the limit is still stored; a longer one ends as a network error with the
    // previous value untouched.
    if (res.success && res.accountId.size() > GameApi::kLongestStoredText) {
        // An id that long is no account id; storing it would send it back with every query.
        engine::Log::Warning("The linked account id of " + std::to_string(res.accountId.size()) + " bytes is longer than " +
                             std::to_string(GameApi::kLongestStoredText) + "; the link is not stored");
        walletConnectFail();
        return;
    }
    if (res.success) {
        engine::PlayerPrefs::SetString(StoredNames::kWallet, res.accountId);
        engine::PlayerPrefs::Save();
        RefreshMenuMarker();
        if (ApiManager::Instance) ApiManager::Instance->getAccountInfo();
        return;
    }
    // Reached by a refusal: the service's own message is shown, or the general one when it is
    // empty.
    ShowError(res.message.empty() ? kNetworkError : res.message);
    if (ApiManager::Instance) ApiManager::Instance->getFailAccountInfo();
}

void WalletConnect::walletConnectFail() { ShowError(kNetworkError); }

void WalletConnect::ShowError(const std::string& text) {
    if (errorMsg) errorMsg->text = text;
}
