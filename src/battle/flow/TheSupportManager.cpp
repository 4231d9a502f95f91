#include "battle/flow/TheSupportManager.h"

#include <string>

#include "battle/combat/Character.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/SupportData.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

/// A cool-down counts as run out within the same tolerance the scheduler gives its deadlines, so the
/// button comes back in the very frame the support's timed end runs.
constexpr double kDeadlineSlack = 1e-7;

TheSoundManager::SOUND SoundOf(TheEnumManager::SUPPORT support) {
    using SOUND = TheSoundManager::SOUND;
    switch (support) {
    case TheEnumManager::SUPPORT::supper_arrow: return SOUND::sfx_support_super_arrow;
    case TheEnumManager::SUPPORT::freeze: return SOUND::sfx_support_freeze;
    case TheEnumManager::SUPPORT::more_hp: return SOUND::sfx_support_morehp;
    case TheEnumManager::SUPPORT::shield: return SOUND::sfx_support_shield;
    }
    return SOUND::sfx_support_super_arrow;
}

/// The battle is playing and not paused: an open popup stops game time, and a support used then
/// would start a cool-down and an effect that stand still behind the popup.
bool BattleIsPlaying() {
    return engine::Time::timeScale > 0.0f && MainCode_Gameplay::Instance &&
           MainCode_Gameplay::Instance->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing);
}

}  // namespace

SupportData* TheSupportManager::UnitSupport::Record() const {
    TheWeaponManager::Support* wrapper = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetSupport(eSupport) : nullptr;
    return wrapper ? &wrapper->_supportData : nullptr;
}

void TheSupportManager::UnitSupport::Init() {
    const SupportData* record = Record();
    iValue = record ? record->GetCurrentValue() : 0;
    ShowInfo();
    StartCoolDown(fTimeDelay);
}

void TheSupportManager::UnitSupport::ShowInfo() {
    if (iValue >= 1) {
        if (txtValue) txtValue->text = std::to_string(iValue);
        return;
    }
    if (txtValue) txtValue->text = "+";
    if (imaBlack) imaBlack->SetFillAmount(1.0f);
}

void TheSupportManager::UnitSupport::Active() {
    if (!BattleIsPlaying()) return;
    SupportData* record = Record();
    if (!record || !IsReady()) {
        engine::Log::Info("Ohh..");
        return;
    }
    StartCoolDown(record->fProccessTime);
    iValue -= 1;
    ShowInfo();
    record->SetValue(iValue);
    TheSoundManager::Play(SoundOf(eSupport));
    TheEventManager::PostSupportEvent_OnActivedSupport(eSupport);
}

bool TheSupportManager::UnitSupport::IsReady() const {
    const Character* player = Character::Instance;
    if (!player || player->isDie()) return false;
    // A frozen player ignores its own supports: spending one then would waste it. Freeze acts on the
    // enemies and stays usable.
    if (player->IsFreezeActived && eSupport != SUPPORT::freeze) return false;
    if (iValue < 1) return false;
    if (fCountTime > 0.0f) return false;
    return eSupport != SUPPORT::more_hp || player->FACTOR_HP() != 1.0f;
}

void TheSupportManager::UnitSupport::Update() {
    if (iValue < 1) return;
    if (fCountTime > 0.0f) {
        const double left = m_coolDownEnd - engine::Time::timeExact();
        fCountTime = left > kDeadlineSlack ? float(left) : 0.0f;
    }
    // A support without a duration has no cool-down to show, and must not divide by zero.
    const float covered = fTimeDelay > 0.0f ? fCountTime / fTimeDelay : 0.0f;
    if (imaBlack) imaBlack->SetFillAmount(covered);
}

void TheSupportManager::UnitSupport::StartCoolDown(float seconds) {
    fTimeDelay = fCountTime = seconds;
    m_coolDownEnd = engine::Time::timeExact() + double(seconds);
}

bool TheSupportManager::IsReady(std::size_t k) const { return k < LIST_SUPPORT.size() && LIST_SUPPORT[k].IsReady(); }

engine::Button* TheSupportManager::ButtonOf(std::size_t k) const {
    return k < LIST_SUPPORT.size() ? LIST_SUPPORT[k].buActive.get() : nullptr;
}

void TheSupportManager::Activate(std::size_t k) {
    if (k < LIST_SUPPORT.size()) LIST_SUPPORT[k].Active();
}

void TheSupportManager::Awake() {
    if (!Instance) Instance = this;
}

void TheSupportManager::Start() {
    for (std::size_t k = 0; k < LIST_SUPPORT.size(); ++k) {
        UnitSupport& entry = LIST_SUPPORT[k];
        entry.Init();
        // By index: the list may still be moved, the manager stays where it is.
        if (entry.buActive) entry.buActive->onClick.AddListener([this, k] { Activate(k); });
    }
}

void TheSupportManager::Update() {
    for (UnitSupport& entry : LIST_SUPPORT) entry.Update();
}

void TheSupportManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
