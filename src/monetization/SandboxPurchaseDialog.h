#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
struct Product;
}  // namespace engine

/// The sandbox store's confirmation: it names the product and its price, says plainly that no
/// money is charged, and answers the store with Buy or Cancel. It sits on its own object above
/// every popup and shows only while a purchase waits for the answer.
class SandboxPurchaseDialog : public engine::Component {
public:
    /// The line that tells the player this is no real purchase.
    static constexpr const char* kNoticeText = "Sandbox purchase \u2014 no money is charged";

    engine::Ref<engine::Text> txtNotice;
    engine::Ref<engine::Text> txtProduct;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> buBuy;
    engine::Ref<engine::Button> buCancel;

    /// Shows the question for this product; answer(true) on Buy, answer(false) on Cancel.
    void Present(const engine::Product& product, std::function<void(bool buy)> answer);
    bool isOpen() const { return static_cast<bool>(m_answer); }

    void SetButton(engine::Button& _bu);
    void Start() override;

private:
    void Answer(bool buy);

    std::function<void(bool)> m_answer;
};
