#include "fonts.h"

#include <QFont>
#include <QStringList>

#include <array>

namespace {

struct FontSubstitute
{
    const char *face;
    const char *substitutes;  // comma-separated, best first
};

constexpr std::array fontSubstitutes{
    FontSubstitute{"MS Sans Serif", "Liberation Sans,Arimo,DejaVu Sans"},
    FontSubstitute{"Arial", "Liberation Sans,Arimo,DejaVu Sans"},
    // Liberation Sans last, which the package depends on: without a script
    // face the info window's texts take it rather than the machine's
    // default face, and it fits their boxes.
    FontSubstitute{"Artist", "Z003,URW Chancery L,TeX Gyre Chorus,Liberation Sans"},
};

}  // namespace

void installFontSubstitutes()
{
    for (const auto &entry : fontSubstitutes)
        QFont::insertSubstitutions(QString::fromUtf8(entry.face), QString::fromUtf8(entry.substitutes).split(u','));
}
