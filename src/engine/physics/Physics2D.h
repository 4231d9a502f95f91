#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Scene;

/// The closest hit of a ray. Tests true when something was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Where the ray met the outline, world metres.
    Vec2 point;
    /// Unit surface normal there, facing the ray's origin.
    Vec2 normal;
    /// Metres from the origin to the point, and that as a fraction of the ray's length.
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

/// Scene queries against the colliders in the physics world, Unity's way: trigger colliders count,
/// disabled colliders and inactive objects do not, and a layer mask (bit n for layer n) filters the
/// rest. Each query brings the world up to date with the scene first. Results are valid until the
/// next frame; keep Refs beyond that.
class Physics2D {
public:
    Physics2D() = delete;

    /// Layer 2, which the default mask leaves out of queries and pointer picking.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = ~0u;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    /// Rays are cut at this length in metres (the battlefield is 24 m wide).
    static constexpr float kMaxRayDistance = 1000.0f;

    /// The one collider that receives a press at worldPoint: of those containing the point (layer 2
    /// excluded), the nearest the camera (smallest world z of its object); at equal z the latest-made.
    static Collider2D* PickTopmost(Scene& scene, Vec2 worldPoint);
    /// The collider containing the point that PickTopmost's order puts first, within the mask.
    static Collider2D* OverlapPoint(Scene& scene, Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    /// All colliders containing the point, in PickTopmost's order.
    static std::vector<Collider2D*> OverlapPointAll(Scene& scene, Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    /// The closest collider along the ray from origin in direction (any length, not zero) for up to
    /// distance metres. A ray that starts inside a collider hits it at the origin, distance 0, with
    /// the normal facing back along the ray.
    static RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                                std::uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
