// Configure-time probe linked with src/engine/physics/box2d/Box2DTimer.cpp: the program's b2Timer must
// serve the timers inside b2World::Step, which then reports a step of 0 ms.
#include <box2d/box2d.h>

#include <cstdio>

int main() {
    b2World world(b2Vec2(0.0f, -9.8f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f, 8, 3);
    const b2Profile& profile = world.GetProfile();
    const bool served = profile.step == 0.0f && profile.solve == 0.0f && body->GetPosition().y < 0.0f;
    std::printf("step %.6f ms, solve %.6f ms\n", double(profile.step), double(profile.solve));
    return served ? 0 : 1;
}
