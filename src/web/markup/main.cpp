// Writes the parts of the browser edition's page into the directory named
// on the command line, each file that follows it by its name: the windows'
// markup (HTML), the first deals the page can show before its module runs
// (JSON), the looks of the layouts (CSS) and the page's description. The
// build names every part (TORVANES_pageParts), no more, no fewer.
#include "first_deals.h"
#include "messages.h"
#include "page_windows.h"
#include "window_looks.h"
#include "window_markup.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Part
{
    const char *file;
    std::string (*write)();
};

constexpr std::array parts{
    Part{"main-window.html", mainWindowMarkup}, Part{"question.html", questionMarkup},
    Part{"info-window.html", infoWindowMarkup}, Part{"end-screen.html", endScreenMarkup},
    Part{"no-script.html", noScriptMarkup},     Part{"first-deals.json", firstDealsJson},
    Part{"looks.css", windowLooksStyle},        Part{"description.txt", [] { return std::string(pageDescription); }},
};

bool write(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file)
        std::cerr << "window-markup : impossible d’écrire « " << path.string() << " »\n";
    return static_cast<bool>(file);
}

const Part *partNamed(const std::string &file)
{
    for (const Part &part : parts)
        if (file == part.file)
            return &part;
    return nullptr;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != static_cast<int>(parts.size()) + 2) {
        std::cerr << "usage : window-markup <dossier> " << parts.size() << " parties de la page\n";
        return 2;
    }
    try {
        bool written = true;
        for (int at = 2; at < argc; ++at) {
            const Part *part = partNamed(argv[at]);
            if (!part) {
                std::cerr << "window-markup : aucune partie de la page ne s’appelle « " << argv[at] << " »\n";
                return 2;
            }
            written = write(std::filesystem::path(argv[1]) / part->file, part->write()) && written;
        }
        return written ? 0 : 1;
    } catch (const std::exception &error) {
        std::cerr << "window-markup : " << error.what() << '\n';
        return 1;
    }
}
