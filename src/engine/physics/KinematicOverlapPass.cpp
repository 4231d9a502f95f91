#include "engine/physics/KinematicOverlapPass.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Reports the fixtures whose boxes touch a source trigger's box and that truly overlap it.
class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(PhysicsWorld& world, b2Fixture& source, std::vector<KinematicOverlapPass::Pair>& found)
        : m_world(world), m_source(source), m_sourceBody(*source.GetBody()), m_found(found) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const b2Body& body = *fixture->GetBody();
        if (&body == &m_sourceBody || body.GetType() == b2_dynamicBody) return true;
        // A static source only looks for kinematic partners: static pairs never report.
        if (m_sourceBody.GetType() == b2_staticBody && body.GetType() != b2_kinematicBody) return true;
        // The broad phase compares enlarged boxes; the exact boxes rule most candidates out cheaply.
        if (!b2TestOverlap(m_source.GetAABB(0), fixture->GetAABB(0))) return true;
        Collider2D* a = m_world.ColliderOf(m_source);
        Collider2D* b = m_world.ColliderOf(*fixture);
        if (!a || !b || a == b) return true;
        // Two triggers that both query find each other twice: the older one tests the pair.
        if (KinematicOverlapPass::IsSource(*fixture) && b->creationOrder() < a->creationOrder()) return true;
        if (!m_world.FixturesMeet(m_source, *fixture) ||
            !b2TestOverlap(m_source.GetShape(), 0, fixture->GetShape(), 0, m_sourceBody.GetTransform(), body.GetTransform())) {
            return true;
        }
        m_found.push_back({ContactDispatcher::PairKey(*a, *b), a, b});
        return true;
    }

private:
    PhysicsWorld& m_world;
    b2Fixture& m_source;
    const b2Body& m_sourceBody;
    std::vector<KinematicOverlapPass::Pair>& m_found;
};

void KinematicOverlapPass::Run(PhysicsWorld& world, ContactDispatcher& dispatcher) {
    m_current.clear();
    for (const PhysicsBody* physicsBody : world.bodies()) {
        b2Body& body = physicsBody->body();
        if (body.GetType() == b2_dynamicBody || !body.IsEnabled()) continue;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            if (IsSource(*f)) QueryFrom(world, *f);
        }
    }
    std::stable_sort(m_current.begin(), m_current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    m_current.erase(std::unique(m_current.begin(), m_current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    m_current.end());
    for (const Pair& pair : m_current) {
        if (!std::binary_search(m_previous.begin(), m_previous.end(), pair.key)) dispatcher.QueueTriggerEnter(*pair.a, *pair.b);
    }
    m_previous.clear();
    for (const Pair& pair : m_current) m_previous.push_back(pair.key);
}

void KinematicOverlapPass::Forget(const Collider2D& collider) {
    const std::uint64_t order = collider.creationOrder() & 0xffffffffu;
    std::erase_if(m_previous, [&](std::uint64_t key) { return (key >> 32) == order || (key & 0xffffffffu) == order; });
}

bool KinematicOverlapPass::IsSource(const b2Fixture& fixture) {
    // Every qualifying pair has a trigger on a non-dynamic body: those triggers look for partners.
    const b2Body& body = *fixture.GetBody();
    return fixture.IsSensor() && body.GetType() != b2_dynamicBody && body.IsEnabled();
}

void KinematicOverlapPass::QueryFrom(PhysicsWorld& world, b2Fixture& source) {
    OverlapQuery query(world, source, m_current);
    world.box2d().QueryAABB(&query, source.GetAABB(0));
}

}  // namespace engine
