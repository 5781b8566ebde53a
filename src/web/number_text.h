#pragma once

#include <optional>
#include <string>

// A number as the player writes it in the page: blanks around it, an
// optional sign, digits, and the page's decimal separator before a
// fraction. Anything else is no number.
std::optional<double> readNumber(const std::string &text, char decimalSeparator);
