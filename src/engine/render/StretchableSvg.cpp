/*
 * Rewrites the root tag of an SVG so that its size can be filled in later. From splits the text
 * around the place for the width and height, and At joins the two pieces with the numbers wanted,
 * so the tag is parsed once for any number of sizes.
 */
#include "engine/render/StretchableSvg.h"

#include <charconv>
#include <regex>

namespace engine {
namespace {

/// The number a length starts with ("120", "120px", "12.5"); nothing for "100%" or text.
std::optional<double> Length(const std::string& value) {
    double number = 0.0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || number <= 0.0) return std::nullopt;
    // What follows the number must be nothing or "px": "12.5px" gives 12.5, while "10em" gives
    // nothing.
    const std::string_view unit(end, size_t(value.data() + value.size() - end));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return number;
}

}  // namespace

std::optional<StretchableSvg> StretchableSvg::From(std::string_view svg) {
    const size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string attributes(svg.substr(open + 4, close - open - 4));

    // Matches whole names, so "stroke-width" is kept and not taken for "width". Either quote style
    // is accepted.
    static const std::regex kAttribute(R"(([A-Za-z_][\w:.-]*)\s*=\s*("[^"]*"|'[^']*'))");
    std::string kept;
    std::optional<double> width, height;
    bool hasViewBox = false;
    for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), kAttribute); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        const std::string quoted = (*it)[2];
        const std::string value = quoted.substr(1, quoted.size() - 2);
        if (name == "width") {
            width = Length(value);
        } else if (name == "height") {
            height = Length(value);
        } else if (name != "preserveAspectRatio") {
            hasViewBox = hasViewBox || name == "viewBox";
            kept += " " + name + "=" + quoted;
        }
    }
    // The viewBox ties the drawing's coordinates to the new size. Without one, the old size
    // supplies it: 120 by 60 becomes '0 0 120.000000 60.000000'.
    if (!hasViewBox) {
        if (!width || !height) return std::nullopt;
        kept += " viewBox='0 0 " + std::to_string(*width) + " " + std::to_string(*height) + "'";
    }
    // A self-closing root ("<svg .../>") keeps its slash after the new size.
    const bool selfClosing = close > open && svg[close - 1] == '/';
    StretchableSvg result;
    // Ends inside the open quote of width, which At closes after the number.
    result.m_before = std::string(svg.substr(0, open)) + "<svg" + kept + " preserveAspectRatio='none' width='";
    result.m_after = std::string(selfClosing ? "/" : "") + std::string(svg.substr(close));
    return result;
}

std::string StretchableSvg::At(int width, int height) const {
    return m_before + std::to_string(width) + "' height='" + std::to_string(height) + "'" + m_after;
}

}  // namespace engine
