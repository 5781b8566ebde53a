// The info window's picture as the build writes it: its BMP layout, its
// content, and the painter that makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 398;

// Binary mode and the stream-buffer iterators deliver each byte unchanged, with no skipped
// whitespace or converted line ends. An empty file gives an empty vector; one that cannot be
// opened throws.
std::vector<std::uint8_t> readBytes(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Works from the highest byte down: for 80 02 in hexadecimal it takes 02, then shifts and adds 80,
// which gives 0x280 = 640. The size may be at most 4, the width of the result, and a field that
// reaches past the end of the file throws.
std::uint32_t littleEndian(const std::vector<std::uint8_t> &bytes, std::size_t offset, int size)
{
    if (offset + static_cast<std::size_t>(size) > bytes.size())
        throw std::runtime_error("file too short");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

struct Colour {
    int red;
    int green;
    int blue;
    // The default comparison orders by red, then green, then blue, which is what std::set<Colour>
    // needs.
    auto operator<=>(const Colour &) const = default;
};

// Just enough of a BMP reader for an uncompressed 8-bit picture.
struct Bmp {
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;
    // Counted from the bytes read, to be compared with fileSize, which is only what the header
    // claims.
    std::size_t actualSize = 0;
    std::vector<Colour> palette;
    std::vector<std::uint8_t> indices;  // rows from the top

    // x must stay below width, because a larger x would reach into the next row without failing. A
    // pixel whose index has no palette entry throws.
    Colour at(int x, int y) const { return palette.at(indices.at(static_cast<std::size_t>(y * width + x))); }
};

Bmp readBmp(const fs::path &path)
{
    const std::vector<std::uint8_t> bytes = readBytes(path);
    // The 14-byte file header and the 40-byte info header together make 54 bytes, so the fixed
    // fields below can be read.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        throw std::runtime_error("not a BMP file");
    Bmp bmp;
    bmp.actualSize = bytes.size();
    bmp.fileSize = littleEndian(bytes, 2, 4);
    bmp.pixelOffset = littleEndian(bytes, 10, 4);
    bmp.infoSize = littleEndian(bytes, 14, 4);
    bmp.width = static_cast<std::int32_t>(littleEndian(bytes, 18, 4));
    bmp.height = static_cast<std::int32_t>(littleEndian(bytes, 22, 4));
    bmp.planes = littleEndian(bytes, 26, 2);
    bmp.bitsPerPixel = littleEndian(bytes, 28, 2);
    bmp.compression = littleEndian(bytes, 30, 4);
    bmp.imageSize = littleEndian(bytes, 34, 4);
    bmp.coloursUsed = littleEndian(bytes, 46, 4);
    // A BMP may store a negative height for rows kept from the top; such a file is refused here
    // because the row arithmetic below expects bottom-up storage. The upper limits keep the size
    // of indices bounded.
    if (bmp.width <= 0 || bmp.height <= 0 || bmp.width > 4096 || bmp.height > 4096 || bmp.coloursUsed > 256)
        throw std::runtime_error("unexpected BMP geometry");

    for (std::uint32_t i = 0; i < bmp.coloursUsed; ++i) {
        // The palette starts right behind the two headers with four bytes per entry, so with a
        // 40-byte info header entry 1 lies at 58. The bytes come as blue, green, red and one that
        // is not used, hence the reversed offsets.
        const std::size_t entry = 14 + bmp.infoSize + 4 * i;
        bmp.palette.push_back({static_cast<int>(littleEndian(bytes, entry + 2, 1)),
                               static_cast<int>(littleEndian(bytes, entry + 1, 1)),
                               static_cast<int>(littleEndian(bytes, entry, 1))});
    }
    // Stored rows are padded to a multiple of four bytes: a width of 5 takes 8 bytes, 640 stays
    // 640.
    const std::size_t stride = (static_cast<std::size_t>(bmp.width) + 3) & ~std::size_t{3};
    bmp.indices.resize(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height));
    for (int y = 0; y < bmp.height; ++y) {
        // The last stored row is the top one, so with 398 rows y = 0 reads stored row 397.
        const std::size_t row = bmp.pixelOffset + stride * static_cast<std::size_t>(bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x)
            bmp.indices[static_cast<std::size_t>(y * bmp.width + x)] =
                static_cast<std::uint8_t>(littleEndian(bytes, row + static_cast<std::size_t>(x), 1));
    }
    return bmp;
}

TEST(IslandPicture, IsAnUncompressedBottomUpBmpWithAFullPalette)
{
    const Bmp bmp = readBmp(ISLAND_PICTURE);
    EXPECT_EQ(bmp.infoSize, 40U);
    EXPECT_EQ(bmp.width, pictureWidth);
    EXPECT_EQ(bmp.height, pictureHeight);  // positive height: rows stored bottom-up
    EXPECT_EQ(bmp.planes, 1U);
    EXPECT_EQ(bmp.bitsPerPixel, 8U);
    EXPECT_EQ(bmp.compression, 0U);
    EXPECT_EQ(bmp.coloursUsed, 256U);
    // The pixels begin at 14 + 40 + 1024 = 1078. As 640 needs no row padding, the image takes 640
    // * 398 = 254720 bytes and the file 255798.
    EXPECT_EQ(bmp.pixelOffset, 14U + 40U + 256U * 4U);
    EXPECT_EQ(bmp.imageSize, static_cast<std::uint32_t>(pictureWidth * pictureHeight));
    EXPECT_EQ(bmp.fileSize, bmp.pixelOffset + bmp.imageSize);
    EXPECT_EQ(bmp.actualSize, bmp.fileSize);
}

TEST(IslandPicture, UsesAWideRangeOfColours)
{
    const Bmp bmp = readBmp(ISLAND_PICTURE);
    // Two separate counts: the indices that pixels really use, and the palette entries that differ
    // in colour. A palette full of repeats would pass the first count alone.
    const std::set<std::uint8_t> usedIndices(bmp.indices.begin(), bmp.indices.end());
    const std::set<Colour> distinctColours(bmp.palette.begin(), bmp.palette.end());
    EXPECT_GE(usedIndices.size(), 200U);
    EXPECT_GE(distinctColours.size(), 200U);

    // A photograph runs from dark foliage to bright clouds.
    const auto lightness = [](const Colour &c) { return c.red + c.green + c.blue; };
    const auto [darkest, lightest] =
        std::minmax_element(bmp.palette.begin(), bmp.palette.end(),
                            [&](const Colour &a, const Colour &b) { return lightness(a) < lightness(b); });
    // The sum of the three channels runs from 0 to 765.
    EXPECT_LT(lightness(*darkest), 150);
    EXPECT_GT(lightness(*lightest), 700);
}

// Undoes the sRGB curve for each channel, then weighs the channels by how bright they look. The
// weights add up to 1, so black gives 0 and white gives 1.
double relativeLuminance(const Colour &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// The info window draws its title and its notice straight over the picture.
struct TextArea {
    const char *name;
    int left;
    int top;
    int right;
    int bottom;
    Colour text;
};

constexpr std::array textAreas{
    TextArea{"title", 40, 48, 521, 90, Colour{0, 0, 192}},
    TextArea{"notice", 272, 264, 602, 354, Colour{0, 0, 255}},
};

TEST(IslandPicture, StaysLightBehindTheWindowsTexts)
{
    const Bmp bmp = readBmp(ISLAND_PICTURE);
    for (const TextArea &area : textAreas) {
        std::vector<double> luminances;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                luminances.push_back(relativeLuminance(bmp.at(x, y)));
        std::sort(luminances.begin(), luminances.end());
        // Even the darker twentieth of the area stands well apart from the text.
        const double darkBackground = luminances[luminances.size() / 20];
        // The usual contrast ratio, lighter over darker, with the text taken as the darker side.
        // For the notice, pure blue has luminance 0.0722, so 3.5 asks for a background of at least
        // about 0.378.
        const double contrast = (darkBackground + 0.05) / (relativeLuminance(area.text) + 0.05);
        EXPECT_GE(contrast, 3.5) << area.name;
    }
}

// Each test gets its own empty directory, removed afterwards.
class IslandArtwork : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "island-tests-XXXXXX").string();
        // mkdtemp() writes the final name over the six X characters, so it needs a modifiable
        // string, and directory_ can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Runs the painter with `target`; its error output goes to `errors`.
    int paint(const fs::path &target, const fs::path &errors) const
    {
        // The single quotes keep a path with spaces together as one shell word.
        const std::string command =
            "'" + std::string(ISLAND_ARTWORK) + "' '" + target.string() + "' 2> '" + errors.string() + "'";
        // Zero means that the painter ran and reported success.
        return std::system(command.c_str());
    }

    fs::path directory_;
};

TEST_F(IslandArtwork, PaintsTheSamePictureOnEveryRun)
{
    fs::create_directory(directory_ / "first");
    fs::create_directory(directory_ / "second");
    ASSERT_EQ(paint(directory_ / "first" / "info.bmp", directory_ / "errors"), 0);
    ASSERT_EQ(paint(directory_ / "second" / "info.bmp", directory_ / "errors"), 0);
    const std::vector<std::uint8_t> first = readBytes(directory_ / "first" / "info.bmp");
    // Compared whole, so that a failure does not print a quarter megabyte.
    EXPECT_TRUE(first == readBytes(directory_ / "second" / "info.bmp"));
    // Two fresh runs could agree and still differ from the picture made during the build, so that
    // one is compared as well.
    EXPECT_TRUE(first == readBytes(ISLAND_PICTURE)) << "the build's picture differs from a fresh one";
}

TEST_F(IslandArtwork, NamesTheFileItCannotWrite)
{
    // The directory "missing" is never created, so the painter cannot open its target, while the
    // error file beside it can still be written.
    const fs::path target = directory_ / "missing" / "info.bmp";
    EXPECT_NE(paint(target, directory_ / "errors"), 0);
    EXPECT_FALSE(fs::exists(target));
    const std::vector<std::uint8_t> errors = readBytes(directory_ / "errors");
    const std::string message(errors.begin(), errors.end());
    // A failing status could also mean that the painter never started; its own message, with the
    // full path in it, rules that out.
    EXPECT_NE(message.find("impossible d'écrire"), std::string::npos) << message;
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
}

}  // namespace
