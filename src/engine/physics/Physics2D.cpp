/*
 * Answers point and ray queries by running Box2D's world queries with callbacks that filter
 * fixtures by collider state and layer. Point queries all go through CollidersAt, which syncs the
 * world with the scene, removes duplicates and sorts by picking order. Raycast asks OverlapPoint
 * about its origin first and relies on that call for the sync.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The range check has to come before the shift, since shifting by a negative amount is undefined.
// With the default mask, layer 2 finds its bit clear and is refused.
bool Accepts(const Collider2D& collider, std::uint32_t layerMask) {
    const GameObject& object = collider.gameObject();
    return collider.enabled() && object.activeInHierarchy() && object.layer >= 0 &&
           object.layer < PhysicsWorld::kLayerCount && ((layerMask >> object.layer) & 1u);
}

/// The picking order: nearer the camera (smaller z) first, then the latest-made.
bool ComesFirst(const Collider2D* a, const Collider2D* b) {
    const float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za < zb;
    // Makes the order independent of addresses: at equal z, creation order 9 comes before 4.
    return a->creationOrder() > b->creationOrder();
}

class PointQuery : public b2QueryCallback {
public:
    PointQuery(const PhysicsWorld& world, Vec2 point, std::uint32_t layerMask)
        : m_world(world), m_point(point.x, point.y), m_layerMask(layerMask) {}

    bool ReportFixture(b2Fixture* fixture) override {
        // Box2D reports fixtures whose bounding boxes meet the query box, so the outline itself
        // must still be tested. Returning true keeps the query going; false would end it before
        // the other colliders are seen.
        if (!fixture->TestPoint(m_point)) return true;
        Collider2D* collider = m_world.ColliderOf(*fixture);
        if (collider && Accepts(*collider, m_layerMask)) found.push_back(collider);
        return true;
    }

    std::vector<Collider2D*> found;

private:
    const PhysicsWorld& m_world;
    b2Vec2 m_point;
    std::uint32_t m_layerMask;
};

class ClosestRay : public b2RayCastCallback {
public:
    ClosestRay(const PhysicsWorld& world, std::uint32_t layerMask) : m_world(world), m_layerMask(layerMask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* collider = m_world.ColliderOf(*fixture);
        if (!collider || !Accepts(*collider, m_layerMask)) return -1.0f;  // look past it
        // Fixtures do not arrive in order of distance, so a hit replaces the stored one only if it
        // is nearer.
        if (!hit.collider || fraction < hit.fraction) {
            hit.collider = collider;
            hit.point = {point.x, point.y};
            hit.normal = {normal.x, normal.y};
            hit.fraction = fraction;
        }
        return fraction;  // only closer hits matter from now on
    }

    RaycastHit2D hit;

private:
    const PhysicsWorld& m_world;
    std::uint32_t m_layerMask;
};

std::vector<Collider2D*> CollidersAt(Scene& scene, Vec2 point, std::uint32_t layerMask) {
    PhysicsWorld& world = scene.GetService<PhysicsWorld>();
    world.SyncTransforms();
    PointQuery query(world, point, layerMask);
    b2AABB box;
    box.lowerBound.Set(point.x - b2_epsilon, point.y - b2_epsilon);
    box.upperBound.Set(point.x + b2_epsilon, point.y + b2_epsilon);
    world.box2d().QueryAABB(&query, box);
    std::vector<Collider2D*>& found = query.found;
    // A collider of several pieces shows up once per piece.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::sort(found.begin(), found.end(), ComesFirst);
    // found is a reference into the local query, so returning it without std::move would copy the
    // vector.
    return std::move(found);
}

}  // namespace

Collider2D* Physics2D::PickTopmost(Scene& scene, Vec2 worldPoint) {
    return OverlapPoint(scene, worldPoint, kDefaultRaycastLayers);
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 point, std::uint32_t layerMask) {
    const std::vector<Collider2D*> found = CollidersAt(scene, point, layerMask);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Scene& scene, Vec2 point, std::uint32_t layerMask) {
    return CollidersAt(scene, point, layerMask);
}

RaycastHit2D Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    const Vec2 unit = direction.Normalized();
    // Written as !(distance >= 0) so that NaN is refused along with negative lengths; distance < 0
    // would let NaN pass. An infinite distance passes and is cut to kMaxRayDistance below.
    if (unit == Vec2{} || !(distance >= 0.0f) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
    distance = std::min(distance, kMaxRayDistance);
    // Box2D's ray cast reports no hit on a polygon or circle that contains its start, so this case
    // is answered separately. It precedes the zero-length return, so a ray of length 0 can still
    // hit what it starts in.
    if (Collider2D* inside = OverlapPoint(scene, origin, layerMask)) return {inside, origin, -unit, 0.0f, 0.0f};
    if (distance == 0.0f) return {};
    // OverlapPoint synced the world already.
    const PhysicsWorld& world = scene.GetService<PhysicsWorld>();
    ClosestRay ray(world, layerMask);
    const Vec2 end = origin + unit * distance;
    world.box2d().RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    // The fraction refers to the shortened ray: 0.25 of 10 m is 2.5 m. On a miss it is still 0 and
    // the collider null, so the result tests false.
    ray.hit.distance = ray.hit.fraction * distance;
    return ray.hit;
}

}  // namespace engine
