/*
 * Writes the colours and fonts of the layout tables as a single CSS rule on the page's root.
 * windowLooksStyle appends the window's own values, then those of each look under the prefix
 * lookName gives, then the info window's. Each helper returns complete declarations, so they can
 * be joined in any number.
 */
#include "window_looks.h"

#include "info_window_layout.h"
#include "twips.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

std::string property(const std::string &name, const std::string &value)
{
    return "  --" + name + ": " + value + ";\n";
}

std::string cssColour(const Colour &colour)
{
    return "rgb(" + std::to_string(colour.red) + " " + std::to_string(colour.green) + " " + std::to_string(colour.blue)
        + ")";
}

// A size in points as CSS pixels, 96 to the inch as the twips scale says.
std::string cssPixels(double points)
{
    std::array<char, 32> text{};
    // The product is a double, so fractions survive: 8.25 points give 11px and 10 points
    // 13.3333px, as %g keeps six significant digits and drops trailing zeros.
    std::snprintf(text.data(), text.size(), "%gpx", points * twipsPerPoint / twipsPerPixel);
    return text.data();
}

std::string fontProperties(const std::string &prefix, const Font &font)
{
    // The quotes keep a family name that contains spaces in one piece.
    return property(prefix + "-font-family", "\"" + std::string(font.family) + "\"")
        + property(prefix + "-font-size", cssPixels(font.points));
}

}  // namespace

std::string lookName(Look look)
{
    // Indexed by the enum's value, so the names must follow the order of Look.
    constexpr std::array names{"Plain", "WindowColouredButton", "Marker", "Banner", "Counter", "LargeCode"};
    return names[static_cast<std::size_t>(look)];
}

std::string windowLooksStyle()
{
    std::string style = ":root {\n" + fontProperties("window", windowFont)
        + property("client-area-background", cssColour(clientAreaBackground))
        + property("client-area-text", cssColour(clientAreaText));
    // A value that a look leaves unset writes no property at all, rather than an empty one.
    for (const LookStyle &look : lookStyles) {
        const std::string name = lookName(look.look);
        if (look.background)
            style += property(name + "-background", cssColour(*look.background));
        if (look.text)
            style += property(name + "-text", cssColour(*look.text));
        if (look.font)
            style += fontProperties(name, *look.font);
    }
    // The info window's, by control.
    style += property("info-title-text", cssColour(titleColour)) + fontProperties("info-title", titleFont)
        + property("info-notice-text", cssColour(noticeColour)) + fontProperties("info-notice", noticeFont)
        + property("info-ok-background", cssColour(okButtonColour))
        + property("info-ok-edge", cssColour(okButtonEdgeColour));
    return style + "}\n";
}
