// Draws the 24 die pictures (and their double-size versions) beside the
// program, the design-time pictures and the program icon with its PNG
// renders in the artwork directory. Every run gives the same bytes.

#include "die_picture.h"
#include "file_names.h"
#include "image_files.h"
#include "program_icon.h"

#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace dice;

// Equal to diePictureDesignSize, which gives one pixel to the design unit; the double size gives
// two each way.
constexpr int plainSize = 85;
constexpr int doubleSize = 2 * plainSize;
// Codes 1 to 6 show each face in front once, before any quarter turn.
constexpr int designTimePictureCount = 6;
constexpr int icoSize = 32;
constexpr std::array pngIconSizes{32, 48, 64, 128, 256};

void makeDirectory(const fs::path &directory)
{
    // With an error code the call does not throw, so the failure can carry the French message. The
    // error is tested, not the returned bool, which is also false when the directory already
    // exists.
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        throw std::runtime_error("impossible de créer le dossier « " + directory.string() + " »");
}

void writeDiePictures(const fs::path &appDirectory, const fs::path &artworkDirectory)
{
    // Both lists hold code N at index N - 1. The loop makes 54 writes: 24 plain, 24 double and 6
    // design-time copies.
    const std::vector<Picture> plain = drawAllDiePictures(plainSize);
    const std::vector<Picture> sharp = drawAllDiePictures(doubleSize);
    for (int code = 1; code <= dice::orientationCount; ++code) {
        const Picture &picture = plain[static_cast<std::size_t>(code - 1)];
        const auto orientation = static_cast<Orientation>(code);
        bitmap::writeBmp(appDirectory / diePictureName(orientation), bmpPicture(picture));
        bitmap::writeBmp(appDirectory / diePictureName(orientation, Density::Double),
                         bmpPicture(sharp[static_cast<std::size_t>(code - 1)]));
        if (code <= designTimePictureCount)
            bitmap::writeBmp(artworkDirectory / diePictureName(orientation), bmpPicture(picture));
    }
}

void writeIcons(const fs::path &artworkDirectory)
{
    // At 32 pixels drawProgramIcon gives pixel art, here and for the first PNG; the four larger
    // PNGs are smooth.
    writeIco(drawProgramIcon(icoSize), artworkDirectory / "les-torvanes.ico");
    for (const int size : pngIconSizes) {
        // The files share one name, so each size needs its own directory, such as icons/48x48.
        const fs::path directory = artworkDirectory / "icons" / (std::to_string(size) + "x" + std::to_string(size));
        makeDirectory(directory);
        writePng(drawProgramIcon(size), directory / "les-torvanes.png");
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // A wrong argument count exits with 2 before touching the disk; a failure during the work
    // exits with 1.
    if (argc != 3) {
        std::cerr << "usage : dice-artwork DOSSIER_DU_PROGRAMME DOSSIER_DES_ILLUSTRATIONS\n";
        return 2;
    }
    try {
        const fs::path appDirectory = argv[1];
        const fs::path artworkDirectory = argv[2];
        // Directories come first because opening an output file does not create its parent. A
        // later failure ends the run but leaves the files already written.
        makeDirectory(appDirectory);
        makeDirectory(artworkDirectory);
        writeDiePictures(appDirectory, artworkDirectory);
        writeIcons(artworkDirectory);
    } catch (const std::exception &failure) {
        std::cerr << "dice-artwork : " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
