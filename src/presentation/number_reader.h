#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the player's language writes a number, as each platform reports it:
// its symbols (in UTF-8; a symbol of more than one character is never
// matched, the ASCII sign and digits still are) and how it groups digits.
struct NumberFormat
{
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
    std::string minusSign = "-";
    std::string plusSign = "+";
    std::string exponent = "e";
    std::string exponentLetters = "eE";  // the Latin letters that also stand for the exponent
    char32_t zeroDigit = U'0';           // the language's own digits run from here
    int lastGroupSize = 3;               // digits between the last separator and the point
    int otherGroupSize = 3;              // digits between two separators
    int firstGroupMinimum = 1;           // the fewest digits before the first separator
};

// The C library's format, with no language's conventions.
inline const NumberFormat plainNumberFormat{};

// `text` read as a number written in `format`: blanks around it, a sign,
// digits in groups, a decimal point, an exponent; or "nan", "inf", "-inf".
// A number beyond a double's range reads as the C library rounds it
// (±infinity, zero or a denormal). None when `text` is no such number.
std::optional<double> readNumber(std::string_view text, const NumberFormat &format);
