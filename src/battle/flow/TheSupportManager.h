#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class SupportData;

/// The row of battle support buttons. Each entry shows how many of its support the player owns,
/// uses one on a press, holds the button under a shrinking dark cover while it cools down, and
/// announces the use on the event bus; the combatants carry out the effect.
///
/// A use lasts as long as the support's effect (its record's fProccessTime), so a button is ready
/// again exactly when its effect has ended. Every battle starts with each button cooling down.
class TheSupportManager : public engine::Component {
public:
    using SUPPORT = TheEnumManager::SUPPORT;

    /// The length of an entry's first cool-down, seconds of game time.
    static constexpr float kFirstCoolDownSeconds = 5.0f;

    /// One support button. Its widgets are set when the HUD is built.
    struct UnitSupport {
        SUPPORT eSupport = SUPPORT::supper_arrow;
        /// Supports of this kind the player owns, read at Init, >= 0.
        std::int32_t iValue = 0;
        engine::Ref<engine::Button> buActive;
        /// The count, or "+" when none is left.
        engine::Ref<engine::Text> txtValue;
        /// The dark cover; its fill (0..1) is the part of the cool-down still to run.
        engine::Ref<engine::Image> imaBlack;
        /// Length of the current cool-down, seconds of game time.
        float fTimeDelay = kFirstCoolDownSeconds;
        /// Cool-down still to run, seconds of game time; 0 once it has run out.
        float fCountTime = 0.0f;

        /// Reads the stock and starts the first cool-down. The button's press is wired by the manager.
        void Init();
        /// The count, or "+" and a full cover when none is left.
        void ShowInfo();
        /// A press: uses one support if the battle is playing and the entry is ready.
        void Active();
        /// The player is alive (and, but for freeze, not frozen), one is in stock, no cool-down runs,
        /// and for more_hp the player is wounded.
        bool IsReady() const;
        /// Runs the cool-down and shows what is left of it on the cover.
        void Update();
        /// The catalog's record of this support; nullptr (the catalog logs the missing name once)
        /// without one.
        SupportData* Record() const;

    private:
        /// Starts a cool-down of the given length, seconds of game time.
        void StartCoolDown(float seconds);
        /// End of the running cool-down on the exact game clock.
        double m_coolDownEnd = 0.0;
    };

    /// The live manager: the first one created while none is registered.
    static inline TheSupportManager* Instance = nullptr;
    /// One entry per button of the row, in the row's order.
    std::vector<UnitSupport> LIST_SUPPORT;

    /// Buttons in the row.
    std::size_t Count() const { return LIST_SUPPORT.size(); }
    /// Entry k's readiness; false for an entry that does not exist.
    bool IsReady(std::size_t k) const;
    /// Entry k's button (a player or the bot taps it at its place on screen); nullptr without one.
    engine::Button* ButtonOf(std::size_t k) const;
    /// Activates entry k as a press of its button would; nothing for an entry that does not exist.
    void Activate(std::size_t k);

    void Awake() override;
    /// Init on every entry, in the row's order, and the buttons' presses wired to Active.
    void Start() override;
    /// Each entry's cool-down, in the row's order.
    void Update() override;
    void OnDestroy() override;
};
