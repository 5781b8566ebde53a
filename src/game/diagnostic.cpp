#include "diagnostic.h"

#include "failure.h"

#include <cmath>
#include <limits>

namespace {

// A NUL would end the message, which travels as a C string: it shows as
// the symbol for null.
std::string withVisibleNulls(const std::string &text)
{
    std::string visible;
    for (char c : text)
        visible += c == '\0' ? std::string("␀") : std::string(1, c);
    return visible;
}

// Long texts are cut in messages so that a report stays readable.
std::string quoted(const std::string &text)
{
    constexpr std::size_t longest = 40;
    if (text.size() <= longest)
        return "« " + withVisibleNulls(text) + " »";
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // never split a UTF-8 sequence
    return "« " + withVisibleNulls(text.substr(0, cut)) + "… »";
}

}  // namespace

double roundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

Orientation diagnosticValue(const std::string &text, std::optional<double> offset, int setting)
{
    if (!offset || std::isnan(*offset))
        throw Failure("Le texte de la case de diagnostic " + quoted(text) + " n’est pas un nombre.");
    const double value = roundHalfToEven(*offset + setting);
    if (!(value >= std::numeric_limits<Orientation>::min() && value <= std::numeric_limits<Orientation>::max()))
        throw Failure("La valeur de diagnostic tirée de " + quoted(text)
                      + " sort des entiers de 16 bits (de −32768 à 32767).");
    return static_cast<Orientation>(value);
}
