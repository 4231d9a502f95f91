/*
 * Feeds hand-made SDL events and scripted pointer actions into the static input state and checks
 * what a game would read on the following frames. The fixture gets the input service into its
 * scene and sets a screen mapping before a test starts. Input is sent first, then a frame is run,
 * then the state is read; down and up last for that one frame, while held persists until a
 * release. Because the state is static, losing the focus or starting a new scene has to clear what
 * is held.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestHost.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"

using engine::Input;
using engine::KeyCode;
using engine::Vec2;

namespace {

/// What the game can read of the pointer in one frame.
struct PointerFrame {
    // held is the state at the end of the frame, while down and up are changes within it. A quick
    // tap can therefore set both of the latter and leave held false.
    bool down, held, up;
    Vec2 position;
    bool operator==(const PointerFrame&) const = default;
};

PointerFrame ReadPointer() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::mousePosition().xy()};
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // A device id other than SDL_TOUCH_MOUSEID marks the event as coming from a real mouse.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as for the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputFrames : public ::testing::Test {
protected:
    InputFrames() {
        // The result is dropped, as the call is made to have the service in the scene before the
        // first frame. The mapping set next is 1280 by 720 pixels with one pixel to a window
        // point.
        host.scene().GetService<engine::InputSystem>();
        Input::SetScreenMapping(1280, 720, 1.0f);
    }
    /// Runs one frame and returns the pointer as the game saw it.
    PointerFrame Frame() {
        host.Frames(1);
        return ReadPointer();
    }
    TestHost host;
};

}  // namespace

TEST_F(InputFrames, MouseEventsAndTheScriptedPointerGiveTheSameFrames) {
    // Window y grows downwards from the top; the game's screen y grows upwards from the bottom.
    std::vector<PointerFrame> fromMouse;
    // Window y 620 is 720 - 620 = 100 in the game's coordinates, and the later 520 becomes 200.
    // These are the positions the scripted run passes directly.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 620));
    fromMouse.push_back(Frame());
    // A second frame without new events checks that down is dropped while the button stays held.
    fromMouse.push_back(Frame());
    Input::HandleSdlEvent(MouseMotion(300, 520));
    fromMouse.push_back(Frame());
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 300, 520));
    fromMouse.push_back(Frame());
    fromMouse.push_back(Frame());

    std::vector<PointerFrame> fromScript;
    engine::ScriptedPointer pointer(host.scene());
    pointer.Press({100, 100});
    fromScript.push_back(Frame());
    fromScript.push_back(Frame());
    pointer.MoveTo({300, 200});
    fromScript.push_back(Frame());
    pointer.Release();
    fromScript.push_back(Frame());
    fromScript.push_back(Frame());

    const std::vector<PointerFrame> expected = {
        {true, true, false, {100, 100}},  {false, true, false, {100, 100}}, {false, true, false, {300, 200}},
        {false, false, true, {300, 200}}, {false, false, false, {300, 200}},
    };
    EXPECT_EQ(fromMouse, expected);
    EXPECT_EQ(fromScript, expected);
}

TEST_F(InputFrames, ATapBetweenTwoFramesIsBothDownAndUpAndNeverHeld) {
    // The scripted pointer is a temporary that is gone before the frame runs, so what it has sent
    // must not depend on its lifetime.
    engine::ScriptedPointer(host.scene()).Tap({640, 360});
    EXPECT_EQ(Frame(), (PointerFrame{true, false, true, {640, 360}}));
    EXPECT_EQ(Frame(), (PointerFrame{false, false, false, {640, 360}}));
}

TEST_F(InputFrames, TheFirstFingerIsThePointerAndOtherFingersAndTouchMiceAreIgnored) {
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, 1000, 10);
    // SDL can make mouse events out of touches and marks them with this id. Taking them as well
    // would count the touch twice and move the pointer to (1000, 710).
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleSdlEvent(fromTouch);
    // 0.25 of 1280 is 320 and half of 720 is 360, the place of finger 7 and not that of finger 8.
    EXPECT_EQ(Frame(), (PointerFrame{true, true, false, {320, 360}}));
    // Lifting the second finger must not release the pointer, since the first one is still down.
    // That one then moves to y = 720 - 0.25 * 720 = 540.
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    EXPECT_EQ(Frame(), (PointerFrame{false, true, false, {640, 540}}));
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_EQ(Frame(), (PointerFrame{false, false, true, {640, 540}}));
}

TEST_F(InputFrames, HighDensityDisplaysMapWindowPointsToPixels) {
    Input::SetScreenMapping(2560, 1440, 2.0f);
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    // Points are doubled before y is turned round: x = 100 * 2 = 200 and y = 1440 - 50 * 2 = 1340.
    EXPECT_EQ(Frame().position, (Vec2{200, 1340}));
}

TEST_F(InputFrames, KeysAreDownOnceHeldUntilReleasedAndRepeatsOnlyCountAsRepeats) {
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // A repeat from the keyboard must not look like a new press, so it shows up in
    // GetKeyDownOrRepeat but not in GetKeyDown.
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDownOrRepeat(KeyCode::Escape));
    Input::HandleSdlEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputFrames, LosingTheWindowFocusReleasesHeldKeys) {
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LCTRL));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event is sent here. The focus loss itself has to let go of the key, since its real
    // release may go to another window.
    EXPECT_TRUE(Input::HandleSdlEvent(focus));
    Frame();
    EXPECT_FALSE(Input::controlHeld());
}

SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = Uint8(button);
    return e;
}

SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    return e;
}

TEST_F(InputFrames, PadButtonsAreDownOnceHeldUntilReleasedAndFocusLossLetsGoOfThePad) {
    using engine::GamepadButton;
    Input::HandleSdlEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    // Start is pressed here and not released by an event, so it is still held when the focus is
    // lost further down.
    Input::HandleSdlEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetButton(GamepadButton::Start));
    EXPECT_FALSE(Input::GetButton(GamepadButton::B));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetButton(GamepadButton::A));
    Input::HandleSdlEvent(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp(GamepadButton::A));
    EXPECT_FALSE(Input::GetButton(GamepadButton::A));
    EXPECT_EQ(Input::GetAxis(engine::GamepadAxis::LeftX), 1.0f);

    // The release of a button or the return of a stick while another window has the focus reaches
    // nobody; the pad must not stay pushed.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(focus);
    Frame();
    EXPECT_FALSE(Input::GetButton(GamepadButton::Start));
    // Letting go because of the focus loss counts as a normal release, so code waiting for
    // button-up still sees it.
    EXPECT_TRUE(Input::GetButtonUp(GamepadButton::Start));
    EXPECT_EQ(Input::GetAxis(engine::GamepadAxis::LeftX), 0.0f);
}

TEST_F(InputFrames, SticksReadUpAsPositiveYWithTheDeadZoneTakenOut) {
    struct Case {
        Sint16 x, y;  // as SDL reports them: y grows downwards
        Vec2 stick;
    };
    // The dead zone of 0.2 is measured on the length of the stick, not on each axis. The diagonal
    // has length 1 and stays 0.7071 per axis; taken per axis it would shrink to (0.7071 - 0.2) /
    // 0.8, about 0.63. The off-centre case has a length of about 0.13 and reads as zero.
    const Case cases[] = {
        {0, 0, {0, 0}},
        {3000, -3000, {0, 0}},             // resting slightly off centre: inside the dead zone
        {0, -32767, {0, 1}},               // pushed fully up
        {-32768, 0, {-1, 0}},              // pushed fully left; SDL's range is one longer that way
        {0, 16384, {0, -0.375f}},          // half way down: (0.5 - 0.2) / 0.8
        {23170, -23170, {0.7071f, 0.7071f}},  // fully up and right
    };
    for (const Case& c : cases) {
        // Both axes are sent in each case, even when zero, because an axis keeps its last value
        // and would carry over from the case before.
        Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x));
        Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y));
        Frame();
        const Vec2 stick = Input::GetStick(engine::GamepadStick::Left);
        EXPECT_NEAR(stick.x, c.stick.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(stick.y, c.stick.y, 1e-3f) << c.x << "," << c.y;
        EXPECT_EQ(Input::GetStick(engine::GamepadStick::Right), (Vec2{0, 0}));
    }
}

TEST_F(InputFrames, TypedTextLastsOneFrame) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The accented letter takes two bytes in UTF-8, so this also checks that multi-byte text
    // arrives whole.
    std::strcpy(typed.text.text, "0x\xC3\xA9");
    Input::HandleSdlEvent(typed);
    Input::QueueText("1");
    Frame();
    // Text from SDL and queued text are joined in the order they came. The literal is split so
    // that the 1 is not read as part of the hex escape.
    EXPECT_EQ(Input::inputString(), "0x\xC3\xA9" "1");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputFrames, ANewSceneStartsWithNothingHeld) {
    engine::ScriptedPointer(host.scene()).Press({10, 10});
    Input::QueueKey(KeyCode::Space, true);
    Frame();
    // The first host still exists with pointer and key down. Input is read through static calls,
    // so these presses would show up here if the new scene's input service did not start afresh.
    TestHost next;
    next.scene().GetService<engine::InputSystem>();
    next.Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}
