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
    OverlapQuery(PhysicsWorld& world, b2Fixture& source, Collider2D& sourceCollider, std::vector<KinematicOverlapPass::Pair>& found)
        : m_world(world), m_source(source), m_sourceCollider(sourceCollider), m_sourceBody(*source.GetBody()), m_found(found) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const b2Body& body = *fixture->GetBody();
        if (&body == &m_sourceBody || body.GetType() == b2_dynamicBody) return true;
        // A static source only looks for kinematic partners: static pairs never report.
        if (m_sourceBody.GetType() == b2_staticBody && body.GetType() != b2_kinematicBody) return true;
        // The broad phase compares enlarged boxes; the exact boxes rule most candidates out cheaply.
        if (!b2TestOverlap(m_source.GetAABB(0), fixture->GetAABB(0))) return true;
        Collider2D* b = m_world.ColliderOf(*fixture);
        if (!b || b == &m_sourceCollider || !m_world.LayersMeet(m_sourceCollider.layer(), b->layer())) return true;
        // Two triggers that both query find each other twice: the older one tests the pair.
        if (KinematicOverlapPass::IsSource(*fixture) && b->creationOrder() < m_sourceCollider.creationOrder()) return true;
        if (!m_world.FixturesMeet(m_source, *fixture) ||
            !b2TestOverlap(m_source.GetShape(), 0, fixture->GetShape(), 0, m_sourceBody.GetTransform(), body.GetTransform())) {
            return true;
        }
        m_found.push_back({ContactDispatcher::PairKey(m_sourceCollider, *b), &m_sourceCollider, b});
        return true;
    }

private:
    PhysicsWorld& m_world;
    b2Fixture& m_source;
    Collider2D& m_sourceCollider;
    const b2Body& m_sourceBody;
    std::vector<KinematicOverlapPass::Pair>& m_found;
};

void KinematicOverlapPass::Run(PhysicsWorld& world, ContactDispatcher& dispatcher) {
    m_current.clear();
    m_sources.clear();
    // The layers where a partner could stand, gathered before any tree walk: a source whose layer
    // meets none of them (the battlefield's touch area, say) is not worth a query.
    std::uint32_t kinematicLayers = 0, staticLayers = 0;
    for (const PhysicsBody* physicsBody : world.bodies()) {
        b2Body& body = physicsBody->body();
        if (body.GetType() == b2_dynamicBody || !body.IsEnabled()) continue;
        std::uint32_t& layers = body.GetType() == b2_kinematicBody ? kinematicLayers : staticLayers;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* collider = world.ColliderOf(*f);
            if (!collider) continue;
            layers |= 1u << collider->layer();
            if (IsSource(*f)) m_sources.push_back({f, collider});
        }
    }
    for (const Source& source : m_sources) {
        const bool kinematic = source.fixture->GetBody()->GetType() == b2_kinematicBody;
        const std::uint32_t partners = kinematicLayers | (kinematic ? staticLayers : 0u);
        if (world.LayerMask(source.collider->layer()) & partners) QueryFrom(world, source);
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

void KinematicOverlapPass::QueryFrom(PhysicsWorld& world, const Source& source) {
    OverlapQuery query(world, *source.fixture, *source.collider, m_current);
    world.box2d().QueryAABB(&query, source.fixture->GetAABB(0));
}

}  // namespace engine
