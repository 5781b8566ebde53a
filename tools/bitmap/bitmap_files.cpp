/*
 * Builds a BMP file in memory and stores it in one write. Every multi-byte field is split down to
 * single bytes, low byte first, so the machine's own byte order never shows. writeBmp works out
 * all sizes before it appends anything, because the header states the file size and the pixel
 * offset ahead of the data; headers, palette and rows then follow in file order in one buffer,
 * which goes to writeFile.
 */
#include "bitmap_files.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace bitmap {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t uncompressed = 0;

}  // namespace

void LittleEndianBytes::u16(std::uint16_t value)
{
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void LittleEndianBytes::u32(std::uint32_t value)
{
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void LittleEndianBytes::bgr(Rgb colour)
{
    u8(colour.blue);
    u8(colour.green);
    u8(colour.red);
}

void LittleEndianBytes::paletteEntry(Rgb colour)
{
    bgr(colour);
    u8(0);
}

std::uint32_t paddedRowBytes(int bitsPerPixel, int width)
{
    // Adding 31 before the division rounds the bits up to whole 32-bit words: 85 pixels of 24 bits
    // are 2040 bits, so 64 words or 256 bytes, one more than the 255 bytes of pixels.
    return static_cast<std::uint32_t>((bitsPerPixel * width + 31) / 32 * 4);
}

void infoHeader(LittleEndianBytes &out, int width, int height, int bitsPerPixel, std::uint32_t imageBytes,
                std::uint32_t coloursUsed)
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
    out.u32(coloursUsed);
    out.u32(0);  // important colours: all
}

void writeFile(const std::vector<std::uint8_t> &bytes, const std::filesystem::path &path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below catches a late write failure as
    // well as a failed open.
    out.close();
    if (!out)
        throw std::runtime_error("impossible d'écrire le fichier « " + path.string() + " »");
}

void writeBmp(const std::filesystem::path &path, const BmpPicture &picture)
{
    const int bitsPerPixel = picture.palette.empty() ? 24 : 8;
    const std::uint32_t rowBytes = paddedRowBytes(bitsPerPixel, picture.width);
    // The division by 8 is exact for both depths. The caller must supply height times this many
    // bytes in picture.pixels, since rows are found by offset alone.
    const std::size_t pixelRowBytes = static_cast<std::size_t>(bitsPerPixel / 8 * picture.width);
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(picture.height);
    const auto paletteBytes = static_cast<std::uint32_t>(picture.palette.size() * 4);
    const std::uint32_t offset = fileHeaderSize + infoHeaderSize + paletteBytes;
    LittleEndianBytes out;
    out.u8('B');
    out.u8('M');
    // For an 85 × 85 picture without a palette the offset is 14 + 40 = 54 and the rows take 256 ×
    // 85 = 21760 bytes, so the size is 21814.
    out.u32(offset + imageBytes);
    out.u32(0);  // reserved
    out.u32(offset);
    infoHeader(out, picture.width, picture.height, bitsPerPixel, imageBytes,
               static_cast<std::uint32_t>(picture.palette.size()));
    for (const Rgb colour : picture.palette)
        out.paletteEntry(colour);
    // Starts from the last row because infoHeader writes a positive height.
    for (int y = picture.height - 1; y >= 0; --y) {
        const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * pixelRowBytes);
        for (auto byte = row; byte != row + static_cast<std::ptrdiff_t>(pixelRowBytes); ++byte)
            out.u8(*byte);
        out.zeros(rowBytes - pixelRowBytes);
    }
    writeFile(out.bytes(), path);
}

}  // namespace bitmap
