/*
 * Draws the replay bar and turns live clicks and keys into a pause flag and a speed. Layout works
 * out the rectangles afresh from the current screen size, and both Handle and DrawScreen call it,
 * so the areas that react match the ones painted. Handle changes the caller's State and leaves the
 * members alone; Show copies that state and the frame counts in, and DrawScreen paints those
 * copies. A change therefore appears on the bar after the next Show.
 */
#include "content/ReplayControls.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "content/Palette.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace {

// Speed i belongs to part 2 + i of Layout, whose loop makes exactly one pause button and three
// speeds; a longer list needs more buttons there. Each value must be a single digit, because
// Handle forms its key as '0' + speed.
constexpr int kSpeeds[] = {1, 2, 4};
constexpr engine::Color kUnlit = engine::Color::FromBytes(0x4a, 0x3d, 0x55);
/// The bar's size and place at a 720-pixel-high screen, below the score and the level's progress;
/// it scales with the screen's height.
constexpr float kBarWidth = 620.0f, kBarHeight = 56.0f, kTop = 104.0f, kButtonWidth = 86.0f, kGap = 8.0f;

// Counts 60 frames as a second whatever their real steps were: 7500 frames are 125 seconds and
// give "2:05".
std::string Clock(std::int64_t frames) {
    const std::int64_t seconds = frames / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    return text;
}

void DrawLabel(engine::Painter& painter, const SDL_FRect& box, const std::string& text, int pixelSize, const engine::Color& color) {
    engine::TextStyle style;
    style.fontFile = engine::Fonts::DefaultFile();
    style.pixelSize = pixelSize;
    const engine::TextImage image = painter.Text(style, text);
    if (!image) return;
    // Half of the space left over goes before the text: a 40-pixel image in an 86-pixel box starts
    // 23 pixels in. Text larger than the box sticks out evenly on both sides.
    const float l = box.x + (box.w - float(image.width)) * 0.5f, t = box.y + (box.h - float(image.height)) * 0.5f;
    const float r = l + float(image.width), b = t + float(image.height);
    painter.DrawText(image, {SDL_FPoint{l, b}, SDL_FPoint{r, b}, SDL_FPoint{r, t}, SDL_FPoint{l, t}}, color);
}

}  // namespace

std::vector<SDL_FRect> ReplayControls::Layout() {
    // Height alone sets the scale. At 1920 by 1080 it is 1.5, so the bar is 930 by 84 pixels with
    // its corner at (495, 156).
    const float scale = float(engine::Screen::height()) / 720.0f;
    const float width = kBarWidth * scale, height = kBarHeight * scale;
    const SDL_FRect bar{(float(engine::Screen::width()) - width) * 0.5f, kTop * scale, width, height};
    std::vector<SDL_FRect> parts{bar};
    const float button = kButtonWidth * scale, gap = kGap * scale, inner = height - 2 * gap;
    // From the right: 4×, 2×, 1×, then the pause button.
    float right = bar.x + bar.w - gap;
    std::vector<SDL_FRect> buttons;
    for (int i = 0; i < 4; ++i) {
        // On a 1280 by 720 screen the left edges come out as 856, 762, 668 and 574.
        buttons.push_back({right - button, bar.y + gap, button, inner});
        right -= button + gap;
    }
    // Reversed on insertion, so the callers find pause at index 1 and the speeds, slowest first,
    // from index 2.
    parts.insert(parts.end(), buttons.rbegin(), buttons.rend());
    return parts;
}

bool ReplayControls::Inside(const SDL_FRect& rect, engine::Vec2 screen) {
    // Input counts from the bottom-left corner, SDL draws from the top-left one.
    const float y = float(engine::Screen::height()) - screen.y;
    // The right and bottom edges are left out, so a point on a border shared by two rectangles
    // would count for one of them.
    return screen.x >= rect.x && screen.x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

void ReplayControls::Handle(const std::vector<engine::InputEvent>& live, State& state) const {
    const std::vector<SDL_FRect> parts = Layout();
    for (const engine::InputEvent& event : live) {
        if (const auto* pointer = std::get_if<engine::PointerEvent>(&event)) {
            // Releases, moves and the other buttons are skipped, so one click toggles the pause
            // once.
            if (pointer->kind != engine::PointerEvent::Kind::Press || pointer->button != 0) continue;
            if (Inside(parts[1], pointer->position)) state.paused = !state.paused;
            for (std::size_t i = 0; i < std::size(kSpeeds); ++i) {
                if (Inside(parts[2 + i], pointer->position)) state.speed = kSpeeds[i];
            }
        } else if (const auto* key = std::get_if<engine::KeyEvent>(&event)) {
            // Without the repeat test a held Space would flip the pause on and off.
            if (!key->down || key->repeat) continue;
            if (key->key == engine::KeyCode::Space) state.paused = !state.paused;
            for (int speed : kSpeeds) {
                if (key->key == engine::KeyForCharacter(char('0' + speed))) state.speed = speed;
            }
        }
    }
}

void ReplayControls::Show(const State& state, std::int64_t frame, std::int64_t frames) {
    m_state = state;
    m_frame = frame;
    m_frames = frames;
}

int ReplayControls::layerOrder() const { return INT_MAX - 1; }

void ReplayControls::DrawScreen(engine::Painter& painter) {
    const std::vector<SDL_FRect> parts = Layout();
    const float scale = float(engine::Screen::height()) / 720.0f;
    // The size never drops below 10 pixels: a 240-pixel-high screen would otherwise get 7.
    const int textSize = std::max(10, int(22.0f * scale));
    engine::Color shade = Palette::ink;
    shade.a = 0.88f;
    painter.FillRect(parts[0], shade);
    // Played so far, as a thin line along the bar's bottom.
    const float played = m_frames > 0 ? float(std::clamp<std::int64_t>(m_frame, 0, m_frames)) / float(m_frames) : 0.0f;
    painter.FillRect({parts[0].x, parts[0].y + parts[0].h - 4.0f * scale, parts[0].w * played, 4.0f * scale}, Palette::gold);
    const SDL_FRect label{parts[0].x, parts[0].y, parts[1].x - parts[0].x, parts[0].h};
    DrawLabel(painter, label, "REPLAY  " + Clock(m_frame) + " / " + Clock(m_frames), textSize, engine::Color::white());
    const auto button = [&](const SDL_FRect& rect, const std::string& text, bool lit) {
        painter.FillRect(rect, lit ? Palette::gold : kUnlit);
        DrawLabel(painter, rect, text, textSize, lit ? Palette::ink : engine::Color::white());
    };
    // The caption names what a press will do, while the lit colour shows that the replay is paused
    // now.
    button(parts[1], m_state.paused ? "PLAY" : "PAUSE", m_state.paused);
    for (std::size_t i = 0; i < std::size(kSpeeds); ++i) {
        button(parts[2 + i], std::to_string(kSpeeds[i]) + "\u00d7", m_state.speed == kSpeeds[i]);
    }
}
