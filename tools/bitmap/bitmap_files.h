// Writing picture files byte by byte, so that their layout is exactly the
// one the game and the desktop expect: the BMP writer, and what the ICO
// writer shares with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace bitmap {

// A colour as picture files store it, 8 bits for each of red, green, blue.
struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr bool operator==(const Rgb &) const = default;
};

inline constexpr Rgb black{0, 0, 0};

// The fields of a picture file, little-endian whatever the machine.
class LittleEndianBytes
{
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // A pixel of 24 bits: blue, green, red.
    void bgr(Rgb colour);
    // A palette entry: blue, green, red and a zero.
    void paletteEntry(Rgb colour);
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

inline constexpr std::uint32_t infoHeaderSize = 40;
inline constexpr std::int32_t pixelsPerMetreAt96Dpi = 3780;

// The bytes of a row of `width` pixels of `bitsPerPixel`, padded to 4.
std::uint32_t paddedRowBytes(int bitsPerPixel, int width);

// The header that BMP and ICO files share (BITMAPINFOHEADER), for an
// uncompressed picture whose rows run bottom-up, at 96 dots per inch;
// `coloursUsed` 0 means all that the depth allows.
void infoHeader(LittleEndianBytes &out, int width, int height, int bitsPerPixel, std::uint32_t imageBytes,
                std::uint32_t coloursUsed);

// Throws std::runtime_error with a French message naming the file when it
// cannot be written.
void writeFile(const std::vector<std::uint8_t> &bytes, const std::filesystem::path &path);

// A picture as an uncompressed BMP holds it.
struct BmpPicture
{
    int width = 0;
    int height = 0;
    // With a palette (at most 256 colours), 8 bits per pixel, each an
    // index into it; without one, 24 bits per pixel.
    std::vector<Rgb> palette;
    // The rows from the top, unpadded: an index a pixel, or blue, green
    // and red without a palette.
    std::vector<std::uint8_t> pixels;
};

// The file stores the rows bottom-up, each padded to 4 bytes. Throws as
// writeFile does.
void writeBmp(const std::filesystem::path &path, const BmpPicture &picture);

}  // namespace bitmap
