#pragma once

// Readers for the generated pictures, written apart from the generators so
// the tests check the bytes on disk against the formats, not against
// themselves.

#include <array>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace test_pictures {

struct Colour
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    auto operator<=>(const Colour &) const = default;
};

inline constexpr Colour black{0, 0, 0};

// The four corner pixels of a square picture.
inline std::array<std::pair<int, int>, 4> cornersOf(int size)
{
    const int last = size - 1;
    return {{{0, 0}, {last, 0}, {0, last}, {last, last}}};
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path &path);

std::uint16_t u16At(const std::vector<std::uint8_t> &bytes, std::size_t offset);
std::uint32_t u32At(const std::vector<std::uint8_t> &bytes, std::size_t offset);
std::int32_t i32At(const std::vector<std::uint8_t> &bytes, std::size_t offset);

// An uncompressed BMP with a BITMAPINFOHEADER and bottom-up rows, either
// 24-bit or 8-bit with a palette; the reader throws std::runtime_error
// naming the path on anything else.
struct BmpPicture
{
    std::size_t bytesOnDisk = 0;
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoHeaderSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<Colour> palette;        // 8-bit pictures only
    std::vector<std::uint8_t> indices;  // 8-bit pictures only, top row first
    std::vector<Colour> pixels;         // top row first

    const Colour &at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

BmpPicture readBmp(const std::filesystem::path &path);

}  // namespace test_pictures
