#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"

namespace engine {
namespace {

SDL_FRect SdlRectOf(const CameraView& view) {
    const ScreenRect& r = view.pixelRect;
    return {r.x, view.screenHeight - (r.y + r.height), r.width, r.height};
}

bool Culls(const Camera& camera, const GameObject& object) {
    return (camera.cullingMask & (1u << (unsigned(object.layer) & 31u))) == 0;
}

/// The OpenGL implementation's own name for itself, read from the renderer's current context;
/// empty when the renderer does not draw with OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

/// Mesa's rasterisers that run on the processor.
bool IsSoftwareGl(const std::string& name) {
    for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"}) {
        if (name.find(rasteriser) != std::string::npos) return true;
    }
    return false;
}

/// Whether the machine has a graphics device OpenGL could draw on: on desktop Linux a render node
/// of the kernel's DRM. Without one OpenGL can only run on the processor, and trying it first would
/// load tens of megabytes of rasteriser that are never given back. Other platforms (a browser, a
/// phone) are taken to have one.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
#else
    return true;
#endif
}

std::string DriverName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}

}  // namespace

Renderer::Renderer(Scene& scene) : SceneService(scene) {}

Renderer::~Renderer() { Detach(); }

bool Renderer::UseSoftware(int width, int height) {
    Detach();
    m_offscreen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_offscreen) m_renderer = SDL_CreateSoftwareRenderer(m_offscreen);
    if (!m_renderer) {
        Log::Error(std::string("render: cannot make an off-screen renderer: ") + SDL_GetError());
        Detach();
        return false;
    }
    m_painter.Attach(m_renderer);
    SyncScreenSize();
    return true;
}

bool Renderer::UseWindow(SDL_Window* window, bool vsync) {
    Detach();
    const Uint32 accelerated = Uint32(SDL_RENDERER_ACCELERATED) | (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
    // SDL_RENDER_DRIVER, when set, names the renderer to use: it is obeyed whatever it costs.
    // Otherwise OpenGL on the processor is avoided: SDL's software renderer draws this game's
    // frames for a fraction of its processor time (it spreads each frame over a pool of threads)
    // and memory.
    const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    bool software = !driverChosen && !HasGraphicsDevice();
    if (software) {
        Log::Debug("render", "no graphics device, so SDL's software renderer draws");
    } else {
        m_renderer = SDL_CreateRenderer(window, -1, accelerated);
        if (!m_renderer) {
            Log::Warning(std::string("render: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        } else if (const std::string gl = GlRendererName(m_renderer); !driverChosen && IsSoftwareGl(gl)) {
            // A virtual display on a machine with a graphics device, for one.
            Log::Debug("render", "OpenGL runs on the processor (" + gl + "), so SDL's software renderer draws");
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
            software = true;
        }
    }
    // Else SDL would show the software renderer's picture through OpenGL, on the processor again.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!m_renderer) m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        Log::Error(std::string("render: cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    Log::Debug("render", "drawing with " + DriverName(m_renderer));
    m_window = window;
    m_painter.Attach(m_renderer);
    SyncScreenSize();
    return true;
}

void Renderer::Detach() {
    m_painter.Attach(nullptr);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_offscreen) SDL_FreeSurface(m_offscreen);
    m_renderer = nullptr;
    m_offscreen = nullptr;
    m_window = nullptr;
}

void Renderer::SyncScreenSize() {
    int width = 0, height = 0;
    if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &width, &height) == 0) Screen::SetSize(width, height);
}

void Renderer::Add(WorldRenderer& renderer) { m_renderers.push_back(&renderer); }

void Renderer::Remove(WorldRenderer& renderer) {
    auto it = std::find(m_renderers.begin(), m_renderers.end(), &renderer);
    if (it == m_renderers.end()) return;
    // Order in this list does not matter: the draw list is sorted every frame.
    *it = m_renderers.back();
    m_renderers.pop_back();
}

void Renderer::Add(ScreenLayer& layer) { m_layers.push_back(&layer); }

void Renderer::Remove(ScreenLayer& layer) { std::erase(m_layers, &layer); }

void Renderer::OnAnimate() {
    for (size_t i = 0; i < m_renderers.size(); ++i) m_renderers[i]->LateTick();
}

void Renderer::OnRender() {
    if (!m_renderer) return;
    if (m_policy == DrawPolicy::OnRequest && !m_frameRequested) return;
    m_frameRequested = false;
    DrawFrame();
}

void Renderer::SortDrawList() {
    m_drawList.clear();
    m_drawList.reserve(m_renderers.size());
    for (WorldRenderer* r : m_renderers) {
        m_drawList.push_back({r->sortingOrder, r->transform().position().z, r->drawSerial(), r});
    }
    std::sort(m_drawList.begin(), m_drawList.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
}

void Renderer::DrawFrame() {
    if (!m_renderer) return;
    m_painter.BeginFrame();
    m_painter.SetClip(nullptr);
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Black first, for the bars round letterboxed views; a full-screen camera that clears covers it.
    const bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) {
        return c->clearFlags == Camera::ClearFlags::SolidColor && c->rect() == ViewportRect{};
    });
    if (!covered) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    SortDrawList();
    for (Camera* camera : cameras) {
        const CameraView view = camera->View();
        const SDL_Rect clip = view.ClipRect();
        m_painter.SetClip(&clip);
        if (camera->clearFlags == Camera::ClearFlags::SolidColor) {
            Color background = camera->backgroundColor;
            background.a = 1.0f;
            m_painter.FillRect(SdlRectOf(view), background);
        }
        for (const DrawItem& item : m_drawList) {
            if (!Culls(*camera, item.renderer->gameObject())) item.renderer->Draw(m_painter, view);
        }
    }
    m_painter.SetClip(nullptr);

    std::vector<ScreenLayer*> layers = m_layers;
    std::stable_sort(layers.begin(), layers.end(),
                     [](const ScreenLayer* a, const ScreenLayer* b) { return a->layerOrder() < b->layerOrder(); });
    for (ScreenLayer* layer : layers) layer->DrawScreen(m_painter);
    m_painter.SetClip(nullptr);
    m_painter.EndFrame();
    ++m_framesDrawn;
}

void Renderer::Present() {
    if (m_renderer && m_window) SDL_RenderPresent(m_renderer);
}

void Renderer::PresentColor(const Color& color) {
    if (!m_renderer) return;
    SDL_SetRenderDrawColor(m_renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), 255);
    SDL_RenderClear(m_renderer);
    Present();
}

SDL_Surface* Renderer::ReadPixels() const {
    if (!m_renderer) {
        Log::Error("render: nothing to read, no drawing surface");
        return nullptr;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0) {
        return surface;
    }
    Log::Error(std::string("render: cannot read the drawn frame: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
}

}  // namespace engine
