#pragma once

#include "turns.h"

#include <string>

// French names for screen readers, in UTF-8; they never change what shows.
std::string arrowAccessibleName(int button);
std::string markerAccessibleName(int marker);
std::string dieAccessibleName(int die, Orientation code);
