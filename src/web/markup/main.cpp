// Writes the browser edition's main window (HTML), the first deals it can
// show before its module runs (JSON) and the looks of its layout (CSS) into
// the files named on the command line.
#include "first_deals.h"
#include "window_looks.h"
#include "window_markup.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool write(const char *path, const std::string &text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file)
        std::cerr << "window-markup : impossible d’écrire « " << path << " »\n";
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage : window-markup <fichier HTML à écrire> <fichier JSON des premières donnes> "
                     "<fichier CSS de l’apparence>\n";
        return 2;
    }
    try {
        return write(argv[1], mainWindowMarkup()) && write(argv[2], firstDealsJson())
                && write(argv[3], windowLooksStyle())
            ? 0
            : 1;
    } catch (const std::exception &error) {
        std::cerr << "window-markup : " << error.what() << '\n';
        return 1;
    }
}
