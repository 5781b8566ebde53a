#include "accessible_names.h"

#include "coupling.h"
#include "face_colours.h"

#include <array>

namespace {

constexpr std::array dieNames{"Dé de gauche", "Dé du milieu", "Dé de droite"};

// In the order of the turns: up, right, left, down.
constexpr std::array directionNames{"tourner vers le haut", "tourner vers la droite", "tourner vers la gauche",
                                    "tourner vers le bas"};

// The same directions as a marker names them: "Repère : dé du milieu, vers la gauche".
constexpr std::array markerDieNames{"dé de gauche", "dé du milieu", "dé de droite"};
constexpr std::array markerDirectionNames{"vers le haut", "vers la droite", "vers la gauche", "vers le bas"};

std::string dieName(int die)
{
    return dieNames[static_cast<std::size_t>(die - 1)];
}

// Which way arrow `button` turns its dice.
std::size_t direction(int button)
{
    return static_cast<std::size_t>(coupling(button).turn);
}

}  // namespace

std::string arrowAccessibleName(int button)
{
    return dieName(arrowDie(button)) + " : " + directionNames[direction(button)];
}

// Marker k stands beside arrow k.
std::string markerAccessibleName(int marker)
{
    return std::string("Repère : ") + markerDieNames[static_cast<std::size_t>(arrowDie(marker) - 1)] + ", "
        + markerDirectionNames[direction(marker)];
}

std::string dieAccessibleName(int die, Orientation code)
{
    if (!isOrientation(code))
        return dieName(die);
    // Code 8 shows face 7 % 6 + 1 = 2, named "rouge".
    const int face = frontFace(code);
    return dieName(die) + " : face " + std::to_string(face) + " (" + faceColour(face).name + ") devant";
}

std::string counterAccessibleName(const std::string &count)
{
    return "Coups restants : " + count;
}

std::string bannerAccessibleName(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "Bandeau" : text.substr(first);
}

std::optional<std::string> labelAccessibleName(Label label, const std::string &text)
{
    if (label == Label::Label4)
        return bannerAccessibleName(text);
    if (label == Label::Label5)
        return counterAccessibleName(text);
    return std::nullopt;
}
