// The program icon: the classic 16-colour ICO and its full-colour PNG renders.

#include "picture_files.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace test_pictures;
namespace fs = std::filesystem;

// The offsets below add up the parts of the file in order: the image starts at 6 + 16 = 22, the
// colour bits at 22 + 40 + 64 = 126, the mask at 126 + 16 * 32 = 638, and the file ends at 638 + 4
// * 32 = 766.
constexpr int iconSize = 32;
constexpr std::size_t iconDirSize = 6;
constexpr std::size_t entrySize = 16;
constexpr std::size_t infoHeaderSize = 40;
constexpr std::size_t paletteSize = 16 * 4;
// Two pixels share a byte, so a row takes 16 bytes; a mask row takes one bit per pixel, 4 bytes.
// Both are multiples of 4 and need no padding.
constexpr std::size_t colourRowBytes = iconSize / 2;
constexpr std::size_t maskRowBytes = 4;
constexpr std::size_t imageOffset = iconDirSize + entrySize;
constexpr std::size_t colourBitsOffset = imageOffset + infoHeaderSize + paletteSize;
constexpr std::size_t maskOffset = colourBitsOffset + colourRowBytes * iconSize;
constexpr std::size_t icoFileSize = maskOffset + maskRowBytes * iconSize;

// The order matters: the pixels of the icon are positions in this table, and the index constants
// below point into it.
constexpr std::array<Colour, 16> standardPalette{{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

constexpr int blackIndex = 0;
constexpr int redIndex = 9;
constexpr int limeIndex = 10;
constexpr int yellowIndex = 11;
constexpr int magentaIndex = 13;
constexpr int cyanIndex = 14;

fs::path icoPath()
{
    return fs::path(ARTWORK_ARTWORK_DIR) / "les-torvanes.ico";
}

// Size 48 gives icons/48x48/les-torvanes.png under the artwork folder.
fs::path pngPath(int size)
{
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return fs::path(ARTWORK_ARTWORK_DIR) / "icons" / folder / "les-torvanes.png";
}

// The icon's pixels as palette indices, with -1 where the mask lets the
// desktop show through.
class Icon
{
public:
    // Nothing is parsed or checked here. The accessors use at(), so a file that is too short makes
    // them throw instead of reading past its end.
    explicit Icon(std::vector<std::uint8_t> fileBytes)
        : bytes(std::move(fileBytes))
    {
    }

    std::vector<std::uint8_t> bytes;

    // Rows are stored bottom-up and the leftmost pixel is the highest bit. For x = 10, y = 0 the
    // row is 31, the byte is 638 + 31 * 4 + 1 = 763 and the bit is 7 - 2 = 5. A set bit means
    // transparent.
    bool transparent(int x, int y) const
    {
        const std::size_t row = static_cast<std::size_t>(iconSize - 1 - y);
        const std::uint8_t maskByte = bytes.at(maskOffset + row * maskRowBytes + static_cast<std::size_t>(x / 8));
        return (maskByte >> (7 - x % 8) & 1) != 0;
    }

    // An even x is the high half of the byte, an odd x the low half. This ignores the mask, so it
    // also tells the colour stored under a transparent pixel.
    int colourIndex(int x, int y) const
    {
        const std::size_t row = static_cast<std::size_t>(iconSize - 1 - y);
        const std::uint8_t pair = bytes.at(colourBitsOffset + row * colourRowBytes + static_cast<std::size_t>(x / 2));
        return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
    }

    // Palette indices run from 0 to 15, so -1 can never be mistaken for a colour, and black stays
    // distinct from transparent.
    int at(int x, int y) const { return transparent(x, y) ? -1 : colourIndex(x, y); }
};

struct Centre
{
    double x = 0;
    double y = 0;
};

// The mean position of the visible pixels of one colour. Pips leave holes in a face, but evenly
// laid ones hardly move its mean.
Centre centreOf(const Icon &icon, int index)
{
    Centre sum;
    int count = 0;
    for (int y = 0; y < iconSize; ++y) {
        for (int x = 0; x < iconSize; ++x) {
            if (icon.at(x, y) == index) {
                sum.x += x;
                sum.y += y;
                ++count;
            }
        }
    }
    // A colour that does not appear gives (0, 0) rather than a division by zero.
    return count == 0 ? Centre{} : Centre{sum.x / count, sum.y / count};
}

constexpr std::array<std::pair<int, int>, 4> neighbourSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// Black regions wholly surrounded by one face colour: the pips of that face.
int countPipsOn(const Icon &icon, int faceIndex)
{
    std::vector<bool> seen(iconSize * iconSize, false);
    auto index = [](int x, int y) { return static_cast<std::size_t>(y * iconSize + x); };
    int pips = 0;
    for (int startY = 0; startY < iconSize; ++startY) {
        for (int startX = 0; startX < iconSize; ++startX) {
            if (seen[index(startX, startY)] || icon.at(startX, startY) != blackIndex)
                continue;
            // Collects every different value that touches the region, with -1 for the desktop or
            // the icon's border. A pip meets one face colour only, while an outline meets several
            // values.
            std::set<int> around;
            std::vector<std::pair<int, int>> pending{{startX, startY}};
            seen[index(startX, startY)] = true;
            while (!pending.empty()) {
                const auto [x, y] = pending.back();
                pending.pop_back();
                for (const auto &[dx, dy] : neighbourSteps) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // A place outside the icon becomes -1, which differs from black, so the branch
                    // that calls index() never gets it.
                    const int neighbour = nx < 0 || ny < 0 || nx >= iconSize || ny >= iconSize ? -1 : icon.at(nx, ny);
                    if (neighbour != blackIndex) {
                        around.insert(neighbour);
                    } else if (!seen[index(nx, ny)]) {
                        seen[index(nx, ny)] = true;
                        pending.emplace_back(nx, ny);
                    }
                }
            }
            // Adds 1 only if the face colour is the sole neighbour: a black region that also
            // touches another face or the desktop adds nothing.
            pips += around == std::set<int>{faceIndex};
        }
    }
    return pips;
}

class ProgramIcon : public ::testing::Test
{
protected:
    // Read anew for each test, since the fixture is built once per test.
    Icon icon{readBytes(icoPath())};
};

TEST_F(ProgramIcon, IsOneClassic32By32ImageOf4BitsWithAMask)
{
    const std::vector<std::uint8_t> &bytes = icon.bytes;
    // Must stop the test on failure: some of the checks below use [] on the bytes, which does not
    // test the range.
    ASSERT_EQ(bytes.size(), icoFileSize);
    EXPECT_EQ(u16At(bytes, 0), 0);
    EXPECT_EQ(u16At(bytes, 2), 1) << "an icon, not a cursor";
    EXPECT_EQ(u16At(bytes, 4), 1) << "one image";
    EXPECT_EQ(bytes[6], iconSize);
    EXPECT_EQ(bytes[7], iconSize);
    EXPECT_EQ(bytes[8], 16) << "colour count";
    EXPECT_EQ(u16At(bytes, 10), 1) << "planes";
    EXPECT_EQ(u16At(bytes, 12), 4) << "bits per pixel";
    // 766 - 22 = 744 bytes: info header, palette, colour bits and mask.
    EXPECT_EQ(u32At(bytes, 14), icoFileSize - imageOffset) << "bytes in the image";
    EXPECT_EQ(u32At(bytes, 18), imageOffset);
    EXPECT_EQ(u32At(bytes, imageOffset), infoHeaderSize);
    EXPECT_EQ(i32At(bytes, imageOffset + 4), iconSize);
    // The ICO format stores twice the real height here, 64, because the mask follows the colour
    // rows as a second image.
    EXPECT_EQ(i32At(bytes, imageOffset + 8), 2 * iconSize) << "colour rows and mask rows";
    EXPECT_EQ(u16At(bytes, imageOffset + 12), 1);
    EXPECT_EQ(u16At(bytes, imageOffset + 14), 4);
    EXPECT_EQ(u32At(bytes, imageOffset + 16), 0u) << "uncompressed";
}

TEST_F(ProgramIcon, UsesExactlyTheStandardSixteenColourPalette)
{
    for (std::size_t entry = 0; entry < standardPalette.size(); ++entry) {
        // Entries are stored as blue, green, red and a zero byte, hence the reversed order below.
        // Entry 9 starts at 22 + 40 + 36 = 98, with its red at 100.
        const std::size_t at = imageOffset + infoHeaderSize + 4 * entry;
        const Colour stored{icon.bytes.at(at + 2), icon.bytes.at(at + 1), icon.bytes.at(at)};
        EXPECT_EQ(stored, standardPalette[entry]) << "palette entry " << entry;
        EXPECT_EQ(icon.bytes.at(at + 3), 0) << "palette entry " << entry;
    }
}

TEST_F(ProgramIcon, LetsTheDesktopShowThroughOnlyAroundTheDice)
{
    for (const auto &[x, y] : cornersOf(iconSize))
        EXPECT_TRUE(icon.transparent(x, y)) << "corner " << x << "," << y;
    for (const int face : {cyanIndex, yellowIndex}) {
        const Centre centre = centreOf(icon, face);
        EXPECT_FALSE(icon.transparent(static_cast<int>(centre.x), static_cast<int>(centre.y)))
            << "die of colour " << face;
    }
    // Classic icon drawing combines the colour bits with the desktop by exclusive or, so anything
    // but black under the mask would tint the background.
    int colouredUnderMask = 0;
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
            colouredUnderMask += icon.transparent(x, y) && icon.colourIndex(x, y) != blackIndex;
    EXPECT_EQ(colouredUnderMask, 0) << "transparent pixels are black underneath";
}

TEST_F(ProgramIcon, ShowsTheCyanFiveAtTheUpperLeftAndTheYellowSixAtTheLowerRight)
{
    for (const int colour : {blackIndex, cyanIndex, limeIndex, magentaIndex, yellowIndex, redIndex}) {
        int count = 0;
        for (int y = 0; y < iconSize; ++y)
            for (int x = 0; x < iconSize; ++x)
                count += icon.at(x, y) == colour;
        // Only visible pixels count here, because at() gives -1 under the mask.
        EXPECT_GE(count, 8) << "colour " << colour;
    }
    EXPECT_EQ(countPipsOn(icon, cyanIndex), 5);
    EXPECT_EQ(countPipsOn(icon, yellowIndex), 6);
    const Centre five = centreOf(icon, cyanIndex);
    const Centre six = centreOf(icon, yellowIndex);
    // The middle of the icon is 16: the mean of each face has to fall in its own quarter.
    EXPECT_LT(five.x, iconSize / 2.0);
    EXPECT_LT(five.y, iconSize / 2.0);
    EXPECT_GT(six.x, iconSize / 2.0);
    EXPECT_GT(six.y, iconSize / 2.0);
}

TEST_F(ProgramIcon, HasA32PixelPngWithTheSamePixels)
{
    const QImage png(QString::fromStdString(pngPath(iconSize).string()));
    ASSERT_FALSE(png.isNull()) << pngPath(iconSize);
    ASSERT_EQ(png.size(), QSize(iconSize, iconSize));
    // A masked pixel is expected with alpha 0 and black channels; any other takes its palette
    // colour with QColor's default alpha of 255.
    auto expectedColour = [this](int x, int y) {
        if (icon.transparent(x, y))
            return QColor(0, 0, 0, 0);
        const Colour colour = standardPalette.at(static_cast<std::size_t>(icon.colourIndex(x, y)));
        return QColor(colour.red, colour.green, colour.blue);
    };
    // Counting first gives one failure with a total rather than up to 1024 separate ones.
    int differences = 0;
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
            differences += png.pixelColor(x, y) != expectedColour(x, y);
    EXPECT_EQ(differences, 0);
}

class IconPng : public ::testing::TestWithParam<int>
{};

TEST_P(IconPng, IsASquareOfItsSizeWithTheDiceOnATransparentGround)
{
    const int size = GetParam();
    const QImage png(QString::fromStdString(pngPath(size).string()));
    ASSERT_FALSE(png.isNull()) << pngPath(size);
    EXPECT_EQ(png.size(), QSize(size, size));
    EXPECT_TRUE(png.hasAlphaChannel());
    for (const auto &[x, y] : cornersOf(size))
        EXPECT_EQ(png.pixelColor(x, y).alpha(), 0) << "corner " << x << "," << y;
    const Icon icon(readBytes(icoPath()));
    for (const int face : {cyanIndex, yellowIndex}) {
        const Centre centre = centreOf(icon, face);
        // The half moves from a pixel's index to its middle before scaling, and the cast then
        // picks the pixel that holds the point: a centre of 10 gives 10.5 * 256 / 32 = 84 at size
        // 256 and 15.75, so 15, at size 48.
        const int x = static_cast<int>((centre.x + 0.5) * size / iconSize);
        const int y = static_cast<int>((centre.y + 0.5) * size / iconSize);
        // Only the opacity is checked, not the colour, as the centre of a face can fall on a black
        // pip.
        EXPECT_EQ(png.pixelColor(x, y).alpha(), 255) << "die of colour " << face << " at " << x << "," << y;
    }
}

// One run per PNG render; each size must have its own folder under icons.
INSTANTIATE_TEST_SUITE_P(Sizes, IconPng, ::testing::Values(32, 48, 64, 128, 256));

}  // namespace
