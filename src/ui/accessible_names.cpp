/*
 * Builds the French spoken names of arrows, markers and dice from their numbers. Names are put
 * together from fixed tables, and the marker's name reuses that of the arrow it points to.
 */
#include "accessible_names.h"

#include "coupling.h"

#include <array>

namespace {

constexpr std::array dieNames{"Dé de gauche", "Dé du milieu", "Dé de droite"};

// In the order of the arrows around a die: up, right, left, down.
constexpr std::array directionNames{"tourner vers le haut", "tourner vers la droite", "tourner vers la gauche",
                                    "tourner vers le bas"};

constexpr std::array faceColours{"vert", "rouge", "magenta", "bleu", "cyan", "jaune"};

QString dieName(int die)
{
    return QString::fromUtf8(dieNames[static_cast<std::size_t>(die - 1)]);
}

} // namespace

QString arrowAccessibleName(int button)
{
    // Four arrows to a die: button 7 gives die 6 / 4 + 1 = 2 and direction 6 % 4 = 2, "tourner
    // vers la gauche".
    const int die = (button - 1) / 4 + 1;
    return dieName(die) + QStringLiteral(" : ")
        + QString::fromUtf8(directionNames[static_cast<std::size_t>((button - 1) % 4)]);
}

QString markerAccessibleName(int marker)
{
    if (marker == 0)
        return QStringLiteral("Aucun coup indiqué");
    return QStringLiteral("Prochain coup : ") + arrowAccessibleName(marker);
}

QString dieAccessibleName(int die, Orientation code)
{
    if (!isOrientation(code))
        return dieName(die);
    // Codes six apart show the same face in another quarter turn: 18 gives 17 % 6 + 1 = 6,
    // "jaune".
    const int face = (code - 1) % 6 + 1;
    return QStringLiteral("%1 : face %2 (%3) devant")
        .arg(dieName(die))
        .arg(face)
        .arg(QString::fromUtf8(faceColours[static_cast<std::size_t>(face - 1)]));
}
