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

using engine::Input;
using engine::Vec2;

namespace {
/// The pointer: the left mouse button or the first finger.
constexpr int kPointer = 0;
/// Shortest drag the force rule counts, world units.
constexpr float kMinDistance = 0.2f;
/// Below this the angle rule has no direction to measure.
constexpr double kNoDirection = 1e-15;
}  // namespace

void PlayerInput::Init() {
    mMainCamera = engine::Camera::main();
    m_DrawTrajectoryPath.Init(m_driver.scene());
}

void PlayerInput::Update() {
    // Whether a press began on the UI is known only in the frame it begins, so it is noted before
    // any rule that may skip this frame.
    if (Input::GetMouseButtonDown(kPointer)) m_pressOnUi = m_driver.scene().GetService<engine::UiSystem>().pressTakenByUi();
    if (!bAllowDraw) return;
    const Character* character = Character::Instance;
    if (!character || character->isDie()) return;
    if (Input::GetMouseButtonDown(kPointer)) {
        PressBegan();
    } else if (Input::GetMouseButton(kPointer)) {
        PressHeld();
    } else if (Input::GetMouseButtonUp(kPointer)) {
        PressReleased();
    }
}

void PlayerInput::PressBegan() {
    if (m_pressOnUi || !m_driver.IsShotTouching) return;
    vInputDown = PointerWorldPosition();
    isTouching = true;
    fTouchingTime = 0.0f;
}

void PlayerInput::PressHeld() {
    if (m_pressOnUi || !m_driver.IsShotTouching) return;
    const Character& character = *Character::Instance;
    vInputUp = PointerWorldPosition();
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
    isTouching = false;
    m_DrawTrajectoryPath.HidePoint();
    // The side of the thrower is not tested: a release left of it throws backwards.
    if (!m_driver.IsShotTouching) return;
    TheEventManager::PostGameEvent_OnPLayerShot();
    m_driver.IsShotTouching = false;
    fTouchingTime = 0.0f;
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
