/*
 * Reads a BMP file whole and decodes it into a BmpPicture. readBmp takes the header fields from
 * fixed offsets through the little-endian helpers, checks format and size, then has readPalette
 * and readPixels fill in the colours. The order matters: the pixel step relies on the checked size
 * and, for 8-bit pictures, on the palette. A failed check throws std::runtime_error naming the
 * path.
 */
#include "picture_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace test_pictures {

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;

void require(bool condition, const std::filesystem::path &path, const std::string &what)
{
    if (!condition)
        throw std::runtime_error(path.string() + ": " + what);
}

}  // namespace

std::vector<std::uint8_t> readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    require(in.good(), path, "cannot open");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The low byte comes first: 0x36 then 0x04 gives 0x0436 = 1078. An offset past the end makes at()
// throw std::out_of_range.
std::uint16_t u16At(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::uint32_t u32At(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    // The upper half is widened to unsigned before the shift; left as 16 bits it would be promoted
    // to a signed int, which its top bit could overflow.
    return static_cast<std::uint32_t>(u16At(bytes, offset))
        | static_cast<std::uint32_t>(u16At(bytes, offset + 2)) << 16;
}

std::int32_t i32At(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(u32At(bytes, offset));
}

namespace {

void readPalette(const std::vector<std::uint8_t> &bytes, BmpPicture &picture, const std::filesystem::path &path)
{
    const std::size_t start = fileHeaderSize + picture.infoHeaderSize;
    // Checked before the multiplication below, so 4 * coloursUsed is at most 1024 and cannot wrap
    // in 32 bits.
    require(picture.coloursUsed >= 1 && picture.coloursUsed <= 256, path, "palette size out of range");
    require(start + 4 * picture.coloursUsed <= bytes.size(), path, "palette cut short");
    for (std::size_t i = 0; i < picture.coloursUsed; ++i) {
        const std::size_t at = start + 4 * i;
        // An entry is stored as blue, green, red and a fourth byte that is skipped.
        picture.palette.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
}

// Rows are stored bottom-up and padded to four bytes.
void readPixels(const std::vector<std::uint8_t> &bytes, BmpPicture &picture, const std::filesystem::path &path)
{
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    const std::size_t bytesPerPixel = picture.bitsPerPixel / 8;
    // Rounds up to a multiple of four: 5 pixels of 3 bytes take 15, stored as 16.
    const std::size_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    require(picture.pixelOffset + stride * height <= bytes.size(), path, "pixel data cut short");
    picture.pixels.reserve(width * height);
    // Starts at the last stored row, the top of the picture. The comparison uses the value before
    // the decrement, so the unsigned counter still visits row 0 and then stops.
    for (std::size_t row = height; row-- > 0;) {
        const std::size_t start = picture.pixelOffset + row * stride;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = start + bytesPerPixel * x;
            if (bytesPerPixel == 3) {
                picture.pixels.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
                continue;
            }
            require(bytes[at] < picture.palette.size(), path, "colour index outside the palette");
            picture.indices.push_back(bytes[at]);
            picture.pixels.push_back(picture.palette[bytes[at]]);
        }
    }
}

}  // namespace

BmpPicture readBmp(const std::filesystem::path &path)
{
    const std::vector<std::uint8_t> bytes = readBytes(path);
    // The fixed fields read below end at byte 49, within these 54 bytes.
    require(bytes.size() >= fileHeaderSize + infoHeaderSize, path, "shorter than the BMP headers");
    require(bytes[0] == 'B' && bytes[1] == 'M', path, "no BM signature");
    BmpPicture picture;
    picture.bytesOnDisk = bytes.size();
    picture.fileSize = u32At(bytes, 2);
    picture.pixelOffset = u32At(bytes, 10);
    picture.infoHeaderSize = u32At(bytes, 14);
    picture.width = i32At(bytes, 18);
    picture.height = i32At(bytes, 22);
    picture.planes = u16At(bytes, 26);
    picture.bitsPerPixel = u16At(bytes, 28);
    picture.compression = u32At(bytes, 30);
    picture.imageSize = u32At(bytes, 34);
    picture.coloursUsed = u32At(bytes, 46);
    require((picture.bitsPerPixel == 24 || picture.bitsPerPixel == 8) && picture.compression == 0, path,
            "not uncompressed 24-bit or 8-bit");
    // A negative height means rows stored top-down, which readPixels does not handle; positive
    // sizes also keep its casts to unsigned from wrapping.
    require(picture.width > 0 && picture.width <= 4096 && picture.height > 0 && picture.height <= 4096, path,
            "unexpected size");
    if (picture.bitsPerPixel == 8)
        readPalette(bytes, picture, path);
    readPixels(bytes, picture, path);
    return picture;
}

}  // namespace test_pictures
