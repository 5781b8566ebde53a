// The info window's picture as the build writes it: its BMP layout, its
// content, and the painter that makes it.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 398;

using test_pictures::BmpPicture;
using test_pictures::Colour;
using test_pictures::readBmp;
using test_pictures::readBytes;

TEST(IslandPicture, IsAnUncompressedBottomUpBmpWithAFullPalette)
{
    const BmpPicture bmp = readBmp(ISLAND_PICTURE);
    EXPECT_EQ(bmp.infoHeaderSize, 40U);
    EXPECT_EQ(bmp.width, pictureWidth);
    EXPECT_EQ(bmp.height, pictureHeight);  // positive height: rows stored bottom-up
    EXPECT_EQ(bmp.planes, 1U);
    EXPECT_EQ(bmp.bitsPerPixel, 8U);
    EXPECT_EQ(bmp.compression, 0U);
    EXPECT_EQ(bmp.coloursUsed, 256U);
    EXPECT_EQ(bmp.pixelOffset, 14U + 40U + 256U * 4U);
    EXPECT_EQ(bmp.imageSize, static_cast<std::uint32_t>(pictureWidth * pictureHeight));
    EXPECT_EQ(bmp.fileSize, bmp.pixelOffset + bmp.imageSize);
    EXPECT_EQ(bmp.bytesOnDisk, bmp.fileSize);
}

// The double-size render for a device pixel ratio of 2: the same scene,
// twice as wide and high. Averaged over each 2 × 2 block it comes close to
// the 1x picture, which it leaves as it was.
TEST(IslandPicture, DoubleSizeRenderIsTheSameSceneAtTwiceTheSize)
{
    const BmpPicture single = readBmp(ISLAND_PICTURE);
    const BmpPicture twice = readBmp(ISLAND_PICTURE_2X);
    ASSERT_EQ(twice.width, 2 * pictureWidth);
    ASSERT_EQ(twice.height, 2 * pictureHeight);
    EXPECT_EQ(twice.bitsPerPixel, 8U);
    EXPECT_EQ(twice.bytesOnDisk, twice.fileSize);

    const auto colourAt = [](const BmpPicture &bmp, int x, int y) {
        return bmp.palette[bmp.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width)
                                       + static_cast<std::size_t>(x)]];
    };
    double difference = 0;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            const Colour one = colourAt(single, x, y);
            int red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Colour part = colourAt(twice, 2 * x + dx, 2 * y + dy);
                    red += part.red;
                    green += part.green;
                    blue += part.blue;
                }
            difference +=
                std::abs(red / 4.0 - one.red) + std::abs(green / 4.0 - one.green) + std::abs(blue / 4.0 - one.blue);
        }
    const double meanPerChannel = difference / (3.0 * pictureWidth * pictureHeight);
    EXPECT_LT(meanPerChannel, 8.0);
}

TEST(IslandPicture, UsesAWideRangeOfColours)
{
    const BmpPicture bmp = readBmp(ISLAND_PICTURE);
    const std::set<std::uint8_t> usedIndices(bmp.indices.begin(), bmp.indices.end());
    const std::set<Colour> distinctColours(bmp.palette.begin(), bmp.palette.end());
    EXPECT_GE(usedIndices.size(), 200U);
    EXPECT_GE(distinctColours.size(), 200U);

    // A photograph runs from dark foliage to bright clouds.
    const auto lightness = [](const Colour &c) { return c.red + c.green + c.blue; };
    const auto [darkest, lightest] =
        std::minmax_element(bmp.palette.begin(), bmp.palette.end(),
                            [&](const Colour &a, const Colour &b) { return lightness(a) < lightness(b); });
    EXPECT_LT(lightness(*darkest), 150);
    EXPECT_GT(lightness(*lightest), 700);
}

double relativeLuminance(const Colour &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// The info window draws its title and its notice straight over the picture.
struct TextArea
{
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
    const BmpPicture bmp = readBmp(ISLAND_PICTURE);
    for (const TextArea &area : textAreas) {
        std::vector<double> luminances;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                luminances.push_back(relativeLuminance(bmp.at(x, y)));
        std::sort(luminances.begin(), luminances.end());
        // Even the darker twentieth of the area stands well apart from the text.
        const double darkBackground = luminances[luminances.size() / 20];
        const double contrast = (darkBackground + 0.05) / (relativeLuminance(area.text) + 0.05);
        EXPECT_GE(contrast, 3.5) << area.name;
    }
}

// Each test gets its own empty directory, removed afterwards.
class IslandArtwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "island-tests-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Runs the painter with `target`; its error output goes to `errors`.
    int paint(const fs::path &target, const fs::path &errors) const
    {
        const std::string command =
            "'" + std::string(ISLAND_ARTWORK) + "' '" + target.string() + "' 2> '" + errors.string() + "'";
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
    EXPECT_TRUE(first == readBytes(ISLAND_PICTURE)) << "the build's picture differs from a fresh one";
}

TEST_F(IslandArtwork, NamesTheFileItCannotWrite)
{
    const fs::path target = directory_ / "missing" / "info.bmp";
    EXPECT_NE(paint(target, directory_ / "errors"), 0);
    EXPECT_FALSE(fs::exists(target));
    const std::vector<std::uint8_t> errors = readBytes(directory_ / "errors");
    const std::string message(errors.begin(), errors.end());
    EXPECT_NE(message.find("impossible d'écrire"), std::string::npos) << message;
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
}

}  // namespace
