/*
 * Finds triggers on non-dynamic bodies that overlap colliders of other non-dynamic bodies, and
 * queues an enter for each pair that the last run did not have. Run gathers fixtures by layer,
 * tests every source against the layers it meets, reduces fixture pairs to collider pairs and
 * compares their keys with m_previous. Both m_previous and m_verdicts carry over to the next run
 * and must be left sorted, because they are looked up by binary search.
 */
#include "engine/physics/KinematicOverlapPass.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Exact float equality: the slightest movement forces a new test, so a reused verdict is one
// b2TestOverlap would give again.
bool SamePose(const b2Transform& x, const b2Transform& y) {
    return x.p.x == y.p.x && x.p.y == y.p.y && x.q.s == y.q.s && x.q.c == y.q.c;
}

}  // namespace

bool KinematicOverlapPass::Verdict::SameInputs(const Verdict& other) const {
    // Fixtures are recycled by address: the owners' creation orders and shape versions tell a new
    // or reshaped outline from the one tested before.
    return SameFixtures(other) && sourceOrder == other.sourceOrder && partnerOrder == other.partnerOrder &&
           sourceShape == other.sourceShape && partnerShape == other.partnerShape && SamePose(sourcePose, other.sourcePose) &&
           SamePose(partnerPose, other.partnerPose);
}

bool KinematicOverlapPass::Verdict::ByFixtures(const Verdict& x, const Verdict& y) {
    // std::less orders pointers to unrelated objects, which a plain < does not guarantee. The sort
    // in Run and the search in ShapesOverlap must both use this order.
    const std::less<const b2Fixture*> before;
    return x.source != y.source ? before(x.source, y.source) : before(x.partner, y.partner);
}

void KinematicOverlapPass::Run(PhysicsWorld& world, ContactDispatcher& dispatcher) {
    m_current.clear();
    Gather(world);
    for (const Entry& source : m_sources) {
        const bool kinematic = source.fixture->GetBody()->GetType() == b2_kinematicBody;
        const std::uint32_t meets = world.LayerMask(source.collider->layer());
        // A static source only looks for kinematic partners: static pairs never report.
        TestAgainst(world, source, m_kinematic, meets & m_kinematicLayers);
        if (kinematic) TestAgainst(world, source, m_static, meets & m_staticLayers);
    }
    // Pairs with one key are the same two colliders in the same roles (the fixtures of a collider are
    // all sources or none), so any sort leaves the same list; std::sort needs no buffer each step.
    std::sort(m_current.begin(), m_current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Sorting has put equal keys side by side, as std::unique requires. A collider whose three
    // fixtures all overlap one partner leaves three pairs here and causes one enter.
    m_current.erase(std::unique(m_current.begin(), m_current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    m_current.end());
    for (const Pair& pair : m_current) {
        if (!std::binary_search(m_previous.begin(), m_previous.end(), pair.key)) dispatcher.QueueTriggerEnter(*pair.a, *pair.b);
    }
    m_previous.clear();
    // Copied in key order, which keeps m_previous sorted for the next search. A pair that no
    // longer overlaps is missing from the copy and so can enter again later.
    for (const Pair& pair : m_current) m_previous.push_back(pair.key);
    std::sort(m_newVerdicts.begin(), m_newVerdicts.end(), Verdict::ByFixtures);
    // Verdicts that this run did not ask for are dropped with the old list, so the cache stays as
    // small as one run's tests.
    m_verdicts.swap(m_newVerdicts);
    m_newVerdicts.clear();
}

bool KinematicOverlapPass::ShapesOverlap(const Entry& source, const Entry& partner) {
    const b2Fixture& sourceFixture = *source.fixture;
    const b2Fixture& partnerFixture = *partner.fixture;
    Verdict now{&sourceFixture,
                &partnerFixture,
                source.collider->creationOrder(),
                partner.collider->creationOrder(),
                source.collider->shapeVersion(),
                partner.collider->shapeVersion(),
                sourceFixture.GetBody()->GetTransform(),
                partnerFixture.GetBody()->GetTransform(),
                false};
    const auto seen = std::lower_bound(m_verdicts.begin(), m_verdicts.end(), now, Verdict::ByFixtures);
    if (seen != m_verdicts.end() && seen->SameInputs(now)) {
        now.overlap = seen->overlap;
    } else {
        now.overlap = b2TestOverlap(sourceFixture.GetShape(), 0, partnerFixture.GetShape(), 0, now.sourcePose, now.partnerPose);
    }
    // Reused verdicts are stored too, since this list replaces m_verdicts. Left out, a resting
    // pair would miss the cache and be tested afresh every second run.
    m_newVerdicts.push_back(now);
    return now.overlap;
}

void KinematicOverlapPass::Gather(PhysicsWorld& world) {
    // layers & (layers - 1) clears the lowest set bit: 10100 in binary visits layer 2, then layer
    // 4. The masks still describe the previous run here, so the lists must be emptied before the
    // masks are reset.
    for (std::uint32_t layers = m_kinematicLayers; layers; layers &= layers - 1) m_kinematic[size_t(std::countr_zero(layers))].clear();
    for (std::uint32_t layers = m_staticLayers; layers; layers &= layers - 1) m_static[size_t(std::countr_zero(layers))].clear();
    m_kinematicLayers = m_staticLayers = 0;
    m_sources.clear();
    for (const PhysicsBody* physicsBody : world.bodies()) {
        b2Body& body = physicsBody->body();
        if (body.GetType() == b2_dynamicBody || !body.IsEnabled()) continue;
        const bool kinematic = body.GetType() == b2_kinematicBody;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* collider = world.ColliderOf(*f);
            if (!collider) continue;
            // The layer indexes a 32-entry array and shifts a bit into a 32-bit mask, so it has to
            // lie between 0 and 31.
            const int layer = collider->layer();
            (kinematic ? m_kinematic : m_static)[size_t(layer)].push_back({f, collider});
            (kinematic ? m_kinematicLayers : m_staticLayers) |= 1u << layer;
            // A source also stays in its layer's partner list; that is how two triggers can find
            // each other.
            if (IsSource(*f)) m_sources.push_back({f, collider});
        }
    }
}

void KinematicOverlapPass::TestAgainst(PhysicsWorld& world, const Entry& source, const ByLayer& partners, std::uint32_t layers) {
    const b2Fixture& sourceFixture = *source.fixture;
    const b2Body& sourceBody = *sourceFixture.GetBody();
    const b2AABB& sourceBox = sourceFixture.GetAABB(0);
    for (; layers; layers &= layers - 1) {
        for (const Entry& partner : partners[size_t(std::countr_zero(layers))]) {
            const b2Fixture& fixture = *partner.fixture;
            const b2Body& body = *fixture.GetBody();
            // Box overlap is a cheap first filter; the exact shape test comes last, after the
            // checks that can rule the pair out.
            if (&body == &sourceBody || !b2TestOverlap(sourceBox, fixture.GetAABB(0))) continue;
            Collider2D& a = *source.collider;
            Collider2D& b = *partner.collider;
            if (&a == &b) continue;
            // Two triggers that both look find each other twice: the older one tests the pair.
            if (IsSource(fixture) && b.creationOrder() < a.creationOrder()) continue;
            if (!world.FixturesMeet(sourceFixture, fixture) || !ShapesOverlap(source, partner)) continue;
            m_current.push_back({ContactDispatcher::PairKey(a, b), &a, &b});
        }
    }
}

void KinematicOverlapPass::Forget(const Collider2D& collider) {
    // Either half of a key may hold the collider, as PairKey puts the smaller order high:
    // forgetting 3 removes both (3 << 32) | 7 and (1 << 32) | 3. Erasing keeps the remaining keys
    // in order, so m_previous stays sorted. Cached verdicts can stay, because SameInputs compares
    // creation orders.
    const std::uint64_t order = collider.creationOrder() & 0xffffffffu;
    std::erase_if(m_previous, [&](std::uint64_t key) { return (key >> 32) == order || (key & 0xffffffffu) == order; });
}

bool KinematicOverlapPass::IsSource(const b2Fixture& fixture) {
    // Every qualifying pair has a trigger on a non-dynamic body: those triggers look for partners.
    const b2Body& body = *fixture.GetBody();
    return fixture.IsSensor() && body.GetType() != b2_dynamicBody && body.IsEnabled();
}

}  // namespace engine
