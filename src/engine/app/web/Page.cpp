/*
 * Runs the program in a browser page, with the page's query turned into a command line and its
 * frames driven by the page's animation frames. Each turn yields to the browser, hands queued
 * events to the window runner, runs a frame for the time passed, presents it and notifies the page
 * if it has a callback. No pacing wait is needed, as the animation frames set the rate.
 */
#include "engine/app/web/Page.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/app/WindowRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Renderer.h"

namespace {

// The page's query without its "?", as typed in the address bar.
EM_JS(char*, arcfall_page_query, (), {
    var query = window.location.search.substring(1);
    var length = lengthBytesUTF8(query) + 1;
    var text = _malloc(length);
    stringToUTF8(query, text, length);
    return text;
});

// The program sleeps here while the browser draws the page and runs its events.
EM_ASYNC_JS(void, arcfall_next_animation_frame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});

// Tells the page a frame is on the screen.
EM_JS(void, arcfall_frame_shown, (), {
    if (Module.arcfallFrameShown) Module.arcfallFrameShown();
});

}  // namespace

namespace engine {

PageCommandLine::PageCommandLine(const std::vector<GameFlag>& gameFlags) {
    m_arguments.push_back("arcfall");
    char* query = arcfall_page_query();
    ArgumentsFromQuery(query, m_arguments, m_error, gameFlags);
    // The script allocated this text with _malloc, so it is released here once parsed.
    std::free(query);
    // Pointers are taken only when m_arguments is complete; a later push_back could move the
    // strings and leave them dangling.
    for (const std::string& argument : m_arguments) m_pointers.push_back(argument.c_str());
}

PageRunner::PageRunner(FrameLoop& loop, WindowRunner& window) : m_loop(loop), m_window(window) {}

std::int64_t PageRunner::Run(std::optional<std::int64_t> maxFrames) {
    Renderer& renderer = m_loop.scene().GetService<Renderer>();
    double previous = emscripten_get_now();
    std::int64_t frames = 0;
    while (!Application::IsQuitRequested() && (!maxFrames || frames < *maxFrames)) {
        arcfall_next_animation_frame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) m_window.HandleEvent(event);
        if (Application::IsQuitRequested()) break;
        const double now = emscripten_get_now();
        // emscripten_get_now counts milliseconds and RunFrame takes seconds, so 16 ms becomes
        // 0.016.
        m_loop.RunFrame((now - previous) / 1000.0);
        previous = now;
        m_window.SyncTitle();
        renderer.Present();
        arcfall_frame_shown();
        PlayerPrefs::SaveIfChanged();
        ++frames;
    }
    return frames;
}

}  // namespace engine
