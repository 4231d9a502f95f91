// Drawing cost of a battle-like frame on SDL's software renderer at 1280 x 720 (the headless
// screenshot path, and the slowest a window can fall back to): a background, 600 body-part and
// projectile sprites (a third of them turned), 40 floating numbers, 10 trails and a HUD canvas
// of 30 elements. Goal: 6 ms or less per frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Vec2;

/// A full-screen opaque backdrop, as the battle backgrounds are: sky, hills and ground.
engine::SpritePtr Backdrop() {
    // 2400 x 1350 has the 16:9 shape of the 1280 x 720 target and of the camera's letterbox.
    return engine::Sprite::FromSvg("backdrop",
                                   "<svg xmlns='http://www.w3.org/2000/svg' width='2400' height='1350'>"
                                   "<rect width='2400' height='1350' fill='#85c1e9'/>"
                                   "<ellipse cx='700' cy='1100' rx='900' ry='400' fill='#7dcea0'/>"
                                   "<rect y='1000' width='2400' height='350' fill='#6e4b2a'/></svg>");
}

// Draws at 100 pixels to the unit. The rectangle is inset by 2 pixels because a 4-pixel stroke is
// centred on its edge: for 0.5 x 0.5 units the picture is 50 x 50, the rectangle 46 x 46 at (2,
// 2), and the stroke just reaches the border. Both sides must come out above 4 pixels.
engine::SpritePtr Part(const char* fill, float widthUnits, float heightUnits) {
    const int w = int(widthUnits * 100), h = int(heightUnits * 100);
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                            std::to_string(h) + "'><rect x='2' y='2' width='" + std::to_string(w - 4) + "' height='" +
                            std::to_string(h - 4) + "' rx='8' fill='" + fill + "' stroke='#1b1b2f' stroke-width='4'/></svg>";
    // The fill colour doubles as the sprite's name, so the parts are told apart by colour.
    return engine::Sprite::FromSvg(fill, svg);
}

/// Sways like a limb, or flies like a projectile, so every frame differs.
class Mover : public engine::Component {
public:
    Mover(Vec2 home, float phase, bool turns) : m_home(home), m_phase(phase), m_turns(turns) {}
    void Update() override {
        const float t = engine::Time::time() + m_phase;
        // The position is computed from the home point each time and not added up, so a part stays
        // within 0.3 units across and 0.2 units up or down however long the benchmark runs.
        transform().SetPosition({m_home.x + 0.3f * std::sin(t), m_home.y + 0.2f * std::cos(t * 1.3f), 0});
        // Parts that do not turn keep their angle, so the frame holds both upright and rotated
        // sprites.
        if (m_turns) transform().SetLocalEulerAngles({0, 0, 40.0f * std::sin(t * 2.0f)});
    }

private:
    Vec2 m_home;
    float m_phase;
    bool m_turns;
};

class DamageNumber : public engine::Component {
public:
    void Update() override {
        // All the numbers change together on every 20th frame and keep their text in between. The
        // values are multiples of 20 below 300 (frame 320 shows 20), so 15 different strings come
        // round every 300 frames.
        if (engine::Time::frameCount() % 20 == 0) GetComponent<engine::TextMesh>()->text = std::to_string(engine::Time::frameCount() % 300);
    }
};

// The camera is made first because the canvas keeps a pointer to it; both belong to the same
// scene. The sorting orders stack the picture: backdrop at -100, parts at 0 to 6, arrows at 20,
// numbers at 50.
void BuildBattle(engine::Scene& scene) {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.transform.SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetLetterboxAspect(16.0f / 9.0f);

    GameObject& background = scene.CreateObject("bg");
    background.AddComponent<engine::SpriteRenderer>(Backdrop()).sortingOrder = -100;

    // These four sprites are shared by the body parts, the arrows and the HUD images.
    const engine::SpritePtr parts[] = {Part("#e59866", 0.5f, 0.5f), Part("#5d6d7e", 0.35f, 0.7f),
                                       Part("#a93226", 0.6f, 0.3f), Part("#f4d03f", 1.0f, 0.15f)};
    for (int i = 0; i < 600; ++i) {
        GameObject& part = scene.CreateObject("part");
        // A grid of 40 columns and 15 rows, from (-11, -5.5) to (10.45, 4.3). Part 85 is in column
        // 5 of row 2, at (-8.25, -4.1).
        const Vec2 home{-11.0f + float(i % 40) * 0.55f, -5.5f + float(i / 40) * 0.7f};
        // Cycles of 4 and 7 have no common factor, so each sprite turns up at every sorting order
        // and the sprites are mixed within each layer.
        part.AddComponent<engine::SpriteRenderer>(parts[i % 4]).sortingOrder = i % 7;
        part.AddComponent<Mover>(home, float(i) * 0.37f, i % 3 == 0);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& number = scene.CreateObject("damage");
        number.transform.SetPosition({-10.0f + float(i % 10) * 2.2f, 2.0f + float(i / 10) * 1.0f, 0});
        auto& text = number.AddComponent<engine::TextMesh>();
        text.text = std::to_string(10 + i);
        text.fontSize = 40;
        text.characterSize = 0.12f;
        text.sortingOrder = 50;
        number.AddComponent<DamageNumber>();
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& arrow = scene.CreateObject("arrow");
        arrow.AddComponent<engine::SpriteRenderer>(parts[3]).sortingOrder = 20;
        auto& trail = arrow.AddComponent<engine::TrailRenderer>();
        trail.time = 0.3f;
        trail.startWidth = 0.12f;
        // The trail needs a moving object to have any length; the differing phases keep the arrows
        // out of step.
        arrow.AddComponent<Mover>(Vec2{-8.0f + float(i) * 1.6f, -1.0f}, float(i), true);
    }

    GameObject& hud = scene.CreateObject("HUD");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvas.worldCamera = &camera;
    for (int i = 0; i < 30; ++i) {
        GameObject& element = scene.CreateObject("hud element", &hud);
        auto& rect = engine::RectTransform::Of(element);
        // Offsets run from the upper left corner, with y negative going down: ten elements to a
        // row, 180 apart, in three rows 140 apart. At 150 x 110 each, neighbours keep a gap of 30.
        rect.PinTo({0, 1}, {60.0f + float(i % 10) * 180.0f, -60.0f - float(i / 10) * 140.0f}, {150, 110});
        rect.pivot = {0.5f, 0.5f};
        // Every third element is a label, which gives 10 labels and 20 images.
        if (i % 3 == 2) {
            auto& label = element.AddComponent<engine::Text>();
            label.text = std::to_string(i * 7);
            label.fontSize = 48;
        } else {
            auto& image = element.AddComponent<engine::Image>();
            image.sprite = parts[i % 4];
            // Only images get here, so of the multiples of 5 just 0, 10, 15 and 25 become radial
            // fills; 5 and 20 are labels.
            if (i % 5 == 0) {
                image.type = engine::Image::Type::Filled;
                image.fillMethod = engine::Image::FillMethod::Radial360;
                image.SetFillAmount(0.6f);
            }
            if (i % 3 == 0) element.AddComponent<engine::Button>();
        }
    }
}

// The inner block ends the scene before logging is switched back on, so anything logged during
// teardown stays quiet too.
void BattleFrameSoftware(benchmark::State& state) {
    engine::Log::SetStandardErrorEnabled(false);
    engine::Time::Reset();
    {
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        auto& renderer = scene.GetService<engine::Renderer>();
        renderer.UseSoftware(1280, 720);
        renderer.SetDrawPolicy(engine::Renderer::DrawPolicy::EveryFrame);
        BuildBattle(scene);
        // 30 frames are half a second, longer than the 0.3 s trails, so those have reached full
        // length when timing starts.
        for (int i = 0; i < 30; ++i) loop.RunFrame(1.0 / 60);  // rasterise every size once
        for (auto _ : state) loop.RunFrame(1.0 / 60);
        // Read inside the block because the renderer is a service of the scene and ends with it.
        state.counters["sprites"] = double(renderer.rendererCount());
    }
    engine::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BattleFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
