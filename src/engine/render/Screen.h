#pragma once

namespace engine {

/// The size of the drawing surface in pixels: the window's drawable area (larger than its size in
/// points on a high-DPI display), or the off-screen image when headless. Cameras fit their
/// viewports to it; the renderer keeps it current on every resize.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    /// Sizes below one pixel are taken as one, so aspect ratios stay finite.
    static void SetSize(int widthPixels, int heightPixels);
};

}  // namespace engine
