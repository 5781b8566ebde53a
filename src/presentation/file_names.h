#pragma once

#include "turns.h"

#include <string>
#include <string_view>

// The files the program reads from its own directory. The build reads
// these names from here too (cmake/file-names.cmake): keep each on one line.
inline constexpr std::string_view rulesFileName = "vok.html";
inline constexpr std::string_view diePicturePrefix = "vok";
inline constexpr std::string_view doubleDensityMark = "@2x";
inline constexpr std::string_view diePictureExtension = ".bmp";
// The browser edition's page gets the same pixels as lossless WebP, which
// browsers fetch in a tenth of the bytes from any host.
inline constexpr std::string_view pageDiePictureExtension = ".webp";

// A die picture is drawn at the screen's density or at twice it.
enum class Density { Single, Double };

// "vok7.bmp", "vok7@2x.bmp": the picture of orientation `code`; with the
// page's extension, "vok7.webp".
inline std::string diePictureName(Orientation code, Density density = Density::Single,
                                  std::string_view extension = diePictureExtension)
{
    return std::string(diePicturePrefix) + std::to_string(code)
        + std::string(density == Density::Double ? doubleDensityMark : "") + std::string(extension);
}

// `name` in `directory` as the game captured it, joined by a slash without
// looking for one already there.
inline std::string inDirectory(const std::string &directory, std::string_view name)
{
    return directory + "/" + std::string(name);
}
