#pragma once

// The window layouts are given in twips, 1440 to the logical inch: at
// 96 dots per inch a pixel is 15 twips.
inline constexpr int twipsPerPixel = 15;
// A point is 20 twips.
inline constexpr int twipsPerPoint = 20;

constexpr int twipsToPixels(int twips)
{
    return twips / twipsPerPixel;
}
