#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/ScreenLayer.h"

struct SDL_FRect;

/// The controls over a replay watched in the game: a bar below the battle's score saying "REPLAY"
/// and how far it has played, with a pause button and the 1×, 2× and 4× speeds. They answer the
/// live devices only — a click on them, Space to pause or go on, the keys 1, 2 and 4 — since the
/// battle itself takes the recorded input; they are drawn over everything and are no part of the
/// scene, so the recorded pointer can never press them.
class ReplayControls : public engine::ScreenLayer {
public:
    struct State {
        bool paused = false;
        int speed = 1;
    };

    /// Applies the live events to the state.
    void Handle(const std::vector<engine::InputEvent>& live, State& state) const;
    /// What the bar shows: the state and frames played of frames in all.
    void Show(const State& state, std::int64_t frame, std::int64_t frames);

    int layerOrder() const override;
    void DrawScreen(engine::Painter& painter) override;

    /// The bar's parts in SDL's pixels (origin top-left), for the current screen size: the bar, the
    /// pause button, then the three speeds.
    static std::vector<SDL_FRect> Layout();

private:
    static bool Inside(const SDL_FRect& rect, engine::Vec2 screen);

    State m_state;
    std::int64_t m_frame = 0;
    std::int64_t m_frames = 0;
};
