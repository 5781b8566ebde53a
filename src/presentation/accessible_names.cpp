#include "accessible_names.h"

#include "face_colours.h"

#include <array>

namespace {

constexpr std::array dieNames{"Dé de gauche", "Dé du milieu", "Dé de droite"};

// In the order of the arrows around a die: up, right, left, down.
constexpr std::array directionNames{"tourner vers le haut", "tourner vers la droite", "tourner vers la gauche",
                                    "tourner vers le bas"};

// The same directions as a marker names them: "Repère : dé du milieu, vers la gauche".
constexpr std::array markerDieNames{"dé de gauche", "dé du milieu", "dé de droite"};
constexpr std::array markerDirectionNames{"vers le haut", "vers la droite", "vers la gauche", "vers le bas"};

std::string dieName(int die)
{
    return dieNames[static_cast<std::size_t>(die - 1)];
}

}  // namespace

std::string arrowAccessibleName(int button)
{
    const int die = (button - 1) / 4 + 1;
    return dieName(die) + " : " + directionNames[static_cast<std::size_t>((button - 1) % 4)];
}

std::string markerAccessibleName(int marker)
{
    const auto die = static_cast<std::size_t>((marker - 1) / 4);
    const auto direction = static_cast<std::size_t>((marker - 1) % 4);
    return std::string("Repère : ") + markerDieNames[die] + ", " + markerDirectionNames[direction];
}

std::string dieAccessibleName(int die, Orientation code)
{
    if (!isOrientation(code))
        return dieName(die);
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
