/*
 * Draws the scene once more through its renderer, reads the pixels back and saves them as a PNG. A
 * renderer without a target first gets a software one at the screen's size. Failures go through
 * one helper, which fills the error only when the caller passed one.
 */
#include "engine/app/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

bool Screenshot::Write(Scene& scene, const std::string& path, std::string* error) {
    const auto fail = [&](const std::string& reason) {
        if (error) *error = "cannot write the screenshot " + path + ": " + reason;
        return false;
    };
    if (path.empty()) return fail("no file name");
    Renderer& renderer = scene.GetService<Renderer>();
    if (!renderer.hasTarget() && !renderer.UseSoftware(Screen::width(), Screen::height())) {
        return fail(std::string("no renderer (") + SDL_GetError() + ")");
    }
    // The frame's drawing step is its last: drawing now gives exactly the last frame's picture.
    renderer.DrawFrame();
    SDL_Surface* picture = renderer.ReadPixels();
    if (!picture) return fail(std::string("cannot read the picture back (") + SDL_GetError() + ")");
    const int written = IMG_SavePNG(picture, path.c_str());
    // Freed before the result is checked, so a failed save does not leak the surface.
    SDL_FreeSurface(picture);
    if (written != 0) return fail(IMG_GetError());
    return true;
}

}  // namespace engine
