#include "image_files.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace dice {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::int32_t pixelsPerMetreAt96Dpi = 3780;
constexpr std::uint32_t uncompressed = 0;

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

class LittleEndianBytes
{
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value)
    {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value)
    {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void bgr(Rgb colour)
    {
        u8(colour.blue);
        u8(colour.green);
        u8(colour.red);
    }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

std::string cannotWrite(const std::filesystem::path &path)
{
    return "impossible d'écrire le fichier « " + path.string() + " »";
}

void writeFile(const std::vector<std::uint8_t> &bytes, const std::filesystem::path &path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error(cannotWrite(path));
}

std::uint32_t paddedRowBytes(int bitsPerPixel, int width)
{
    return static_cast<std::uint32_t>((bitsPerPixel * width + 31) / 32 * 4);
}

void infoHeader(LittleEndianBytes &out, int width, int height, int bitsPerPixel, std::uint32_t imageBytes)
{
    out.u32(infoHeaderSize);
    out.i32(width);
    out.i32(height);  // positive: rows run bottom-up
    out.u16(1);       // planes
    out.u16(static_cast<std::uint16_t>(bitsPerPixel));
    out.u32(uncompressed);
    out.u32(imageBytes);
    out.i32(pixelsPerMetreAt96Dpi);
    out.i32(pixelsPerMetreAt96Dpi);
    out.u32(0);  // colours used: all that the bit depth allows
    out.u32(0);  // important colours: all
}

std::uint8_t nearestPaletteIndex(Rgb colour)
{
    auto distance = [colour](Rgb entry) {
        const int red = colour.red - entry.red;
        const int green = colour.green - entry.green;
        const int blue = colour.blue - entry.blue;
        return red * red + green * green + blue * blue;
    };
    std::size_t best = 0;
    for (std::size_t index = 1; index < standardPalette.size(); ++index)
        if (distance(standardPalette[index]) < distance(standardPalette[best]))
            best = index;
    return static_cast<std::uint8_t>(best);
}

bool isOpaque(const Rgba &pixel)
{
    return pixel.alpha >= 128;
}

// Two pixels to the byte, the left one in the high nibble; transparent
// pixels are black so the mask alone decides what shows.
void iconColourRows(LittleEndianBytes &out, const Picture &icon)
{
    const std::size_t padding = paddedRowBytes(4, icon.size) - static_cast<std::size_t>(icon.size + 1) / 2;
    for (int y = icon.size - 1; y >= 0; --y) {
        for (int x = 0; x < icon.size; x += 2) {
            auto index = [&icon, y](int column) -> std::uint8_t {
                if (column >= icon.size || !isOpaque(icon.at(column, y)))
                    return 0;
                return nearestPaletteIndex(icon.at(column, y).colour);
            };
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
        for (int x = 0; x < icon.size; ++x)
            if (!isOpaque(icon.at(x, y)))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        for (const std::uint8_t byte : row)
            out.u8(byte);
    }
}

}  // namespace

void writeBmp(const Picture &picture, const std::filesystem::path &path)
{
    const std::uint32_t rowBytes = paddedRowBytes(24, picture.size);
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(picture.size);
    const std::uint32_t offset = fileHeaderSize + infoHeaderSize;
    LittleEndianBytes out;
    out.u8('B');
    out.u8('M');
    out.u32(offset + imageBytes);
    out.u32(0);  // reserved
    out.u32(offset);
    infoHeader(out, picture.size, picture.size, 24, imageBytes);
    for (int y = picture.size - 1; y >= 0; --y) {
        for (int x = 0; x < picture.size; ++x)
            out.bgr(picture.at(x, y).colour);
        out.zeros(rowBytes - static_cast<std::uint32_t>(picture.size) * 3);
    }
    writeFile(out.bytes(), path);
}

void writeIco(const Picture &icon, const std::filesystem::path &path)
{
    constexpr std::uint32_t iconDirSize = 6;
    constexpr std::uint32_t iconDirEntrySize = 16;
    const auto size = static_cast<std::uint32_t>(icon.size);
    const std::uint32_t imageBytes = (paddedRowBytes(4, icon.size) + paddedRowBytes(1, icon.size)) * size;
    const auto paletteBytes = static_cast<std::uint32_t>(standardPalette.size() * 4);
    LittleEndianBytes out;
    out.u16(0);  // reserved
    out.u16(1);  // an icon, not a cursor
    out.u16(1);  // one image
    out.u8(static_cast<std::uint8_t>(size));
    out.u8(static_cast<std::uint8_t>(size));
    out.u8(static_cast<std::uint8_t>(standardPalette.size()));
    out.u8(0);   // reserved
    out.u16(1);  // planes
    out.u16(4);  // bits per pixel
    out.u32(infoHeaderSize + paletteBytes + imageBytes);
    out.u32(iconDirSize + iconDirEntrySize);
    // The height counts the colour rows and the mask rows.
    infoHeader(out, icon.size, 2 * icon.size, 4, imageBytes);
    for (const Rgb colour : standardPalette) {
        out.bgr(colour);
        out.u8(0);
    }
    iconColourRows(out, icon);
    iconMaskRows(out, icon);
    writeFile(out.bytes(), path);
}

void writePng(const Picture &picture, const std::filesystem::path &path)
{
    constexpr int smallestFile = 0;  // Qt's PNG quality: 0 is the strongest compression
    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(pixelsPerMetreAt96Dpi);
    image.setDotsPerMeterY(pixelsPerMetreAt96Dpi);
    for (int y = 0; y < picture.size; ++y) {
        for (int x = 0; x < picture.size; ++x) {
            const Rgba &pixel = picture.at(x, y);
            image.setPixel(x, y, qRgba(pixel.colour.red, pixel.colour.green, pixel.colour.blue, pixel.alpha));
        }
    }
    if (!image.save(QString::fromStdString(path.string()), "PNG", smallestFile))
        throw std::runtime_error(cannotWrite(path));
}

}  // namespace dice
