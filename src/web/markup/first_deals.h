#pragma once

#include <string>

// The first deals the page can show before the WebAssembly module runs, as
// a JSON array: for each orientation a deal gives, the draw that deals it,
// the orientation's code and, for each die, the picture, its double-size picture and the name that
// the game itself shows for that draw. The controller writes them: the
// table is what it deals, never a copy of its rules. Throws std::logic_error
// if the draws do not give every orientation once.
std::string firstDealsJson();
