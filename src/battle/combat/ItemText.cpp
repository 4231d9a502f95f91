/*
 * Shows one label for either a hat or a shield. Each Show overload blanks the other item's icon,
 * sets and scales its own, and hands the two numbers to ShowText, which writes them, activates the
 * object and restarts the hide timer. Awake has to run before the first Show, because ShowText
 * uses the object pointer cached there without a check.
 */
#include "battle/combat/ItemText.h"

#include "data/HatData.h"
#include "data/ShieldData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void ItemText::Awake() {
    _thisGameObject = &gameObject();
    _tranShield = m_sprRenderShield ? &m_sprRenderShield->transform() : nullptr;
    _tranHat = m_sprRenderHat ? &m_sprRenderHat->transform() : nullptr;
}

void ItemText::Show(std::int32_t _currentShield, const ShieldData& _shield) {
    if (m_sprRenderHat) m_sprRenderHat->sprite = nullptr;
    if (m_sprRenderShield) m_sprRenderShield->sprite = engine::SpriteLibrary::Get(_shield.sprIcon);
    if (_tranShield) _tranShield->SetLocalScale(vLocalScale25);
    ShowText(_currentShield, _shield.iConfig_BaseDefense);
}

void ItemText::Show(std::int32_t _currentHat, const HatData& _hat) {
    if (m_sprRenderShield) m_sprRenderShield->sprite = nullptr;
    if (m_sprRenderHat) m_sprRenderHat->sprite = engine::SpriteLibrary::Get(_hat.sprIcon);
    if (_tranHat) _tranHat->SetLocalScale(vLocalScale50);
    ShowText(_currentHat, _hat.iConfig_Headshot);
}

void ItemText::ShowText(std::int32_t current, std::int32_t maximum) {
    strContent = std::to_string(current) + "/" + std::to_string(maximum);
    if (m_txtText) m_txtText->text = strContent;
    _thisGameObject->SetActive(true);
    // Drops the hide still pending from an earlier hit: with a second hit 1 s after the first, the
    // label stays until 2.5 s instead of vanishing at 1.5 s.
    CancelInvoke("Hide");
    Invoke("Hide", kShowSeconds, [this] { Hide(); });
}

void ItemText::Hide() { gameObject().SetActive(false); }
