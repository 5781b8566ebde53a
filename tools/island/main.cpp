// Paints the info window's picture and writes it as an 8-bit BMP.
#include "bitmap_files.h"
#include "dither.h"
#include "quantise.h"
#include "scene.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

// Any fixed seed would do; this one gives pleasant clouds.
constexpr std::uint64_t sceneSeed = 0x746f7276616e6573ULL;

}  // namespace

int main(int argc, char **argv)
{
    // The second argument asks for the double-size render ("2").
    const bool doubleSize = argc == 3 && std::string_view(argv[2]) == "2";
    if (argc != 2 && !doubleSize) {
        std::cerr << "usage : island-artwork <fichier BMP à écrire> [2]\n";
        return 2;
    }
    try {
        const island::Image picture = island::renderScene(sceneSeed, doubleSize ? 2 : 1);
        const island::Palette palette = island::choosePalette(picture);
        bitmap::writeBmp(argv[1],
                         {picture.width(),
                          picture.height(),
                          {palette.begin(), palette.end()},
                          island::ditherToPalette(picture, palette)});
    } catch (const std::exception &error) {
        std::cerr << "island-artwork : " << error.what() << '\n';
        return 1;
    }
    return 0;
}
