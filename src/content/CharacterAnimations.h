#pragma once

namespace engine {
class GameObject;
}

/// How a combatant kind attacks, which decides the motion of its "throw" or "attack" animation.
enum class AttackMotion {
    /// The player: "throw", a swing of the throwing arm back over the head and forward.
    PlayerThrow,
    /// A thrower's "attack": the same swing, slower, releasing at the top.
    Throw,
    /// A caster's "attack": both arms raised and held, then lowered.
    Cast,
    /// A soldier's "attack": the weapon arm raised high and brought down.
    Strike,
};

/// Gives a built combatant its AnimationManager (on root) and the Animator it drives (on model, the
/// node the body parts hang under): states "Idle", "Walk" (while
/// the float "speed" is above 0.5), the attack state of the motion, and "Hit", each playing a keyed
/// clip of the rig's arms, legs and head; the triggers "throw" (player) or "attack" (enemies) and
/// "hit" start them, and the manager lists the entries under those names. The torso is never keyed:
/// the player turns it to aim. Controllers are shared between all combatants of one motion.
void AddCombatantAnimations(engine::GameObject& root, engine::GameObject& model, AttackMotion motion);
