#pragma once

// The picture files of the dice and the icon. BMP and ICO are written byte
// by byte (bitmap_files.h), so that their layout is exactly the one the game
// and the desktop expect.

#include "bitmap_files.h"
#include "raster.h"

#include <filesystem>

namespace dice {

// The picture as a BMP of 24 bits per pixel; transparency is dropped.
bitmap::BmpPicture bmpPicture(const Picture &picture);

// A 32 × 32 icon in the standard 16-colour palette with its transparency mask.
void writeIco(const Picture &picture, const std::filesystem::path &path);

// Full colour with alpha.
void writePng(const Picture &picture, const std::filesystem::path &path);

}  // namespace dice
