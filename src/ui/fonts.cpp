/*
 * Tells Qt which font families to try when a face the windows ask for is not installed.
 */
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

// Each face must be spelt as in the QFont that asks for it, and no blank may follow a comma.
constexpr std::array fontSubstitutes{
    FontSubstitute{"MS Sans Serif", "Liberation Sans,Arimo,DejaVu Sans"},
    FontSubstitute{"Arial", "Liberation Sans,Arimo,DejaVu Sans"},
    FontSubstitute{"Artist", "Z003,URW Chancery L,TeX Gyre Chorus"},
};

} // namespace

void installFontSubstitutes()
{
    for (const auto &entry : fontSubstitutes)
        QFont::insertSubstitutions(QString::fromUtf8(entry.face),
                                   QString::fromUtf8(entry.substitutes).split(u','));
}
