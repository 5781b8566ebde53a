/*
 * Assembles the whole BMP in memory and then writes it in one go. ByteWriter can only append, so
 * the order of the calls in writeBmp is the layout of the file: file header, info header, palette,
 * rows. The sizes and offsets in the headers are therefore worked out before the first byte.
 */
#include "bmp_writer.h"

#include <fstream>
#include <stdexcept>

namespace island {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t paletteBytes = paletteSize * 4;
constexpr std::int32_t pixelsPerMetre = 3780;  // 96 dots per inch

class ByteWriter
{
public:
    void u16(std::uint16_t value) { put(value, 2); }
    void u32(std::uint32_t value) { put(value, 4); }
    void i32(std::int32_t value) { put(static_cast<std::uint32_t>(value), 4); }
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    // BMP fields are little-endian whatever the machine.
    void put(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes_;
};

std::uint32_t rowStride(int width)
{
    // BMP rows occupy a multiple of four bytes: width 5 gives 8, and width 8 stays 8.
    return (static_cast<std::uint32_t>(width) + 3U) & ~3U;
}

}  // namespace

void writeBmp(const std::filesystem::path &path, int width, int height, const Palette &palette,
              const std::vector<std::uint8_t> &indices)
{
    const std::uint32_t stride = rowStride(width);
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(height);
    // 14 + 40 + 1024 puts the first pixel at byte 1078.
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + paletteBytes;

    ByteWriter out;
    out.byte('B');
    out.byte('M');
    out.u32(pixelOffset + imageBytes);
    out.u32(0);  // reserved
    out.u32(pixelOffset);

    out.u32(infoHeaderSize);
    out.i32(width);
    out.i32(height);  // positive: rows run bottom-up
    out.u16(1);       // colour planes
    out.u16(8);       // bits per pixel
    out.u32(0);       // BI_RGB, uncompressed
    out.u32(imageBytes);
    out.i32(pixelsPerMetre);
    out.i32(pixelsPerMetre);
    out.u32(paletteSize);
    out.u32(0);  // all colours matter

    // Palette entries are stored blue first, with a reserved fourth byte.
    for (const PaletteColour &colour : palette) {
        out.byte(colour.blue);
        out.byte(colour.green);
        out.byte(colour.red);
        out.byte(0);
    }
    // The indices start at the top row, so walking y downwards gives the bottom-up order that the
    // positive height announces.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            out.byte(indices[static_cast<std::size_t>(y * width + x)]);
        for (std::uint32_t pad = static_cast<std::uint32_t>(width); pad < stride; ++pad)
            out.byte(0);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(out.bytes().data()), static_cast<std::streamsize>(out.bytes().size()));
    file.close();
    // Testing after close also catches a failed final flush; a failed open or write leaves the
    // stream in the same failed state, so one test covers them all.
    if (!file)
        throw std::runtime_error("impossible d'écrire l'image « " + path.string() + " »");
}

}  // namespace island
