#pragma once
#include "engine/core/Component.h"
#include "online/GameApi.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

/// The wallet popup: the player types a wallet code and links the account behind it, or disconnects
/// the linked one. It shows the linked state (at most a second late, through a repeating SetUp) and
/// the service's error line.
class WalletConnect : public engine::Component {
public:
    static inline WalletConnect* Instance = nullptr;

    engine::Ref<engine::Button> buClose;
    /// Connects or disconnects; its children hold the "Note" marker and the label (the first text).
    engine::Ref<engine::Button> buCncctWal;
    /// Where the code is typed; shows "Wallet linked" while linked.
    engine::Ref<engine::InputField> WalletAddress;
    engine::Ref<engine::Text> errorMsg;
    /// Whether an account was linked when the popup first started; nothing reads it.
    bool isConnected = false;

    void SetButton(engine::Button& bu);
    /// Disconnects a linked account, or links the typed code; with nothing typed it does nothing.
    void Save();
    /// Makes the button, its marker and the field show whether an account is linked.
    void SetUp();
    /// The service answered the link: stores the account id and syncs, or shows why it refused.
    void walletConnectSuccess(const GameApi::walletResponse& res);
    void walletConnectFail();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowError(const std::string& text);
};
