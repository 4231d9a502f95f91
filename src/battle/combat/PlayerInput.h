#pragma once
#include "battle/combat/DrawTrajectoryPath.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Camera;
}
class MainCode_Gameplay;

/// The player's aim: a press on the battlefield, a drag and a release. It turns pointer positions
/// into a direction, an angle, a drag length and a throw force, keeps the preview dots on the
/// throw's path while the finger is held, and on release announces the throw (OnPlayerShot); the
/// player's character then asks it for the direction and the force.
///
/// A plain object owned by the battle driver, which initialises it, steps it every frame and
/// forwards its activation. A press that began on the UI (a button, a popup's panel) is ignored for
/// its whole length: it never aims, moves the dots or throws. A release while aiming is blocked (a
/// popup is up, the character is dead) ends the aim without a throw.
///
/// Keys and a game controller aim through the same rules as a virtual drag that starts at the
/// character: its angle and length are steered (arrow keys or d-pad turn it and stretch it; the left
/// stick sets it outright, its tilt giving the length), Shift or a pulled trigger makes the keys and
/// the stick fine nudges, and Space or the pad's A button lets go, which throws. The pointer takes
/// over from a virtual drag the moment it presses.
class PlayerInput {
public:
    explicit PlayerInput(MainCode_Gameplay& driver) : m_driver(driver) {}
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    DrawTrajectoryPath m_DrawTrajectoryPath;
    /// The camera that turns screen positions into world positions; set by Init.
    engine::Ref<engine::Camera> mMainCamera;
    /// World point where the press began.
    engine::Vec2 vInputDown{};
    /// World point of the held pointer, the last frame it was held.
    engine::Vec2 vInputUp{};
    /// A press that began on the touch area is in progress.
    bool isTouching = false;
    /// Aiming is enabled (false while a popup is open).
    bool bAllowDraw = true;
    /// Drag length from vInputDown to vInputUp, world units; clamped to 0.2.._maxDistance by the force rule.
    float fDistance = 0.0f;
    /// Aim angle in degrees from +x, counter-clockwise; within (-90, 90) while aiming to the right.
    float fCurrentAngleOfShotting = 0.0f;
    /// Seconds of game time the press has been held.
    float fTouchingTime = 0.0f;
    /// Delay before aiming is re-enabled after a popup closes, seconds of game time.
    float _wait = 0.2f;
    /// Longest drag that counts, world units.
    float _maxDistance = 7.0f;
    /// Force coefficient: F = _minForce + D x _maxForce / _minForce.
    float _maxForce = 22.0f;
    /// Base force and divisor of the force rule, > 0.
    float _minForce = 5.0f;
    /// How fast the up and down keys turn a virtual drag, degrees per second of game time.
    float _keyTurnSpeed = 60.0f;
    /// How fast the right and left keys lengthen and shorten a virtual drag, world units per second.
    float _keyStretchSpeed = 4.0f;
    /// Share of those speeds a fine adjustment moves at, in (0, 1].
    float _fineFactor = 0.15f;
    /// The angle (degrees) and length (world units) of the next virtual drag: where the last one
    /// ended, so a throw can be repeated at once.
    float fVirtualAngle = 30.0f;
    float fVirtualLength = 3.5f;

    /// Takes the main camera and creates the preview dots; the driver calls it before its first frame.
    void Init();
    /// The per-frame step, run by the driver's Update.
    void Update();
    /// The unit vector from the player's character to vInputUp; zero when they coincide or without
    /// a character.
    engine::Vec2 GetShottingDirection() const;
    /// Clamps fDistance into [0.2, _maxDistance] (stored) and returns the force of the throw, which
    /// is its launch speed in units per second for a projectile of mass 1.
    float GetShottingForece();

    void HandleShowPopup();
    void HandleHidePopup();
    /// Run by the driver when it becomes active / inactive: (un)subscribes the popup handlers.
    void OnEnable();
    void OnDisable();

    /// The aim angle rule on its own: degrees between direction and +x (0..180), negated when the
    /// point lies below the thrower; 0 for a zero direction.
    static float AimAngle(engine::Vec2 direction, bool pointBelowThrower);
    /// The steepest a key or a nudge turns a virtual drag, up or down, degrees: it keeps the throw forward.
    static constexpr float kVirtualAngleLimit = 85.0f;
    /// A trigger pulled this far (0..1) is the fine-adjustment modifier.
    static constexpr float kFineTrigger = 0.5f;
    /// A stick whose tilt (0..1) falls faster than this, per second of game time, is springing back
    /// after being let go rather than being eased back: it leaves the aim alone.
    static constexpr float kStickReturnSpeed = 3.0f;

private:
    engine::Sequence IeAllowDrawAfterPopup();
    /// Where the pointer is in the world, through the main camera.
    engine::Vec2 PointerWorldPosition() const;
    void PressBegan();
    void PressHeld();
    void PressReleased();
    /// The held finger (or virtual drag) is at this world point: drag length, angle, dots.
    void AimAt(engine::Vec2 world);
    /// The finger (or virtual drag) lets go: the dots hide and, after a press on the touch area, the throw.
    void LetGo();
    /// A release that cannot throw: the aim ends, the dots hide and the touch-area press is spent.
    void DropAim();
    /// What the keys and the pad ask of a virtual drag this frame.
    struct Steering {
        /// Turn (+1 up, -1 down) and stretch (+1 longer, -1 shorter) from the arrows and the d-pad.
        float turn = 0.0f;
        float stretch = 0.0f;
        /// The left stick, dead zone taken out.
        engine::Vec2 stick{};
        bool fine = false;
        bool active() const { return turn != 0.0f || stretch != 0.0f || stick != engine::Vec2{}; }
    };
    static Steering ReadSteering();
    /// Keys and pad: steers the virtual drag, starts it when first steered, and throws it.
    void StepVirtualDrag();
    /// Whether the steering moved the virtual drag this frame.
    bool SteerVirtualDrag(const Steering& steering);
    /// Where the virtual drag's end is, from the character.
    engine::Vec2 VirtualDragEnd() const;

    MainCode_Gameplay& m_driver;
    /// The current press began on the UI: it is ignored until released.
    bool m_pressOnUi = false;
    /// A drag steered by keys or the pad is in progress (isTouching is set with it).
    bool m_virtualDrag = false;
    /// A virtual drag was thrown and its keys or stick have not come back to rest yet.
    bool m_restAfterThrow = false;
    /// The left stick's tilt (0..1) the frame before.
    float m_stickTilt = 0.0f;
};
