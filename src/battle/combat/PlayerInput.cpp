#include "battle/combat/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/Character.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "ui/TheUiManager.h"

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Vec2;

namespace {
/// The pointer: the left mouse button or the first finger.
constexpr int kPointer = 0;
/// Shortest drag the force rule counts, world units.
constexpr float kMinDistance = 0.2f;
/// Below this the angle rule has no direction to measure.
constexpr double kNoDirection = 1e-15;

/// +1, -1 or 0 from a pair of opposite keys and the matching pair of d-pad buttons.
float KeyAxis(KeyCode plus, KeyCode minus, GamepadButton padPlus, GamepadButton padMinus) {
    const bool up = Input::GetKey(plus) || Input::GetButton(padPlus);
    const bool down = Input::GetKey(minus) || Input::GetButton(padMinus);
    return float(int(up) - int(down));
}

bool FineAdjustment() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ||
           Input::GetAxis(engine::GamepadAxis::LeftTrigger) >= PlayerInput::kFineTrigger ||
           Input::GetAxis(engine::GamepadAxis::RightTrigger) >= PlayerInput::kFineTrigger;
}
}  // namespace

void PlayerInput::Init() {
    mMainCamera = engine::Camera::main();
    m_DrawTrajectoryPath.Init(m_driver.scene());
}

void PlayerInput::Update() {
    // Whether a press began on the UI is known only in the frame it begins, so it is noted before
    // any rule that may skip this frame.
    if (Input::GetMouseButtonDown(kPointer)) m_pressOnUi = m_driver.scene().GetService<engine::UiSystem>().pressTakenByUi();
    const Character* character = Character::Instance;
    const bool canAim = bAllowDraw && character && !character->isDie();
    // A release always ends the aim, even one that cannot throw (under a popup, after death):
    // otherwise the dots and the leaning pose stay on screen after the popup closes.
    if (!canAim) {
        if (Input::GetMouseButtonUp(kPointer)) DropAim();
        return;
    }
    if (Input::GetMouseButtonDown(kPointer)) {
        PressBegan();
    } else if (Input::GetMouseButton(kPointer)) {
        PressHeld();
    } else if (Input::GetMouseButtonUp(kPointer)) {
        PressReleased();
    } else {
        StepVirtualDrag();
    }
}

void PlayerInput::PressBegan() {
    if (m_pressOnUi || !m_driver.IsShotTouching) return;
    m_virtualDrag = false;
    vInputDown = PointerWorldPosition();
    isTouching = true;
    fTouchingTime = 0.0f;
}

void PlayerInput::PressHeld() {
    if (m_pressOnUi || !m_driver.IsShotTouching) return;
    AimAt(PointerWorldPosition());
}

void PlayerInput::AimAt(Vec2 world) {
    const Character& character = *Character::Instance;
    vInputUp = world;
    fDistance = Vec2::Distance(vInputDown, vInputUp);
    fTouchingTime += engine::Time::deltaTime;
    // Left of the thrower there is no forward throw to preview: the dots stay where they were.
    const Vec2 thrower = character.CURRENT_POS();
    if (vInputUp.x <= thrower.x) return;
    fCurrentAngleOfShotting = AimAngle(GetShottingDirection(), vInputUp.y < thrower.y);
    const Vec2 origin = character.m_tranAttackPoint ? character.m_tranAttackPoint->position().xy() : thrower;
    m_DrawTrajectoryPath.Draw(origin, fCurrentAngleOfShotting, GetShottingForece());
}

void PlayerInput::PressReleased() {
    if (m_pressOnUi) {
        m_pressOnUi = false;
        return;
    }
    LetGo();
}

void PlayerInput::LetGo() {
    m_virtualDrag = false;
    isTouching = false;
    m_DrawTrajectoryPath.HidePoint();
    // The side of the thrower is not tested: a release left of it throws backwards.
    if (!m_driver.IsShotTouching) return;
    TheEventManager::PostGameEvent_OnPLayerShot();
    m_driver.IsShotTouching = false;
    fTouchingTime = 0.0f;
}

void PlayerInput::DropAim() {
    m_pressOnUi = false;
    m_virtualDrag = false;
    isTouching = false;
    m_DrawTrajectoryPath.HidePoint();
    m_driver.IsShotTouching = false;
    fTouchingTime = 0.0f;
}

PlayerInput::Steering PlayerInput::ReadSteering() {
    return {KeyAxis(KeyCode::UpArrow, KeyCode::DownArrow, GamepadButton::DpadUp, GamepadButton::DpadDown),
            KeyAxis(KeyCode::RightArrow, KeyCode::LeftArrow, GamepadButton::DpadRight, GamepadButton::DpadLeft),
            Input::GetStick(engine::GamepadStick::Left), FineAdjustment()};
}

void PlayerInput::StepVirtualDrag() {
    const bool letGo = Input::GetKeyDown(KeyCode::Space) || Input::GetButtonDown(GamepadButton::A);
    const Steering steering = ReadSteering();
    // After a throw the keys and the stick come back to rest before they aim again: the character
    // reads the aim when its throw leaves, a moment after the release, and steering on would bend it.
    if (m_restAfterThrow && !letGo) {
        m_restAfterThrow = steering.active();
        return;
    }
    const bool steered = SteerVirtualDrag(steering);
    if (!m_virtualDrag && (steered || letGo)) {
        // The key or button is the press on the touch area, at the character. It also takes over
        // from a finger lifted while a popup was open, which left the old aim set.
        m_virtualDrag = true;
        m_driver.IsShotTouching = true;
        isTouching = true;
        fTouchingTime = 0.0f;
    }
    if (!m_virtualDrag) return;
    vInputDown = Character::Instance->CURRENT_POS();
    AimAt(VirtualDragEnd());
    if (!letGo) return;
    LetGo();
    m_restAfterThrow = true;
}

bool PlayerInput::SteerVirtualDrag(const Steering& steering) {
    const float tilt = steering.stick.Length();
    // A stick let go springs back to the centre within a few frames; the aim it passes on the way
    // is not the player's, so a fast fall of the tilt leaves the aim where it was.
    const bool springingBack = tilt < m_stickTilt - kStickReturnSpeed * engine::Time::deltaTime;
    m_stickTilt = tilt;
    if (!steering.active()) return false;
    if (steering.stick != Vec2{} && !steering.fine) {
        if (springingBack) return false;
        // The stick is the finger's offset from the character: its direction aims, its tilt drags.
        fVirtualAngle = engine::AngleDegrees(steering.stick);
        fVirtualLength = std::max(tilt * _maxDistance, kMinDistance);
        return true;
    }
    // Fine, the stick nudges as the keys do, in proportion to its tilt.
    const float step = engine::Time::deltaTime * (steering.fine ? _fineFactor : 1.0f);
    const float turn = steering.turn + steering.stick.y;
    const float stretch = steering.stretch + steering.stick.x;
    fVirtualAngle = std::clamp(fVirtualAngle + turn * _keyTurnSpeed * step, -kVirtualAngleLimit, kVirtualAngleLimit);
    fVirtualLength = std::clamp(fVirtualLength + stretch * _keyStretchSpeed * step, kMinDistance, _maxDistance);
    return true;
}

Vec2 PlayerInput::VirtualDragEnd() const {
    const float radians = fVirtualAngle * engine::kDegToRad;
    return vInputDown + Vec2{std::cos(radians), std::sin(radians)} * fVirtualLength;
}

Vec2 PlayerInput::GetShottingDirection() const {
    if (!Character::Instance) return {};
    return (vInputUp - Character::Instance->CURRENT_POS()).Normalized();
}

float PlayerInput::GetShottingForece() {
    fDistance = std::max(std::min(fDistance, _maxDistance), kMinDistance);
    return _minForce + fDistance * _maxForce / _minForce;
}

float PlayerInput::AimAngle(Vec2 direction, bool pointBelowThrower) {
    // The angle between the direction and +x, (1, 0), whose squared length is 1.
    const double root = std::sqrt(double(direction.SqrLength()));
    if (root < kNoDirection) return 0.0f;
    const double cosine = std::clamp(double(direction.x) / root, -1.0, 1.0);
    const float degrees = float(std::acos(cosine)) * engine::kRadToDeg;
    return pointBelowThrower ? -degrees : degrees;
}

Vec2 PlayerInput::PointerWorldPosition() const {
    engine::Camera* camera = mMainCamera ? mMainCamera.get() : engine::Camera::main();
    if (!camera) return vInputUp;
    return camera->ScreenToWorldPoint(Input::mousePosition()).xy();
}

void PlayerInput::HandleShowPopup() { bAllowDraw = false; }

void PlayerInput::HandleHidePopup() { m_driver.StartCoroutine(IeAllowDrawAfterPopup()); }

engine::Sequence PlayerInput::IeAllowDrawAfterPopup() {
    co_await engine::WaitForSeconds(_wait);
    if (!TheUiManager::Instance || !TheUiManager::Instance->isShowing()) bAllowDraw = true;
}

void PlayerInput::OnEnable() {
    TheEventManager::OnShowPopup.Subscribe<&PlayerInput::HandleShowPopup>(this);
    TheEventManager::OnHidePopup.Subscribe<&PlayerInput::HandleHidePopup>(this);
}

void PlayerInput::OnDisable() {
    TheEventManager::OnShowPopup.Unsubscribe<&PlayerInput::HandleShowPopup>(this);
    TheEventManager::OnHidePopup.Unsubscribe<&PlayerInput::HandleHidePopup>(this);
}
