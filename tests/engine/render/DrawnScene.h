#pragma once
// A test scene drawn off-screen: a software renderer of a chosen size, one camera at the usual
// place, and a way to read back pixels. Shared by the render, UI and app tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

#include "TestHost.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

/// Colour read back from the drawn frame, 0..255 channels.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
    }
};

/// The pixel at (x, y) of an ARGB8888 surface, origin top-left.
inline Rgb PixelOf(SDL_Surface* surface, int x, int y) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof(value));
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b};
}

/// A sprite of one flat colour, size units wide and tall.
inline engine::SpritePtr FlatSprite(Rgb c, float size = 1.0f) {
    return engine::Sprite::FromRgba("flat", 1, 1, {Uint8(c.r), Uint8(c.g), Uint8(c.b), 255}, 1.0f / size);
}

class DrawnScene {
public:
    DrawnScene(int width, int height) : renderer(host.scene().GetService<engine::Renderer>()) {
        EXPECT_TRUE(renderer.UseSoftware(width, height));
        engine::GameObject& eye = host.scene().CreateObject("Main Camera");
        eye.transform.SetPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::FromBytes(0, 0, 0);
    }
    ~DrawnScene() {
        // The screen is process-wide; leave it as a fresh program finds it.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    /// Runs one frame that draws, and keeps the picture.
    void Draw() {
        renderer.RequestFrame();
        host.Frames(1);
        frame.reset(renderer.ReadPixels());
        ASSERT_TRUE(frame);
    }
    Rgb At(int x, int y) const { return PixelOf(frame.get(), x, y); }
    /// Pixels of the frame that are not black.
    int LitPixels() const {
        int lit = 0;
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) lit += At(x, y) == Rgb{} ? 0 : 1;
        }
        return lit;
    }

    TestHost host;
    engine::Renderer& renderer;
    engine::Camera* camera = nullptr;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> frame{nullptr, &SDL_FreeSurface};
};
