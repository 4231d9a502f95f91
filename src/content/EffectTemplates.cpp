/*
 * Turns a table of effect rows into templates that are built when asked for. A row's name gives
 * the template path, and BuildEffect reads the rest of the row to choose the components, adding a
 * lifetime with its motion, or a spin, only where the row sets one. The floating number shows text
 * instead of a drawing, so it has its own builder and a path outside the table.
 */
#include "content/EffectTemplates.h"

#include <vector>

#include "battle/flow/Roration.h"
#include "battle/flow/TextScore.h"
#include "battle/flow/TimeLife.h"
#include "content/EffectMotion.h"
#include "content/Palette.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using POOL = TheEnumManager::POOL;

namespace {

/// Drawn above the combatants (0) and their equipment, below the floating numbers.
constexpr int kEffectOrder = 50;
constexpr int kTextOrder = 100;

struct EffectDef {
    POOL kind;
    const char* name;
    const char* sprite;
    /// Seconds until the copy returns to its pool; 0 keeps it until its owner puts it away.
    float lifetime = 0.5f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    engine::Vec2 drift{0, 0};
    bool fadeOut = true;
    /// Degrees per frame, for effects that turn.
    float spin = 0.0f;
    int sortingOrder = kEffectOrder;
};

// The table is built on the first call and lives until the program ends. The registered builders
// keep references to its rows, so it must not become a local or a temporary.
const std::vector<EffectDef>& Effects() {
    static const std::vector<EffectDef> effects = {
        {POOL::effect_explosion_yellow, "explosion_yellow", "sprites/effects/explosion_yellow.svg", 0.5f, 0.4f, 1.4f},
        {POOL::effect_explosion_Blue, "explosion_blue", "sprites/effects/explosion_blue.svg", 0.5f, 0.4f, 1.4f},
        {POOL::effect_explosion_Freeze, "explosion_freeze", "sprites/effects/explosion_freeze.svg", 0.5f, 0.4f, 1.4f},
        {POOL::effect_explosion_Boss, "explosion_boss", "sprites/effects/explosion_boss.svg", 0.6f, 0.5f, 1.8f},
        {POOL::effect_blood, "blood", "sprites/effects/blood.svg", 0.45f, 0.6f, 1.1f, {0, -0.6f}},
        {POOL::effect_smock, "smoke", "sprites/effects/smoke.svg", 0.8f, 0.6f, 1.6f, {0, 0.5f}},
        // The ice block holds as long as the freeze does; the frozen combatant puts it away.
        {POOL::effect_freeze, "freeze", "sprites/effects/freeze_block.svg", 0.0f, 1.0f, 1.0f, {}, false, 0.0f, 5},
        {POOL::effect_freeze_break, "freeze_break", "sprites/effects/freeze_break.svg", 0.6f, 0.8f, 1.5f, {0, -1.0f}},
        // The aura follows its boss for the whole fight, slowly turning behind it.
        {POOL::eff_boss, "boss_aura", "sprites/effects/boss_aura.svg", 0.0f, 1.0f, 1.0f, {}, false, 0.5f, -5},
    };
    return effects;
}

engine::GameObject& BuildEffect(engine::Scene& scene, const EffectDef& def) {
    engine::GameObject& effect = scene.CreateObject(def.name);
    auto& sprite = effect.AddComponent<engine::SpriteRenderer>(engine::SpriteLibrary::Get(def.sprite));
    sprite.sortingOrder = def.sortingOrder;
    // A lifetime of 0 leaves out the motion as well as the TimeLife, so the scales, drift and
    // fadeOut of such a row have no effect.
    if (def.lifetime > 0.0f) {
        effect.AddComponent<TimeLife>().fTimelife = def.lifetime;
        auto& motion = effect.AddComponent<EffectMotion>();
        // Motion and lifetime share one length, so the fade reaches clear as the copy's time runs
        // out: blood, at 0.45 s, is opaque for 0.225 s and fades over the rest.
        motion.duration = def.lifetime;
        motion.startScale = def.startScale;
        motion.endScale = def.endScale;
        motion.velocity = def.drift;
        motion.fadeOut = def.fadeOut;
    }
    if (def.spin != 0.0f) {
        auto& spin = effect.AddComponent<Roration>();
        spin.m_tran = effect;
        spin.fSpeed = def.spin;
    }
    return effect;
}

engine::GameObject& BuildFloatingNumber(engine::Scene& scene) {
    engine::GameObject& text = scene.CreateObject("text_score");
    auto& mesh = text.AddComponent<engine::TextMesh>();
    mesh.fontSize = 48;
    mesh.characterSize = 0.1f;
    mesh.color = Palette::fire_red;
    mesh.sortingOrder = kTextOrder;
    text.AddComponent<TextScore>().m_textmesh = mesh;
    text.AddComponent<TimeLife>().fTimelife = 0.8f;
    auto& motion = text.AddComponent<EffectMotion>();
    // Kept equal to the lifetime above. Over 0.8 s at 1.2 units per second the number rises 0.96
    // units, and the default fadeOut starts to clear it at 0.4 s.
    motion.duration = 0.8f;
    motion.startScale = 1.3f;
    motion.endScale = 1.0f;
    motion.velocity = {0, 1.2f};
    return text;
}

}  // namespace

std::string EffectTemplatePath(POOL kind) {
    // This kind has no row in the table, so the search below would return an empty path for it.
    if (kind == POOL::effect_text_score) return "Prefabs/Effects/text_score";
    for (const EffectDef& def : Effects()) {
        if (def.kind == kind) return std::string("Prefabs/Effects/") + def.name;
    }
    return {};
}

void RegisterEffectTemplates() {
    for (const EffectDef& def : Effects()) {
        // The capture refers to the row inside the static table, not to a copy that ends with the
        // loop, so it is still valid when the builder runs later.
        engine::Resources::Register(EffectTemplatePath(def.kind), [&def](engine::Scene& scene) -> engine::GameObject& {
            return BuildEffect(scene, def);
        });
    }
    engine::Resources::Register(EffectTemplatePath(POOL::effect_text_score), BuildFloatingNumber);
}
