#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
class Transform;
}  // namespace engine
class CharacterBase;

/// What a combatant's body is built from: the drawings of one kind and how it faces.
struct RigDef {
    /// Folder of the six body-part drawings under sprites/characters ("player", "archer", ...).
    std::string artFolder;
    /// Enemies face left: the root is turned 180 degrees about y.
    bool facesLeft = false;
    /// How the hand turns the held weapon, degrees in the hanging arm's frame (0 points it forward).
    float weaponAngle = 20.0f;
};

/// The body of a combatant as built: its parts, its ragdoll and its equipment slots.
struct Rig {
    engine::GameObject* torso = nullptr;
    engine::GameObject* armThrowing = nullptr;
    std::vector<engine::Rigidbody2D*> bodies;
    std::vector<engine::HingeJoint2D*> joints;
    engine::SpriteRenderer* hat = nullptr;
    engine::SpriteRenderer* shield = nullptr;
    engine::SpriteRenderer* weapon = nullptr;
    engine::SpriteRenderer* armour = nullptr;
    engine::SpriteRenderer* cloak = nullptr;
};

/// Builds the six body parts under root on the shared rig (sizes, joints and colliders from the
/// art's RIG.md): each part a kinematic trigger body tagged as a body part of owner, joined to the
/// torso by a hinge that holds only once the ragdoll is on, with the equipment slots on the head,
/// the arms and the torso. Draw order within the character goes by depth.
Rig BuildRig(engine::Scene& scene, engine::GameObject& root, CharacterBase& owner, const RigDef& def);

/// An empty node under parent at a place given in the root's frame (a mirrored root mirrors it).
engine::GameObject& RigNode(engine::Scene& scene, engine::GameObject& parent, std::string name, engine::Vec2 local);

/// Depth in front of (negative) or behind (positive) the character's body for a drawing at a draw
/// step of the rig (0 back .. 10 front), as a local z under a root that may be mirrored.
float RigDepth(int drawStep, bool mirrored);
