#pragma once

// Writers of the picture files. BMP and ICO are written byte by byte here so
// their layout is exactly the one the game and the desktop expect.

#include "raster.h"

#include <filesystem>

namespace dice {

// 24 bits per pixel, bottom-up rows padded to 4 bytes; transparency is dropped.
void writeBmp(const Picture &picture, const std::filesystem::path &path);

// A 32 × 32 icon in the standard 16-colour palette with its transparency mask.
void writeIco(const Picture &picture, const std::filesystem::path &path);

// Full colour with alpha.
void writePng(const Picture &picture, const std::filesystem::path &path);

}  // namespace dice
