#pragma once

#include "turns.h"

#include <string>
#include <string_view>

// A die picture's file name in the application directory: "vok", the
// orientation code, then the suffix (".bmp", "@2x.bmp").
inline std::string diePictureName(Orientation code, std::string_view suffix)
{
    return "vok" + std::to_string(code) + std::string(suffix);
}
