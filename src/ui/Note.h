#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The notice popup. Other screens set a notice id and then show the popup; its OK button grants
/// whatever the notice stands for (support gifts, the marketplace page, ...). A notice id is the
/// name of a NOTE member or of a rewarded-video purpose ("gift_1", "x2_giftcoin", ...).
///
/// The id is spent once the notice closes, whichever way (its buttons, or a scene change hiding
/// every popup): a later show without a new SetNote grants nothing again.
class Note : public engine::Component {
public:
    enum class NOTE : std::int32_t { not_enough_coin = 0, not_enough_level_to_unlock = 1, buy_nft = 2 };
    static std::string_view NameOf(NOTE note);

    static inline Note* Instance = nullptr;

    engine::Ref<engine::Button> buBack;
    engine::Ref<engine::Button> buDone;
    engine::Ref<engine::Text> txtContent;

    /// Stores the id and shows its text; an id without a text leaves the text as it was. The
    /// caller shows the popup.
    static void SetNote(std::string_view _id);
    static void SetNote(NOTE _id) { SetNote(NameOf(_id)); }
    /// Sets the notice that the player's files cannot be saved, naming why; OK only closes it.
    static void SetSaveProblem(std::string_view reason);
    /// The id of that notice.
    static constexpr std::string_view kSaveProblemId = "save_problem";
    /// The id the OK button will act on; empty once the notice has closed.
    static const std::string& CurrentNote() { return NOTE_CONTENT; }
    /// The text a notice id shows; empty for an id that has none.
    static std::string TextOf(std::string_view _id);

    /// Whether the marketplace link is one the game will open: an absolute https URL with a host.
    static bool IsMarketplaceLink(std::string_view link);

    void SetButton(engine::Button& _bu);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Grants what the current notice stands for.
    static void ActOnNote(std::string_view id);

    static inline std::string NOTE_CONTENT;
};
