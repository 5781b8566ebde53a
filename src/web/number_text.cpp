/*
 * Turns typed text into a double by narrowing it to what strtod can read whole: outer blanks go,
 * the decimal separator becomes a point, and other characters refuse the text.
 */
#include "number_text.h"

#include <cstdlib>

std::optional<double> readNumber(const std::string &text, char decimalSeparator)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    std::string plain = text.substr(first, text.find_last_not_of(' ') - first + 1);
    bool digits = false;
    for (std::size_t at = 0; at < plain.size(); ++at) {
        char &c = plain[at];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == decimalSeparator)
            c = '.';
        else if (!((c == '-' || c == '+') && at == 0))
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    // strtod reads the point whatever the separator was, the C locale
    // being the only one in WebAssembly.
    char *end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    // With a comma as separator, "1,2,3" becomes "1.2.3"; strtod stops at the second point, so the
    // text is refused.
    if (end != plain.c_str() + plain.size())
        return std::nullopt;
    return value;
}
