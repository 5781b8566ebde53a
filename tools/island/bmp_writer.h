// Writing an uncompressed 8-bit BMP with a 256-colour palette.
#pragma once

#include "quantise.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace island {

// `indices` holds width × height palette indices, rows from the top.
// Throws std::runtime_error with a French message naming the file when it
// cannot be written.
void writeBmp(const std::filesystem::path &path, int width, int height, const Palette &palette,
              const std::vector<std::uint8_t> &indices);

}  // namespace island
