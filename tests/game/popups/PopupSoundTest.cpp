/*
 * Checks that a popup button plays the right one of two click sounds, exactly once. Each table row
 * pairs a popup and a getter for its button with the expected sound, and one game runs through all
 * the rows. Sounds are read back from the log, so the sound channel has to be enabled before the
 * first row, and the log is cleared between showing the popup and invoking the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PopupGame.h"
#include "battle/flow/TheSoundManager.h"
#include "engine/core/Log.h"
#include "ui/AboutUs.h"
#include "ui/Note.h"
#include "ui/Pause.h"
#include "ui/Rate.h"
#include "ui/Setting.h"
#include "ui/Tutorial.h"

using POP_UP = TheUiManager::POP_UP;
using SOUND = TheSoundManager::SOUND;

namespace {

// One row of the table. The button is a function and not a pointer because the rows are built
// before the game exists.
struct ButtonSound {
    const char* what;
    POP_UP popup;
    std::function<engine::Ref<engine::Button>(PopupGame&)> button;
    SOUND sound;
};

// Turns a pointer to a button member into a getter for a table row. ButtonOf(POP_UP::rate,
// &Rate::buNot) deduces Rate, and the getter later fetches that popup from the game it is given
// and returns its buNot. The captures are by value, so the getter outlives this call.
template <class Popup>
auto ButtonOf(POP_UP which, engine::Ref<engine::Button> Popup::*member) {
    return [which, member](PopupGame& game) { return game.popup<Popup>(which).*member; };
}

// Has to match the sound manager's log line, since the test counts by this text.
std::string Played(SOUND sound) { return "play " + std::string(TheSoundManager::NameOf(sound)); }

}  // namespace

TEST(PopupSounds, EveryButtonClicksForwardOrBackAsItsRoleIs) {
    const SOUND next = SOUND::ui_click_next, back = SOUND::ui_click_back;
    // Rows that close, decline or go back expect the back sound. The tutorial's close is the
    // exception and expects the forward one.
    const ButtonSound cases[] = {
        {"notice close", POP_UP::note, ButtonOf(POP_UP::note, &Note::buBack), back},
        {"notice OK", POP_UP::note, ButtonOf(POP_UP::note, &Note::buDone), next},
        {"settings close", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buBack), back},
        {"settings music", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buMusic), next},
        {"settings sound", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buSound), next},
        {"settings facebook", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buFacebook), next},
        {"settings like us", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buLikeUs), next},
        {"settings report", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buReport), next},
        {"settings about", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buAbout), next},
        {"settings more games", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buMoregame), next},
        {"settings quit", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buExit), next},
        {"settings stay", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buQuitNo), back},
        {"settings menu", POP_UP::setting, ButtonOf(POP_UP::setting, &Setting::buMenu), next},
        {"rating no", POP_UP::rate, ButtonOf(POP_UP::rate, &Rate::buNot), back},
        {"rating yes", POP_UP::rate, ButtonOf(POP_UP::rate, &Rate::buYes), next},
        {"about close", POP_UP::about_us, ButtonOf(POP_UP::about_us, &AboutUs::buBack), back},
        {"about like us", POP_UP::about_us, ButtonOf(POP_UP::about_us, &AboutUs::buLikeUs), next},
        {"about more games", POP_UP::about_us, ButtonOf(POP_UP::about_us, &AboutUs::buMoregame), next},
        {"tutorial close", POP_UP::tutorial, ButtonOf(POP_UP::tutorial, &Tutorial::buClose), next},
        {"pause resume", POP_UP::pause, ButtonOf(POP_UP::pause, &Pause::buBack), back},
        {"pause settings", POP_UP::pause, ButtonOf(POP_UP::pause, &Pause::buSetting), next},
        {"pause how to play", POP_UP::pause, ButtonOf(POP_UP::pause, &Pause::buTutorial), next},
        {"pause replay", POP_UP::pause, ButtonOf(POP_UP::pause, &Pause::buReplay), next},
        {"pause menu", POP_UP::pause, ButtonOf(POP_UP::pause, &Pause::buMenu), next},
    };
    PopupGame game;
    engine::Log::EnableChannel(TheSoundManager::kSoundChannel);
    for (const ButtonSound& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before may have left its popup open or opened another, as the pause does with
        // the settings.
        game.ui().HideAll();
        game.Show(c.popup);
        const engine::Ref<engine::Button> button = c.button(game);
        ASSERT_TRUE(button);
        // Cleared only now, so that nothing logged while the popup opened is counted.
        game.host.ClearLog();
        // Goes through onClick, where the fixture's Press calls SetButton, so the button's wiring
        // is tested as well.
        button->onClick.Invoke();
        game.host.Frames(1);
        EXPECT_EQ(game.host.LogCount(Played(c.sound)), 1);
        // The opposite click must be absent: a back row looks for the forward sound here, and a
        // forward row for the back sound.
        EXPECT_EQ(game.host.LogCount(Played(c.sound == next ? back : next)), 0);
        // A scene change the button started ends before the next case shows its popup.
        game.host.Seconds(0.5);
        // A quit asked for by one row would otherwise stay set for the rows and tests that follow.
        engine::Application::ClearQuitRequest();
    }
}
