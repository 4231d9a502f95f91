/*
 * Keeps a collider's Box2D fixtures in step with its object. Enabling registers the collider with
 * the world and attaches it to a body; from then on setters only raise flags, and a sync compares
 * those flags, the transform version and the layer with what was last seen. A needed refresh
 * computes the map into the body's frame, has the subclass build its pieces through it, then
 * either overwrites the existing fixtures' shapes or replaces the fixtures. Both ways end by
 * raising the shape version and refreshing the rigidbody's mass.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

std::uint64_t g_nextCreationOrder = 1;

/// Maps closer than this (metres for the offset, unit-free for the linear part) give the same outline.
constexpr float kMapTolerance = 1e-5f;
/// The smallest circle radius (m) and polygon area (m²) handed to Box2D.
constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 1e-6f;
/// Box2D merges polygon points closer than half its linear slop.
constexpr float kWeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);

bool IsFinite(const ColliderToBody& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

// (a, b) and (c, d) are the images of the unit x and y axes, so their lengths ignore rotation and
// mirroring: a=0, b=2, c=-3, d=0 gives 3.
float ColliderToBody::MaxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

bool ColliderToBody::NearlyEquals(const ColliderToBody& o) const {
    return std::abs(a - o.a) < kMapTolerance && std::abs(b - o.b) < kMapTolerance &&
           std::abs(c - o.c) < kMapTolerance && std::abs(d - o.d) < kMapTolerance &&
           std::abs(tx - o.tx) < kMapTolerance && std::abs(ty - o.ty) < kMapTolerance;
}

const b2Shape& ColliderPiece::shape() const {
    switch (type) {
        case b2Shape::e_circle: return circle;
        case b2Shape::e_edge: return edge;
        default: return polygon;
    }
}

// The casts are unchecked, so the target must already have this piece's type; RefreshShape
// compares types before it takes the path that ends here.
void ColliderPiece::CopyInto(b2Shape& target) const {
    switch (type) {
        case b2Shape::e_circle: static_cast<b2CircleShape&>(target) = circle; break;
        case b2Shape::e_edge: static_cast<b2EdgeShape&>(target) = edge; break;
        default: static_cast<b2PolygonShape&>(target) = polygon; break;
    }
}

void Collider2D::AddCircle(std::vector<ColliderPiece>& pieces, Vec2 centre, float radius) {
    // Written as a negated >= so that a NaN radius, for which every comparison is false, is
    // refused too.
    if (!(radius >= kMinRadius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    ColliderPiece& piece = pieces.emplace_back();
    piece.type = b2Shape::e_circle;
    piece.circle.m_p.Set(centre.x, centre.y);
    piece.circle.m_radius = radius;
}

void Collider2D::AddConvexPolygon(std::vector<ColliderPiece>& pieces, const Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return;
    // Box2D welds close points and quietly substitutes a unit box when fewer than three remain, so
    // such outlines are refused here.
    b2Vec2 vertices[b2_maxPolygonVertices];
    int unique = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 v(points[i].x, points[i].y);
        if (!v.IsValid()) return;
        bool distinct = true;
        for (int j = 0; j < unique && distinct; ++j) distinct = b2DistanceSquared(v, vertices[j]) >= kWeldDistanceSquared;
        if (distinct) vertices[unique++] = v;
    }
    if (unique < 3) return;
    // The shoelace sum is twice the signed area, hence the doubled limit, and its sign depends on
    // the winding, hence the abs. It catches distinct points on one line: (0,0), (1,0), (2,0) sum
    // to 0 and are refused.
    float doubleArea = 0.0f;
    for (int i = 0; i < unique; ++i) doubleArea += b2Cross(vertices[i], vertices[(i + 1) % unique]);
    if (std::abs(doubleArea) < 2.0f * kMinArea) return;
    ColliderPiece& piece = pieces.emplace_back();
    piece.type = b2Shape::e_polygon;
    piece.polygon.Set(vertices, unique);
}

void Collider2D::AddEdge(std::vector<ColliderPiece>& pieces, Vec2 from, Vec2 to) {
    const b2Vec2 a(from.x, from.y), b(to.x, to.y);
    if (!a.IsValid() || !b.IsValid() || b2Distance(a, b) < b2_linearSlop) return;
    ColliderPiece& piece = pieces.emplace_back();
    piece.type = b2Shape::e_edge;
    piece.edge.SetTwoSided(a, b);
}

Collider2D::Collider2D() : m_creationOrder(g_nextCreationOrder++) {}

// Leaving is a no-op once m_id is 0, so disabling, destroying and destructing may follow each
// other in any combination.
Collider2D::~Collider2D() { LeaveWorld(); }

void Collider2D::OnEnable() { JoinWorld(); }

void Collider2D::OnDisable() { LeaveWorld(); }

void Collider2D::OnDestroy() { LeaveWorld(); }

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    m_fixturesStale = true;
}

void Collider2D::SetOffset(Vec2 offset) {
    m_offset = offset;
    MarkShapeChanged();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    m_material = material;
    m_fixturesStale = true;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    return std::any_of(m_fixtures.begin(), m_fixtures.end(), [&](const b2Fixture* f) { return f->TestPoint(p); });
}

void Collider2D::JoinWorld() {
    if (m_id) return;
    m_world = &scene().GetService<PhysicsWorld>();
    // The id must exist before Attach, because CreateFixtures stores it in each fixture's user
    // data.
    m_id = m_world->AddCollider(*this);
    Attach();
}

void Collider2D::LeaveWorld() {
    if (!m_id) return;
    Detach();
    m_world->RemoveCollider(m_id);
    m_id = 0;
}

void Collider2D::Attach() {
    m_attachmentDirty = false;
    m_rigidbody = gameObject().GetComponentInParent<Rigidbody2D>();
    if (m_rigidbody) {
        m_body = &m_rigidbody->EnsureBody();
    } else {
        m_ownBody = std::make_unique<PhysicsBody>(*m_world, gameObject(), b2_staticBody, true);
        m_body = m_ownBody.get();
    }
    // The pose is pulled before RefreshShape, which measures the outline against the body's frame.
    m_body->PullPose();
    m_parentSeen = transform().parent();
    // Forced, because the new body has no fixtures yet: a map equal to the one used under the old
    // body would otherwise end the refresh early.
    RefreshShape(true);
}

void Collider2D::Detach() {
    // Fixtures go first, while their body still exists and m_rigidbody is still set to have its
    // mass refreshed. After LoseBody there is no body and nothing left to destroy.
    if (m_body) DestroyFixtures();
    m_ownBody.reset();
    m_body = nullptr;
    m_rigidbody = nullptr;
}

void Collider2D::LoseBody() {
    DestroyFixtures();
    m_body = nullptr;
    m_rigidbody = nullptr;
    m_attachmentDirty = true;
}

bool Collider2D::SharesObjectWithBody() const { return m_rigidbody && &m_rigidbody->gameObject() == &gameObject(); }

void Collider2D::SyncChanged() {
    const Transform& t = transform();
    bool moved = t.version() != m_checkedVersion;
    // When the simulation alone moved the body's own object, the collider's place relative to the
    // body is unchanged, so the new version is just marked as seen. A collider on a child object
    // goes on to RefreshShape, which compares the maps.
    if (moved && SharesObjectWithBody() && m_body->MovedOnlyBySimulationSince(m_checkedVersion)) {
        m_checkedVersion = t.version();
        moved = false;
    }
    // A new parent may bring a new body; a collider on its body's own object always keeps it.
    if (moved && !SharesObjectWithBody() && t.parent() != m_parentSeen) m_attachmentDirty = true;
    if (m_attachmentDirty) {
        Detach();
        Attach();
        return;
    }
    if (moved || m_shapeDirty || m_fixturesStale) RefreshShape(false);
    // If the refresh above remade the fixtures, CreateFixtures has already read the layer and this
    // returns false; refiltering is left for fixtures that survived a layer change.
    if (RefreshLayer()) {
        for (b2Fixture* f : m_fixtures) f->Refilter();
    }
}

// Applies the inverse of the body's pose to the object's x axis, y axis and position. With the
// body at (5,0) turned 90° (c=0, s=1) and the object at (5,3), turned alike and scaled by 2, the x
// axis (0,2) becomes (2,0) and the position becomes (3,0).
ColliderToBody Collider2D::CurrentToBody() const {
    const Mat4& m = transform().localToWorldMatrix();
    const b2Transform frame = m_body->OwnerFrame();
    const float cs = frame.q.c, sn = frame.q.s;
    const float px = m.m[12] - frame.p.x, py = m.m[13] - frame.p.y;
    const ColliderToBody map{cs * m.m[0] + sn * m.m[1], -sn * m.m[0] + cs * m.m[1],
                             cs * m.m[4] + sn * m.m[5], -sn * m.m[4] + cs * m.m[5],
                             cs * px + sn * py,         -sn * px + cs * py};
    // A zero map sends finite points to the body's origin, so an edge gets length 0 and is
    // refused. It also equals itself at the next comparison, which a map holding NaN would not.
    return IsFinite(map) ? map : ColliderToBody{0, 0, 0, 0, 0, 0};
}

void Collider2D::RefreshShape(bool force) {
    m_checkedVersion = transform().version();
    const ColliderToBody map = CurrentToBody();
    // m_toBody is the map of the last build, not of the last check, so slow drift adds up: steps
    // of 4e-6 pass twice and rebuild at the third, at 1.2e-5.
    if (!force && !m_shapeDirty && !m_fixturesStale && map.NearlyEquals(m_toBody)) return;
    m_toBody = map;
    m_shapeDirty = false;
    m_pieces.clear();
    BuildPieces(map, m_pieces);
    // Fixtures can be reshaped only if pieces and fixtures match one to one in number and type.
    // The stale flag is read here before it is cleared below, since a new trigger state or
    // material reaches Box2D only through CreateFixtures.
    const bool sameLayout = !m_fixturesStale && !m_fixtures.empty() && m_fixtures.size() == m_pieces.size() &&
                            std::equal(m_pieces.begin(), m_pieces.end(), m_fixtures.begin(),
                                       [](const ColliderPiece& p, const b2Fixture* f) { return p.type == f->GetType(); });
    m_fixturesStale = false;
    if (sameLayout) {
        // Reshaping in place keeps the contacts, so a scaled or animated part does not enter again.
        ReshapeFixtures();
    } else {
        DestroyFixtures();
        CreateFixtures();
    }
}

void Collider2D::ReshapeFixtures() {
    for (size_t i = 0; i < m_fixtures.size(); ++i) m_pieces[i].CopyInto(*m_fixtures[i]->GetShape());
    // Box2D refreshes a fixture's broad-phase box only when its body moves.
    b2Body& body = m_body->body();
    body.SetTransform(body.GetPosition(), body.GetAngle());
    FixturesChanged();
}

void Collider2D::CreateFixtures() {
    RefreshLayer();
    if (m_pieces.empty()) {
        Log::Debug("physics", "'" + gameObject().name + "': its collider has no area or length and takes no part");
        return;
    }
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = m_material.friction;
    def.restitution = m_material.bounciness;
    def.isSensor = m_isTrigger;
    def.userData.pointer = m_id;
    b2Body& body = m_body->body();
    for (const ColliderPiece& piece : m_pieces) {
        // Box2D clones the shape, so m_pieces may be cleared and rebuilt later without touching
        // the fixtures.
        def.shape = &piece.shape();
        m_fixtures.push_back(body.CreateFixture(&def));
    }
    FixturesChanged();
}

void Collider2D::DestroyFixtures() {
    if (m_fixtures.empty()) return;
    b2Body& body = m_body->body();
    for (b2Fixture* f : m_fixtures) body.DestroyFixture(f);
    m_fixtures.clear();
    m_world->ForgetOverlaps(*this);
    FixturesChanged();
}

void Collider2D::FixturesChanged() {
    ++m_shapeVersion;
    if (m_rigidbody) m_rigidbody->RefreshMass();
}

// Only drops the pointer: the fixture is not destroyed here, and neither the shape version nor the
// mass is updated.
void Collider2D::ForgetFixture(b2Fixture* fixture) { std::erase(m_fixtures, fixture); }

// m_layerSeen keeps the raw value and m_layer the usable one. Layer 40 is stored as seen 40, used
// 0, so the next call finds no change; the error is logged once per collider, even if another bad
// layer follows.
bool Collider2D::RefreshLayer() {
    const int seen = gameObject().layer;
    if (seen == m_layerSeen) return false;
    m_layerSeen = seen;
    if (seen < 0 || seen >= PhysicsWorld::kLayerCount) {
        if (!m_reportedLayer) {
            Log::Error("Collider2D on '" + gameObject().name + "': layer " + std::to_string(seen) +
                       " is outside 0..31; it collides as layer 0");
            m_reportedLayer = true;
        }
        m_layer = 0;
    } else {
        m_layer = seen;
    }
    return true;
}

}  // namespace engine
