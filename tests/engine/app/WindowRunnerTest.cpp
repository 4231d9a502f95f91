#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "TestHost.h"
#include "engine/app/MediaSession.h"
#include "engine/app/WindowRunner.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

using engine::WindowRunner;

namespace {

/// Counts the frames in which the game saw the back/pause key go down.
class BackKeyWatcher : public engine::Component {
public:
    explicit BackKeyWatcher(int& presses) : m_presses(presses) {}
    void Update() override { m_presses += engine::Input::GetKeyDown(engine::KeyCode::Escape) ? 1 : 0; }

private:
    int& m_presses;
};

/// Names the window after the frame it runs in, as a game names it after its level.
class TitleWriter : public engine::Component {
public:
    void Update() override { engine::Window::SetTitle("Arcfall - frame " + std::to_string(++m_frames)); }

private:
    int m_frames = 0;
};

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

/// The one window open now (earlier tests' windows are closed; ids are never reused).
SDL_Window* OpenWindow() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 256; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) found = window;
    }
    return found;
}

/// The red, green and blue bytes of one pixel of an ARGB8888 picture.
std::array<int, 3> ColourAt(const SDL_Surface& picture, int x, int y) {
    const Uint32 pixel = static_cast<const Uint32*>(picture.pixels)[y * picture.pitch / 4 + x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, picture.format, &r, &g, &b);
    return {r, g, b};
}

/// A player who last left the window at 800 x 500 and chose full screen since.
void RememberAWindowOf800By500AndAskForFullScreen() {
    engine::PlayerPrefs::SetInt(WindowRunner::kWidthKey, 800);
    engine::PlayerPrefs::SetInt(WindowRunner::kHeightKey, 500);
    engine::Application::SetFullscreen(true);
}

}  // namespace

// SDL's dummy video driver gives a real window object with a software renderer, so the runner's
// whole path runs here without a display.
class WindowRunnerOnDummyVideo : public ::testing::Test {
protected:
    engine::MediaSession media{true};
    TestHost host;
};

TEST_F(WindowRunnerOnDummyVideo, OpensAtTheRememberedSizeAndRemembersItAgain) {
    engine::PlayerPrefs::SetInt(WindowRunner::kWidthKey, 1000);
    engine::PlayerPrefs::SetInt(WindowRunner::kHeightKey, 600);
    {
        WindowRunner window(host.loop());
        std::string error;
        ASSERT_TRUE(window.Open(&error)) << error;
        EXPECT_EQ(window.Run(2), 2);
        EXPECT_EQ(engine::Screen::width(), 1000);
        EXPECT_EQ(engine::Screen::height(), 600);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(WindowRunner::kWidthKey), 1000);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

// The window is shown in the game's loading colour the moment it opens, while the game may still
// be reading its data: before the first frame of the scene is drawn.
TEST_F(WindowRunnerOnDummyVideo, ShowsTheGivenColourBeforeTheFirstFrame) {
    WindowRunner window(host.loop());
    std::string error;
    ASSERT_TRUE(window.Open(&error, engine::Color::FromBytes(40, 60, 90))) << error;
    engine::Renderer& renderer = host.scene().GetService<engine::Renderer>();
    EXPECT_EQ(renderer.framesDrawn(), 0);
    SDL_Surface* shown = renderer.ReadPixels();
    ASSERT_NE(shown, nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{shown->w / 2, shown->h / 2}, std::pair{shown->w - 1, shown->h - 1}}) {
        EXPECT_EQ(ColourAt(*shown, x, y), (std::array<int, 3>{40, 60, 90})) << "at " << x << ", " << y;
    }
    SDL_FreeSurface(shown);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

// A player who chose full screen never sees a window first: the first picture already fills the
// display, in the loading colour.
TEST_F(WindowRunnerOnDummyVideo, AFullScreenChoiceMadeBeforeOpeningIsInTheFirstPicture) {
    RememberAWindowOf800By500AndAskForFullScreen();
    {
        WindowRunner window(host.loop());
        std::string error;
        ASSERT_TRUE(window.Open(&error, engine::Color::FromBytes(40, 60, 90))) << error;
        SDL_Surface* shown = host.scene().GetService<engine::Renderer>().ReadPixels();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->w, 800) << "the first picture is the display's size";
        EXPECT_EQ(ColourAt(*shown, shown->w - 1, shown->h - 1), (std::array<int, 3>{40, 60, 90}));
        SDL_FreeSurface(shown);
    }
    engine::Application::SetFullscreen(false);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(WindowRunnerOnDummyVideo, EscapeReachesTheGameAndClosingTheWindowQuits) {
    int backPresses = 0;
    host.scene().CreateObject("watcher").AddComponent<BackKeyWatcher>(backPresses);
    WindowRunner window(host.loop());
    ASSERT_TRUE(window.Open(nullptr));
    PushKey(SDLK_ESCAPE);
    EXPECT_EQ(window.Run(1), 1);
    EXPECT_EQ(backPresses, 1);

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_EQ(window.Run(100), 0);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ClearQuitRequest();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(WindowRunnerOnDummyVideo, TheTitleFollowsTheGameAndTheFocusIsReported) {
    host.scene().CreateObject("titles").AddComponent<TitleWriter>();
    {
        WindowRunner window(host.loop());
        ASSERT_TRUE(window.Open(nullptr));
        EXPECT_STREQ(SDL_GetWindowTitle(window.sdl()), "Arcfall");
        EXPECT_EQ(window.Run(3), 3);
        EXPECT_STREQ(SDL_GetWindowTitle(window.sdl()), "Arcfall - frame 3");

        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.windowID = SDL_GetWindowID(window.sdl());
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&focus);
        window.Run(1);
        EXPECT_FALSE(engine::Window::hasFocus());
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&focus);
        window.Run(1);
        EXPECT_TRUE(engine::Window::hasFocus());
    }
    // The next window starts from the product name again.
    EXPECT_EQ(engine::Window::title(), "Arcfall");
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(WindowRunnerOnDummyVideo, FullScreenAskedBeforeOpeningIsAppliedAndF11SwitchesItBackToTheWindowsSize) {
    RememberAWindowOf800By500AndAskForFullScreen();
    {
        WindowRunner window(host.loop());
        ASSERT_TRUE(window.Open(nullptr));
        SDL_Window* sdlWindow = OpenWindow();
        ASSERT_NE(sdlWindow, nullptr);
        EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
        window.Run(1);
        EXPECT_NE(engine::Screen::width(), 800) << "full screen takes the display's size";
        PushKey(SDLK_F11);
        window.Run(1);
        EXPECT_FALSE(engine::Application::IsFullscreen());
        EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
        // The picture is laid out for the window again, not for the screen it left.
        EXPECT_EQ(engine::Screen::width(), 800);
        EXPECT_EQ(engine::Screen::height(), 500);
    }
    // The window is gone: the state is only recorded again.
    engine::Application::SetFullscreen(true);
    EXPECT_TRUE(engine::Application::IsFullscreen());
    engine::Application::SetFullscreen(false);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}
