#pragma once

// The window layouts are given in twips, 1440 to the logical inch: at
// 96 dots per inch a pixel is 15 twips.
inline constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips / twipsPerPixel;
}
