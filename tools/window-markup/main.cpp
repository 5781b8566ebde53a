// Writes the browser edition's main window (HTML) into the file named on the
// command line.
#include "window_markup.h"

#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage : window-markup <fichier HTML à écrire>\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << mainWindowMarkup();
    file.close();
    if (!file) {
        std::cerr << "window-markup : impossible d’écrire « " << argv[1] << " »\n";
        return 1;
    }
    return 0;
}
