// One fixed physics step of a battle-sized scene: the engine's whole step (sync, Box2D, kinematic
// overlap pass, write-back, contact dispatch) next to a bare b2World::Step of the very same bodies.
// The raw world is cloned body for body, fixture for fixture and joint for joint from the engine's,
// and both are driven the same way: arrows relaunched on the same schedule, kinematic triggers swept
// along the same paths. Only the step itself is timed. Goal: engine step <= 1.5 x raw step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kRagdolls = 9;
constexpr int kArrows = 20;
constexpr int kSweepers = 30;
constexpr int kWarmUpSteps = 120;
constexpr int kArrowLayer = 8, kPartLayer = 10, kSweeperLayer = 11;
constexpr float kGroundTop = -3.8f;
constexpr float kStep = PhysicsWorld::kFixedTimeStep;

/// What the game's projectile and body-part handlers stand for: they hear every contact.
struct ContactCounter : Component {
    int contacts = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
    void OnCollisionEnter2D(Collision2D&) override { ++contacts; }
};

struct PartDef {
    const char* name;
    int parent;  // index into the table, -1: the combatant's root
    Vec3 localPosition;
    Vec2 size;  // a head is a circle of radius size.x
    Vec2 anchor;
    JointAngleLimits2D limits;
    float mass;
};

const PartDef kParts[] = {
    {"torso", -1, {0, 0, 0}, {0.4f, 0.8f}, {}, {}, 3.0f},
    {"head", 0, {0, 0.6f, 0}, {0.2f, 0}, {0, -0.2f}, {-30, 30}, 1.0f},
    {"arm", 0, {0.3f, 0.2f, 0}, {0.15f, 0.4f}, {0, 0.2f}, {-90, 90}, 0.6f},
    {"forearm", 2, {0, -0.375f, 0}, {0.12f, 0.35f}, {0, 0.175f}, {0, 120}, 0.5f},
    {"thigh", 0, {0.1f, -0.625f, 0}, {0.18f, 0.45f}, {0, 0.225f}, {-60, 60}, 1.0f},
    {"shin", 4, {0, -0.45f, 0}, {0.15f, 0.45f}, {0, 0.225f}, {-90, 0}, 0.8f},
};

/// Where sweeper i is after s steps: a slow ellipse through the ragdolls and into the ground.
Vec2 SweeperPosition(int i, int s) {
    const float t = float(s) * kStep;
    const float phase = float(i) * 0.7f;
    return {-9.0f + 0.6f * float(i) + 1.5f * std::sin(1.3f * t + phase), -2.8f + 1.4f * std::cos(0.9f * t + phase)};
}

/// Arrow i is (re)launched every 90 steps, the arrows staggered by three steps.
bool LaunchesAt(int i, int s) { return (s + 3 * i) % 90 == 0; }
Vec2 LaunchPoint(int i) { return {-10.5f, -2.0f + 0.1f * float(i % 5)}; }
Vec2 LaunchVelocity(int i) {
    const float angle = (10.0f + 2.5f * float(i)) * kDegToRad;
    const float speed = 14.0f + 0.9f * float(i % 7);
    return {speed * std::cos(angle), speed * std::sin(angle)};
}

/// The battle as the game builds it, through the engine's components.
struct EngineBattle {
    Scene scene;
    PhysicsWorld* world = nullptr;
    std::vector<GameObject*> arrows;
    std::vector<GameObject*> sweepers;
    int steps = 0;

    EngineBattle() {
        world = &scene.GetService<PhysicsWorld>();
        world->IgnoreLayerCollision(kPartLayer, kPartLayer);
        world->IgnoreLayerCollision(kArrowLayer, kArrowLayer);
        GameObject& ground = scene.CreateObject("ground");
        ground.transform.SetPosition({0, kGroundTop - 0.5f, 0});
        ground.AddComponent<BoxCollider2D>(Vec2{40, 1});
        for (int r = 0; r < kRagdolls; ++r) BuildRagdoll({-1.0f + 1.3f * float(r), kGroundTop + 1.32f, 0});
        for (int i = 0; i < kArrows; ++i) BuildArrow(i);
        for (int i = 0; i < kSweepers; ++i) BuildSweeper(i);
    }

    void BuildRagdoll(Vec3 at) {
        GameObject& root = scene.CreateObject("enemy");
        root.transform.SetPosition(at);
        std::vector<GameObject*> parts;
        for (const PartDef& def : kParts) {
            GameObject* parent = def.parent < 0 ? &root : parts[size_t(def.parent)];
            GameObject& part = scene.CreateObject(def.name, parent);
            part.transform.SetLocalPosition(def.localPosition);
            part.layer = kPartLayer;
            part.AddComponent<Rigidbody2D>().SetMass(def.mass);
            if (def.size.y == 0.0f) {
                part.AddComponent<CircleCollider2D>(def.size.x);
            } else {
                part.AddComponent<BoxCollider2D>(def.size);
            }
            part.AddComponent<ContactCounter>();
            if (def.parent >= 0) {
                auto& hinge = part.AddComponent<HingeJoint2D>();
                hinge.SetConnectedBody(parent->GetComponent<Rigidbody2D>());
                hinge.SetAnchor(def.anchor);
                hinge.SetUseLimits(true);
                hinge.SetLimits(def.limits);
            }
            parts.push_back(&part);
        }
    }

    void BuildArrow(int i) {
        GameObject& arrow = scene.CreateObject("arrow");
        arrow.transform.SetPosition({-11.0f, 6.0f + 0.5f * float(i), 0});  // parked until its first launch
        arrow.layer = kArrowLayer;
        auto& body = arrow.AddComponent<Rigidbody2D>();
        body.SetGravityScale(3.0f);
        body.SetFreezeRotation(true);
        arrow.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.08f});
        arrow.AddComponent<ContactCounter>();
        arrows.push_back(&arrow);
    }

    void BuildSweeper(int i) {
        GameObject& sweeper = scene.CreateObject("sweeper");
        sweeper.transform.SetPosition(SweeperPosition(i, 0));
        sweeper.layer = kSweeperLayer;
        sweeper.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        sweeper.AddComponent<CircleCollider2D>(0.25f).SetTrigger(true);
        sweeper.AddComponent<ContactCounter>();
        sweepers.push_back(&sweeper);
    }

    /// The game's part of a frame: what the projectiles and combatants do before the next step.
    void Drive() {
        ++steps;
        for (int i = 0; i < kSweepers; ++i) sweepers[size_t(i)]->transform.SetPosition(SweeperPosition(i, steps));
        for (int i = 0; i < kArrows; ++i) {
            if (!LaunchesAt(i, steps)) continue;
            GameObject& arrow = *arrows[size_t(i)];
            arrow.transform.SetPosition(LaunchPoint(i));
            arrow.GetComponent<Rigidbody2D>()->SetVelocity(LaunchVelocity(i));
        }
    }

    void Step() { world->Step(); }

    int Contacts() const {
        int total = 0;
        for (GameObject* object : scene.Objects()) {
            if (auto* counter = object->GetComponent<ContactCounter>()) total += counter->contacts;
        }
        return total;
    }
};

/// The same bodies in a bare Box2D world, driven the same way.
struct RawBattle {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> arrows;
    std::vector<b2Body*> sweepers;
    int steps = 0;

    explicit RawBattle(EngineBattle& source) {
        b2World& from = source.world->box2d();
        world = std::make_unique<b2World>(from.GetGravity());
        std::map<const b2Body*, b2Body*> twin;
        std::map<const GameObject*, b2Body*> byObject;
        // Box2D lists the newest body first; making them oldest first gives the same list order.
        std::vector<const b2Body*> bodies;
        for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
            b2Body* copy = CloneBody(**it);
            twin[*it] = copy;
            if (const b2Fixture* f = (*it)->GetFixtureList()) {
                if (const Collider2D* c = source.world->ColliderOf(*f)) byObject[&c->gameObject()] = copy;
            }
        }
        for (const b2Body* b : bodies) CloneFixtures(*b, *twin[b], source);
        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) CloneHinge(*static_cast<b2RevoluteJoint*>(j), twin);
        for (GameObject* a : source.arrows) arrows.push_back(byObject.at(a));
        for (GameObject* s : source.sweepers) sweepers.push_back(byObject.at(s));
    }

    b2Body* CloneBody(const b2Body& b) {
        b2BodyDef def;
        def.type = b.GetType();
        def.position = b.GetPosition();
        def.angle = b.GetAngle();
        def.linearVelocity = b.GetLinearVelocity();
        def.angularVelocity = b.GetAngularVelocity();
        def.linearDamping = b.GetLinearDamping();
        def.angularDamping = b.GetAngularDamping();
        def.gravityScale = b.GetGravityScale();
        def.fixedRotation = b.IsFixedRotation();
        def.enabled = b.IsEnabled();
        def.awake = b.IsAwake();
        return world->CreateBody(&def);
    }

    /// The engine filters layers in its contact filter; here the same matrix goes into filter bits.
    static b2Filter FilterFor(int layer) {
        b2Filter filter;
        filter.categoryBits = uint16(1u << layer);
        filter.maskBits = 0xffff;
        if (layer == kPartLayer || layer == kArrowLayer) filter.maskBits = uint16(~(1u << layer));
        return filter;
    }

    void CloneFixtures(const b2Body& from, b2Body& to, EngineBattle& source) {
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
            const b2Fixture& f = **it;
            b2FixtureDef def;
            def.shape = f.GetShape();
            def.density = f.GetDensity();
            def.friction = f.GetFriction();
            def.restitution = f.GetRestitution();
            def.isSensor = f.IsSensor();
            def.filter = FilterFor(source.world->ColliderOf(f)->gameObject().layer);
            to.CreateFixture(&def);
        }
        b2MassData mass;
        from.GetMassData(&mass);
        to.SetMassData(&mass);
    }

    void CloneHinge(b2RevoluteJoint& j, std::map<const b2Body*, b2Body*>& twin) {
        b2RevoluteJointDef def;
        def.bodyA = twin.at(j.GetBodyA());
        def.bodyB = twin.at(j.GetBodyB());
        def.localAnchorA = j.GetLocalAnchorA();
        def.localAnchorB = j.GetLocalAnchorB();
        def.referenceAngle = j.GetReferenceAngle();
        def.enableLimit = j.IsLimitEnabled();
        def.lowerAngle = j.GetLowerLimit();
        def.upperAngle = j.GetUpperLimit();
        def.collideConnected = j.GetCollideConnected();
        world->CreateJoint(&def);
    }

    void Drive() {
        ++steps;
        for (int i = 0; i < kSweepers; ++i) {
            // Box2D carries a kinematic body to where the engine's transform puts its twin.
            b2Body& s = *sweepers[size_t(i)];
            const Vec2 target = SweeperPosition(i, steps);
            s.SetLinearVelocity({(target.x - s.GetPosition().x) / kStep, (target.y - s.GetPosition().y) / kStep});
        }
        for (int i = 0; i < kArrows; ++i) {
            if (!LaunchesAt(i, steps)) continue;
            b2Body& a = *arrows[size_t(i)];
            const Vec2 p = LaunchPoint(i), v = LaunchVelocity(i);
            a.SetTransform({p.x, p.y}, a.GetAngle());
            a.SetLinearVelocity({v.x, v.y});
            a.SetAwake(true);
        }
    }

    void Step() { world->Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations); }
};

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

template <class Battle>
double TimedStep(Battle& battle) {
    battle.Drive();
    const auto start = Clock::now();
    battle.Step();
    return Seconds(start, Clock::now());
}

/// Both worlds step in turns, the order alternating, so that whatever else the machine does weighs
/// on both alike. The benchmark's time is the engine step; the counters hold both and their ratio.
void EngineStepNextToRawStep(benchmark::State& state) {
    EngineBattle engineBattle;
    RawBattle rawBattle(engineBattle);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        TimedStep(engineBattle);
        TimedStep(rawBattle);
    }
    double engineSeconds = 0.0, rawSeconds = 0.0;
    bool engineFirst = true;
    for (auto _ : state) {
        double engine = 0.0;
        if (engineFirst) {
            engine = TimedStep(engineBattle);
            rawSeconds += TimedStep(rawBattle);
        } else {
            rawSeconds += TimedStep(rawBattle);
            engine = TimedStep(engineBattle);
        }
        engineFirst = !engineFirst;
        engineSeconds += engine;
        state.SetIterationTime(engine);
    }
    const double steps = double(state.iterations());
    state.counters["engine_us"] = engineSeconds / steps * 1e6;
    state.counters["raw_us"] = rawSeconds / steps * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    state.counters["bodies"] = double(rawBattle.world->GetBodyCount());
    state.counters["contact_calls_per_step"] = double(engineBattle.Contacts()) / double(engineBattle.steps);
}
BENCHMARK(EngineStepNextToRawStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

/// Prints the median figures once the repetitions have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") m_median = run;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_median.counters.count("ratio") == 0) return;
        std::printf("median of 5: engine step %.1f us, raw b2World::Step %.1f us, ratio %.2f (goal <= 1.50)\n",
                    double(m_median.counters["engine_us"]), double(m_median.counters["raw_us"]), double(m_median.counters["ratio"]));
    }

private:
    Run m_median;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStandardErrorEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
