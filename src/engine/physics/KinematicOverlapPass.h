#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider2D;
class ContactDispatcher;
class PhysicsWorld;

/// The trigger contacts Box2D leaves out. Box2D makes no contacts between two bodies that are both
/// non-dynamic, but kinematic triggers (arc-flying projectiles, living body parts) must still hit
/// static and kinematic colliders. After each step this pass finds the pairs with a trigger, no
/// dynamic body and at least one kinematic body and queues an enter for each pair that was not
/// overlapping after the previous step. A trigger is tested only against the non-dynamic colliders
/// on layers it meets (their boxes, then b2TestOverlap): gathered by layer once a step, they are a
/// handful, where a walk of Box2D's tree would visit every body part beside it. Static pairs never report;
/// kinematic pairs without a trigger report nothing. Internal to the physics library.
class KinematicOverlapPass {
public:
    void Run(PhysicsWorld& world, ContactDispatcher& dispatcher);
    /// The collider's fixtures are gone: its overlaps count as ended, as Box2D's contacts do.
    void Forget(const Collider2D& collider);

private:
    struct Pair {
        std::uint64_t key;
        Collider2D* a;
        Collider2D* b;
    };
    struct Entry {
        b2Fixture* fixture;
        Collider2D* collider;
    };
    /// The outcome of one exact shape test and everything it depended on: the same two outlines at
    /// the same poses overlap exactly as they did, so a trigger resting on the ground costs no new test.
    struct Verdict {
        const b2Fixture* source;
        const b2Fixture* partner;
        std::uint64_t sourceOrder, partnerOrder;
        std::uint64_t sourceShape, partnerShape;
        b2Transform sourcePose, partnerPose;
        bool overlap;

        bool SameFixtures(const Verdict& other) const { return source == other.source && partner == other.partner; }
        bool SameInputs(const Verdict& other) const;
        static bool ByFixtures(const Verdict& x, const Verdict& y);
    };
    /// Non-dynamic colliders of the step, one list per layer.
    using ByLayer = std::array<std::vector<Entry>, 32>;

    static bool IsSource(const b2Fixture& fixture);
    void Gather(PhysicsWorld& world);
    /// Pairs the source with the overlapping partners on the given layers (bit b: layer b).
    void TestAgainst(PhysicsWorld& world, const Entry& source, const ByLayer& partners, std::uint32_t layers);

    /// b2TestOverlap, or the verdict of the previous step when nothing it depends on changed.
    bool ShapesOverlap(const Entry& source, const Entry& partner);

    std::vector<std::uint64_t> m_previous;
    /// Shape tests of the previous step, sorted by fixtures; this step's, in the order made.
    std::vector<Verdict> m_verdicts;
    std::vector<Verdict> m_newVerdicts;
    std::vector<Pair> m_current;
    std::vector<Entry> m_sources;
    ByLayer m_kinematic;
    ByLayer m_static;
    /// Layers whose list holds something.
    std::uint32_t m_kinematicLayers = 0;
    std::uint32_t m_staticLayers = 0;
};

}  // namespace engine
