#pragma once

#include "turns.h"

#include <optional>
#include <string>

// The orientation a diagnostic setting puts every die in: the offset read
// from its text, plus the setting's number, rounded half to even. Throws
// Failure when the text is not a number or the result leaves 16 bits.
Orientation diagnosticValue(const std::string &text, std::optional<double> offset, int setting);

// Rounds to the nearest integer, a half going to the even neighbour,
// whatever the floating-point rounding mode.
double roundHalfToEven(double value);
