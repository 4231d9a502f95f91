#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;
class Transform;

/// How a collider's surface answers a contact. Box2D mixes the two sides: friction as the geometric
/// mean, bounciness as the larger.
struct PhysicsMaterial2D {
    /// Coulomb friction coefficient, >= 0 (0 slides freely).
    float friction = 0.4f;
    /// Restitution, 0..1: 0 stops dead, 1 bounces back at full speed.
    float bounciness = 0.0f;
};

/// The map from a collider's local space (metres before its object's scale) into the frame of the
/// body it joins: x' = a·x + c·y + tx, y' = b·x + d·y + ty. It carries the object's scale, mirror and
/// place under its body, never the body's own pose.
struct ColliderToBody {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The larger of the two axis scales: a circle's radius grows by it.
    float MaxScale() const;
    bool NearlyEquals(const ColliderToBody& o) const;
};

/// One convex piece of a collider's outline, in body coordinates, ready for Box2D.
struct ColliderPiece {
    b2Shape::Type type = b2Shape::e_polygon;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    const b2Shape& shape() const;
    /// Overwrites a Box2D shape of the same type with this piece.
    void CopyInto(b2Shape& target) const;
};

/// The outline of an object for contacts and queries: the base of BoxCollider2D, CircleCollider2D,
/// PolygonCollider2D and EdgeCollider2D. It joins the nearest Rigidbody2D on its object or above it;
/// without one it stands as static scenery. It takes part while it is enabled and its object active;
/// its outline follows its object's scale, and a child's outline follows its place under the body.
/// When its own object moves to a new parent it joins the body above it there (an ancestor moved to
/// another body goes unnoticed until the collider is enabled again). The object's layer (0..31)
/// decides, through the world's layer matrix, which colliders it meets. Changes of outline, trigger,
/// material, parent or layer take effect at the next physics sync (the next step or query).
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing. Switching it remakes the
    /// collider, which then enters whatever it overlaps anew, now as the other kind of contact.
    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    /// Centre of the outline in the object's local space, in metres before scale.
    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    const PhysicsMaterial2D& material() const { return m_material; }
    void SetMaterial(const PhysicsMaterial2D& material);

    /// The body this collider belongs to, or nullptr while it stands on its own (or is out of the world).
    Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
    /// Whether the point (world metres) lies inside, as of the last physics sync. Edges contain nothing.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// True while it takes part in the simulation with an outline that has an area or a length.
    bool hasShape() const { return !m_fixtures.empty(); }
    /// Grows with every collider made: queries pick the latest-made among equals.
    std::uint64_t creationOrder() const { return m_creationOrder; }
    /// Changes whenever the fixtures are made, reshaped or destroyed: an outline seen at the same
    /// version is the same outline.
    std::uint64_t shapeVersion() const { return m_shapeVersion; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D();

    /// Adds the pieces of the outline, mapped into body coordinates by toBody.
    virtual void BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const = 0;
    /// Subclasses call this when their outline changed; the world rebuilds it at its next sync.
    void MarkShapeChanged() { m_shapeDirty = true; }

    /// Piece makers: each skips a piece too small for Box2D (the collider then reports no shape).
    static void AddCircle(std::vector<ColliderPiece>& pieces, Vec2 centre, float radius);
    /// count 3..8 points of a convex outline, either winding.
    static void AddConvexPolygon(std::vector<ColliderPiece>& pieces, const Vec2* points, int count);
    static void AddEdge(std::vector<ColliderPiece>& pieces, Vec2 from, Vec2 to);

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class KinematicOverlapPass;

    void JoinWorld();
    void LeaveWorld();
    void Attach();
    void Detach();
    /// Called by the world before each step and query: follows a new parent, scale or layer. Inline:
    /// most colliders have nothing new.
    void SyncWithTransform() {
        const GameObject& owner = gameObject();
        if (owner.transform.version() != m_checkedVersion || m_attachmentDirty || m_shapeDirty || m_fixturesStale ||
            owner.layer != m_layerSeen) {
            SyncChanged();
        }
    }
    void SyncChanged();
    bool SharesObjectWithBody() const;
    ColliderToBody CurrentToBody() const;
    void RefreshShape(bool force);
    void ReshapeFixtures();
    void CreateFixtures();
    void DestroyFixtures();
    /// Reads the object's layer; true if it changed since the fixtures last saw it.
    bool RefreshLayer();
    void ForgetFixture(b2Fixture* fixture);
    /// Its Rigidbody2D is going away: the fixtures go with it, the collider re-attaches at the next sync.
    void LoseBody();
    void FixturesChanged();
    /// The layer the collision matrix uses for it, 0..31.
    int layer() const { return m_layer; }

    Vec2 m_offset{};
    bool m_isTrigger = false;
    PhysicsMaterial2D m_material;
    std::uint64_t m_creationOrder;
    std::uint64_t m_shapeVersion = 0;

    PhysicsWorld* m_world = nullptr;
    std::uintptr_t m_id = 0;
    Rigidbody2D* m_rigidbody = nullptr;
    std::unique_ptr<PhysicsBody> m_ownBody;
    PhysicsBody* m_body = nullptr;
    const Transform* m_parentSeen = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    std::vector<ColliderPiece> m_pieces;
    ColliderToBody m_toBody;
    unsigned m_checkedVersion = 0;
    int m_layer = 0;
    int m_layerSeen = -1;
    bool m_shapeDirty = false;
    /// Trigger or material changed: the fixtures are made anew rather than reshaped.
    bool m_fixturesStale = false;
    bool m_attachmentDirty = false;
    bool m_reportedLayer = false;
};

}  // namespace engine
