/*
 * Converts pictures to the three output formats. bmpPicture only rearranges pixels and leaves the
 * file to bitmap::writeBmp, writeIco lays out the whole file by hand, and writePng has Qt encode
 * it. The last two finish in the shared writeFile, so a file that can't be written raises the same
 * exception for both.
 */
#include "image_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace dice {

using bitmap::infoHeader;
using bitmap::infoHeaderSize;
using bitmap::LittleEndianBytes;
using bitmap::paddedRowBytes;
using bitmap::pixelsPerMetreAt96Dpi;
using bitmap::writeFile;

namespace {

// The standard 16-colour palette, in its usual order.
constexpr std::array<Rgb, 16> standardPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

std::uint8_t nearestPaletteIndex(Rgb colour)
{
    // The channels are promoted to int, so differences may be negative, and the largest sum, 3 ×
    // 255² = 195075, fits.
    auto distance = [colour](Rgb entry) {
        const int red = colour.red - entry.red;
        const int green = colour.green - entry.green;
        const int blue = colour.blue - entry.blue;
        return red * red + green * green + blue * blue;
    };
    std::size_t best = 0;
    // The strict comparison keeps the lower index on a tie: (64, 0, 0) is as far from entry 0 as
    // from entry 1 and becomes 0.
    for (std::size_t index = 1; index < standardPalette.size(); ++index)
        if (distance(standardPalette[index]) < distance(standardPalette[best]))
            best = index;
    return static_cast<std::uint8_t>(best);
}

bool isOpaque(const Pixel &pixel)
{
    // The mask has one bit per pixel, so partial alpha must fall to one side. Colour rows and mask
    // rows both ask here and therefore agree.
    return pixel.alpha >= 128;
}

// Two pixels to the byte, the left one in the high nibble; transparent
// pixels are black so the mask alone decides what shows.
void iconColourRows(LittleEndianBytes &out, const Picture &icon)
{
    // A width of 17 fills 9 bytes of a 12-byte row, leaving 3 of padding; a width of 32 leaves
    // none.
    const std::size_t padding = paddedRowBytes(4, icon.size) - static_cast<std::size_t>(icon.size + 1) / 2;
    for (int y = icon.size - 1; y >= 0; --y) {
        for (int x = 0; x < icon.size; x += 2) {
            auto index = [&icon, y](int column) -> std::uint8_t {
                // The column is tested first: with an odd width the last byte has no right-hand
                // pixel, and its low nibble stays 0.
                if (column >= icon.size || !isOpaque(icon.at(column, y)))
                    return 0;
                return nearestPaletteIndex(icon.at(column, y).colour);
            };
            // The shift binds tighter than the or, so indices 9 and 7 give 0x97.
            out.u8(static_cast<std::uint8_t>(index(x) << 4 | index(x + 1)));
        }
        out.zeros(padding);
    }
}

// One bit per pixel, set where the desktop shows through.
void iconMaskRows(LittleEndianBytes &out, const Picture &icon)
{
    const std::size_t rowBytes = paddedRowBytes(1, icon.size);
    for (int y = icon.size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Padding bits keep the
        // zero they started with.
        for (int x = 0; x < icon.size; ++x)
            if (!isOpaque(icon.at(x, y)))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        for (const std::uint8_t byte : row)
            out.u8(byte);
    }
}

}  // namespace

bitmap::BmpPicture bmpPicture(const Picture &picture)
{
    bitmap::LittleEndianBytes pixels;
    // Rows stay top-down and unpadded, as BmpPicture wants them; writeBmp does the flipping and
    // padding.
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x)
            pixels.bgr(picture.at(x, y).colour);
    // The empty palette is what makes writeBmp choose 24 bits per pixel.
    return {picture.size, picture.size, {}, pixels.bytes()};
}

void writeIco(const Picture &icon, const std::filesystem::path &path)
{
    constexpr std::uint32_t iconDirSize = 6;
    constexpr std::uint32_t iconDirEntrySize = 16;
    const auto size = static_cast<std::uint32_t>(icon.size);
    // At 32 pixels a colour row takes 16 bytes and a mask row 4, so the image takes 20 × 32 = 640
    // bytes.
    const std::uint32_t imageBytes = (paddedRowBytes(4, icon.size) + paddedRowBytes(1, icon.size)) * size;
    const auto paletteBytes = static_cast<std::uint32_t>(standardPalette.size() * 4);
    LittleEndianBytes out;
    out.u16(0);  // reserved
    out.u16(1);  // an icon, not a cursor
    out.u16(1);  // one image
    // The field is a single byte; 256 would wrap to 0, which is how the format writes that size.
    out.u8(static_cast<std::uint8_t>(size));
    out.u8(static_cast<std::uint8_t>(size));
    out.u8(static_cast<std::uint8_t>(standardPalette.size()));
    out.u8(0);   // reserved
    out.u16(1);  // planes
    out.u16(4);  // bits per pixel
    // Counts everything after the directory: 40 + 64 + 640 = 744 bytes for the 32-pixel icon,
    // which start at offset 22.
    out.u32(infoHeaderSize + paletteBytes + imageBytes);
    out.u32(iconDirSize + iconDirEntrySize);
    // The height counts the colour rows and the mask rows.
    infoHeader(out, icon.size, 2 * icon.size, 4, imageBytes, 0);
    for (const Rgb colour : standardPalette)
        out.paletteEntry(colour);
    // The format puts all colour rows before the mask rows, both bottom-up.
    iconColourRows(out, icon);
    iconMaskRows(out, icon);
    writeFile(out.bytes(), path);
}

void writePng(const Picture &picture, const std::filesystem::path &path)
{
    constexpr int smallestFile = 0;  // Qt's PNG quality: 0 is the strongest compression
    // This format keeps colour and alpha unmultiplied, so the values from qRgba are stored as they
    // are.
    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(pixelsPerMetreAt96Dpi);
    image.setDotsPerMeterY(pixelsPerMetreAt96Dpi);
    for (int y = 0; y < picture.size; ++y) {
        for (int x = 0; x < picture.size; ++x) {
            const Pixel &pixel = picture.at(x, y);
            image.setPixel(x, y, qRgba(pixel.colour.red, pixel.colour.green, pixel.colour.blue, pixel.alpha));
        }
    }
    // Encoding into memory first separates an encoding failure, reported here, from a disk
    // failure, reported by writeFile.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", smallestFile))
        throw std::runtime_error("impossible de coder en PNG le fichier « " + path.string() + " »");
    writeFile({bytes.begin(), bytes.end()}, path);
}

}  // namespace dice
