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

// A die picture is drawn at the screen's density or at twice it.
enum class Density { Single, Double };

// "vok7.bmp", "vok7@2x.bmp": the picture of orientation `code`.
inline std::string diePictureName(Orientation code, Density density = Density::Single)
{
    return std::string(diePicturePrefix) + std::to_string(code)
        + std::string(density == Density::Double ? doubleDensityMark : "") + std::string(diePictureExtension);
}

// `name` in `directory` as the game captured it, joined by a slash without
// looking for one already there.
inline std::string inDirectory(const std::string &directory, std::string_view name)
{
    return directory + "/" + std::string(name);
}

// The rules document, which lies beside the pictures.
inline std::string rulesPath(const std::string &directory)
{
    return inDirectory(directory, rulesFileName);
}
