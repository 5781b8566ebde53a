#pragma once

// The colours and typefaces that the window layouts give.

// A colour by its red, green and blue values, each 0 to 255.
struct Colour
{
    int red;
    int green;
    int blue;
};

// A typeface by the name that the layouts give it, bold, at a size in
// points; each front end finds a substitute of the same size and weight
// where the face is missing.
struct Font
{
    const char *family;
    double points;
};

inline constexpr Colour black{0, 0, 0};

// The font of both windows, and of every control without one of its own.
inline constexpr Font windowFont{"MS Sans Serif", 8.25};
