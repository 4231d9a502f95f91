// Configure-time probe: a b2Timer defined by the program must serve the timers inside b2World::Step,
// as src/engine/physics/box2d/Box2DTimer.cpp relies on. This one counts its calls to tell.
#include <box2d/box2d.h>

#include <cstdio>

namespace {
int g_timerCalls = 0;
}

b2Timer::b2Timer() { ++g_timerCalls; }

void b2Timer::Reset() { ++g_timerCalls; }

float b2Timer::GetMilliseconds() const {
    ++g_timerCalls;
    return 0.0f;
}

int main() {
    b2World world(b2Vec2(0.0f, -9.8f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    world.Step(1.0f / 60.0f, 8, 3);
    std::printf("%d calls of the program's b2Timer in one step\n", g_timerCalls);
    return g_timerCalls > 0 ? 0 : 1;
}
