#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// SVG text made to render at any width and height, filling both: the root's own size is replaced
/// and its proportions are let go (preserveAspectRatio none), so art drawn stretched is rasterised
/// stretched instead of shrunk to fit inside.
class StretchableSvg {
public:
    /// Nothing when the root element is missing or states neither a numeric size nor a viewBox.
    static std::optional<StretchableSvg> From(std::string_view svg);
    /// The SVG text for a raster of exactly width x height pixels.
    std::string At(int width, int height) const;

private:
    std::string m_before;
    std::string m_after;
};

}  // namespace engine
