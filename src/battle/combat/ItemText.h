#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine
class HatData;
class ShieldData;

/// The small label over a combatant that shows what is left of its hat or shield ("2/5" beside the
/// item's icon) for 1.5 s after each hit on it.
class ItemText : public engine::Component {
public:
    // From the template.
    engine::SpriteRenderer* m_sprRenderShield = nullptr;
    engine::SpriteRenderer* m_sprRenderHat = nullptr;
    engine::TextMesh* m_txtText = nullptr;
    /// Icon scales: the shield icon is drawn at a quarter, the hat icon at half its size.
    engine::Vec3 vLocalScale25{0.25f, 0.25f, 0.25f};
    engine::Vec3 vLocalScale50{0.5f, 0.5f, 0.5f};
    /// The last text shown.
    std::string strContent;
    /// Seconds the label stays up after a hit.
    static constexpr float kShowSeconds = 1.5f;

    /// Shows "<current>/<record's base defence>" with the shield icon.
    void Show(std::int32_t _currentShield, const ShieldData& _shield);
    /// Shows "<current>/<record's headshot value>" with the hat icon.
    void Show(std::int32_t _currentHat, const HatData& _hat);
    void Hide();

    void Awake() override;

private:
    void ShowText(std::int32_t current, std::int32_t maximum);

    engine::GameObject* _thisGameObject = nullptr;
    engine::Transform* _tranShield = nullptr;
    engine::Transform* _tranHat = nullptr;
};
