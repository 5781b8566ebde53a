// The 24 die pictures (and their double-size renders) as the game reads
// them from the build tree, checked against the orientation table.

#include "orientation_table.h"
#include "picture_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace test_pictures;
using dice::DieView;
using dice::PipLie;
namespace fs = std::filesystem;

// Codes run from 1 to 24, six fronts in four quarter turns each, while the arrays and vectors
// below start at 0; hence the "code - 1" in each lookup.
constexpr int codeCount = 24;

// Written from the orientation table of the rules, apart from the
// generator's own copy: front, top, right, bottom, left and the lie of the
// pips of faces 2, 3 and 6.
constexpr std::array<DieView, codeCount> expectedViews{{
    {1, 2, 4, 5, 3, PipLie::symmetric},
    {2, 6, 4, 1, 3, PipLie::topLeftToBottomRight},
    {3, 2, 1, 5, 6, PipLie::topLeftToBottomRight},
    {4, 2, 6, 5, 1, PipLie::symmetric},
    {5, 1, 4, 6, 3, PipLie::symmetric},
    {6, 5, 4, 2, 3, PipLie::twoColumns},
    {1, 3, 2, 4, 5, PipLie::symmetric},
    {2, 3, 6, 4, 1, PipLie::topRightToBottomLeft},
    {3, 6, 2, 1, 5, PipLie::topRightToBottomLeft},
    {4, 1, 2, 6, 5, PipLie::symmetric},
    {5, 3, 1, 4, 6, PipLie::symmetric},
    {6, 3, 5, 4, 2, PipLie::twoRows},
    {1, 5, 3, 2, 4, PipLie::symmetric},
    {2, 1, 3, 6, 4, PipLie::topLeftToBottomRight},
    {3, 5, 6, 2, 1, PipLie::topLeftToBottomRight},
    {4, 5, 1, 2, 6, PipLie::symmetric},
    {5, 6, 3, 1, 4, PipLie::symmetric},
    {6, 2, 3, 5, 4, PipLie::twoColumns},
    {1, 4, 5, 3, 2, PipLie::symmetric},
    {2, 4, 1, 3, 6, PipLie::topRightToBottomLeft},
    {3, 1, 5, 6, 2, PipLie::topRightToBottomLeft},
    {4, 6, 5, 1, 2, PipLie::symmetric},
    {5, 4, 6, 3, 1, PipLie::symmetric},
    {6, 4, 2, 3, 5, PipLie::twoRows},
}};

// Entry 0 is face 1, entry 5 is face 6, each as red, green, blue. Every colour has a channel at
// 255, so isDark never takes a plain face or band for a pip.
constexpr std::array<Colour, 6> faceColours{{
    {0, 255, 0},
    {255, 0, 0},
    {255, 0, 255},
    {0, 0, 255},
    {0, 255, 255},
    {255, 255, 0},
}};

// Faces run from 1 to 6. Any other number, 0 included, makes at() throw, which fails the running
// test instead of reading past the table.
Colour colourOf(int face)
{
    return faceColours.at(static_cast<std::size_t>(face - 1));
}

const DieView &expectedView(int code)
{
    return expectedViews.at(static_cast<std::size_t>(code - 1));
}

std::string nameOf(int code, const std::string &suffix)
{
    return "vok" + std::to_string(code) + suffix + ".bmp";
}

// Places on the picture in units of the plain 85-pixel picture.
constexpr double designSize = 85.0;

// Coordinates end in .5 to name the middle of a plain pixel, so that they still fall inside the
// same spot once doubled.
struct DesignPoint
{
    double x;
    double y;
};

// The scale is 1 for an 85-pixel picture and 2 for a 170-pixel one, and the cast drops the
// fraction: 20.5 reads pixel 20 in the first and pixel 41 in the second. This way one set of
// points serves both sizes.
const Colour &colourAt(const BmpPicture &picture, DesignPoint point)
{
    const double scale = picture.width / designSize;
    return picture.at(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
}

// Where the face shows its colour whatever its pips, and the middle of each
// side just inside the picture's edge.
constexpr DesignPoint clearOfPips{31.5, 31.5};
// The bands are sampled halfway along each side, far from the black corners that would hide their
// colour.
constexpr DesignPoint topBand{42.5, 1.5};
constexpr DesignPoint rightBand{83.5, 42.5};
constexpr DesignPoint bottomBand{42.5, 83.5};
constexpr DesignPoint leftBand{1.5, 42.5};

// Pip places of the 3 × 3 grid, near enough to the centre of each pip.
constexpr double nearEdge = 20.5;
constexpr double middle = 42.5;
// Mirrors nearEdge about the middle: both lie 22 units from 42.5.
constexpr double farEdge = 64.5;
constexpr DesignPoint topLeftPip{nearEdge, nearEdge};
constexpr DesignPoint topRightPip{farEdge, nearEdge};
constexpr DesignPoint bottomLeftPip{nearEdge, farEdge};
constexpr DesignPoint bottomRightPip{farEdge, farEdge};
// These two places tell the lies of a six apart: two columns fill the middle left and leave the
// top middle free, two rows do the opposite.
constexpr DesignPoint middleLeftPip{nearEdge, middle};
constexpr DesignPoint topMiddlePip{middle, nearEdge};

// No diagonal steps, so dark pixels that touch only at a corner belong to different regions.
constexpr std::array<std::pair<int, int>, 4> neighbourSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// All three channels must be below 128, so a dark grey counts as part of a pip as well as pure
// black.
bool isDark(const Colour &colour)
{
    return colour.red < 128 && colour.green < 128 && colour.blue < 128;
}

// Dark regions that do not reach the picture's edge: the pips (the black
// corners all reach the edge).
int countEnclosedDarkRegions(const BmpPicture &picture)
{
    // The width also serves as the height here, so the picture must be square.
    const int size = picture.width;
    std::vector<bool> seen(picture.pixels.size(), false);
    auto index = [size](int x, int y) { return static_cast<std::size_t>(y * size + x); };
    int regions = 0;
    for (int startY = 0; startY < size; ++startY) {
        for (int startX = 0; startX < size; ++startX) {
            // Light pixels and those of a region already filled start nothing, so each dark region
            // is counted at most once.
            if (seen[index(startX, startY)] || !isDark(picture.at(startX, startY)))
                continue;
            bool reachesEdge = false;
            std::vector<std::pair<int, int>> pending{{startX, startY}};
            // Pixels are marked when they are queued, not when they are taken out, so none is
            // queued twice.
            seen[index(startX, startY)] = true;
            while (!pending.empty()) {
                const auto [x, y] = pending.back();
                pending.pop_back();
                // The fill goes on after it has met the edge. Stopping early would leave part of
                // the region unmarked, and that rest could later pass for an enclosed one.
                reachesEdge = reachesEdge || x == 0 || y == 0 || x == size - 1 || y == size - 1;
                for (const auto &[dx, dy] : neighbourSteps) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // The bounds come first: the short circuit keeps index() and at() from ever
                    // seeing a place outside the picture.
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size || seen[index(nx, ny)]
                        || !isDark(picture.at(nx, ny)))
                        continue;
                    seen[index(nx, ny)] = true;
                    pending.emplace_back(nx, ny);
                }
            }
            if (!reachesEdge)
                ++regions;
        }
    }
    return regions;
}

// Pixel (x, y) moves to column last - y of row x. With a width of 85, the top left (0, 0) goes to
// index 84, the top right, and the top right (84, 0) goes to 84 * 85 + 84 = 7224, the bottom
// right. This holds only for square pictures. Starting from a copy gives the result its full size
// before the pixels are overwritten.
BmpPicture turnedClockwise(const BmpPicture &picture)
{
    BmpPicture turned = picture;
    const int last = picture.width - 1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            turned.pixels[static_cast<std::size_t>(x * picture.width + last - y)] = picture.at(x, y);
    return turned;
}

constexpr int plainSize = 85;
constexpr int doubleSize = 170;

// Parameter: the picture size, the double-size files read at a device pixel
// ratio of 2. Each test reads the files anew: they are small.
class DiePictures : public ::testing::TestWithParam<int>
{
protected:
    // GetParam has a value only while a parameterised test runs, so this must not be called from
    // anywhere else.
    static fs::path pathOf(int code)
    {
        return fs::path(ARTWORK_APP_DIR) / nameOf(code, GetParam() == doubleSize ? "@2x" : "");
    }

    // The picture of a code ends up at index code - 1.
    static std::vector<BmpPicture> readAll()
    {
        std::vector<BmpPicture> pictures;
        for (int code = 1; code <= codeCount; ++code)
            pictures.push_back(readBmp(pathOf(code)));
        return pictures;
    }
};

TEST_P(DiePictures, AreUncompressed24BitSquaresOfTheirSize)
{
    const int size = GetParam();
    // BMP rows are padded to a multiple of 4 bytes: 85 pixels take 255 bytes, stored as 256, and
    // 170 pixels take 510, stored as 512.
    const std::size_t rowBytes = (static_cast<std::size_t>(size) * 3 + 3) / 4 * 4;
    for (int code = 1; code <= codeCount; ++code) {
        SCOPED_TRACE(pathOf(code).string());
        const BmpPicture picture = readBmp(pathOf(code));
        EXPECT_EQ(picture.width, size);
        EXPECT_EQ(picture.height, size) << "positive height: rows stored bottom-up";
        EXPECT_EQ(picture.infoHeaderSize, 40u);
        // 14 bytes of file header and 40 of info header, with no palette in between.
        EXPECT_EQ(picture.pixelOffset, 54u);
        // 54 + 256 * 85 = 21814 bytes for a plain picture, 54 + 512 * 170 = 87094 for a double
        // one. The next check holds the header's figure against the real file, which catches a cut
        // or overlong one.
        EXPECT_EQ(picture.fileSize, 54 + rowBytes * static_cast<std::size_t>(size));
        EXPECT_EQ(picture.fileSize, fs::file_size(pathOf(code)));
    }
}

TEST_P(DiePictures, ShowTheFrontFaceAndItsFourNeighboursOfTheOrientationTable)
{
    const std::vector<BmpPicture> pictures = readAll();
    for (int code = 1; code <= codeCount; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const BmpPicture &picture = pictures[static_cast<std::size_t>(code - 1)];
        const DieView &view = expectedView(code);
        // The point lies halfway between the first two grid places, (20.5 + 42.5) / 2 = 31.5, in
        // both directions.
        EXPECT_EQ(colourAt(picture, clearOfPips), colourOf(view.front)) << "front";
        EXPECT_EQ(colourAt(picture, topBand), colourOf(view.top)) << "top band";
        EXPECT_EQ(colourAt(picture, rightBand), colourOf(view.right)) << "right band";
        EXPECT_EQ(colourAt(picture, bottomBand), colourOf(view.bottom)) << "bottom band";
        EXPECT_EQ(colourAt(picture, leftBand), colourOf(view.left)) << "left band";
        for (const auto &[x, y] : cornersOf(picture.width))
            EXPECT_EQ(picture.at(x, y), black) << "corner " << x << "," << y;
    }
}

TEST_P(DiePictures, HaveAsManyPipsAsTheFrontFaceNumber)
{
    const std::vector<BmpPicture> pictures = readAll();
    for (int code = 1; code <= codeCount; ++code)
        EXPECT_EQ(countEnclosedDarkRegions(pictures[static_cast<std::size_t>(code - 1)]), expectedView(code).front)
            << "code " << code;
}

TEST_P(DiePictures, LayThePipsOfTwoThreeAndSixAsTheOrientationTableSays)
{
    // One place that must be black and one that must show the face. Checking both tells a lie from
    // its opposite, which one black place alone would not do if the face had too many pips.
    struct PipCheck
    {
        DesignPoint pip;
        DesignPoint noPip;
    };
    auto check = [](PipLie lie) -> PipCheck {
        switch (lie) {
        case PipLie::topLeftToBottomRight: return {topLeftPip, topRightPip};
        case PipLie::topRightToBottomLeft: return {bottomLeftPip, bottomRightPip};
        case PipLie::twoColumns: return {middleLeftPip, topMiddlePip};
        case PipLie::twoRows: return {topMiddlePip, middleLeftPip};
        case PipLie::symmetric: break;
        }
        // Reached only for a symmetric lie, which the loop below skips before it calls check.
        return {};
    };
    const std::vector<BmpPicture> pictures = readAll();
    for (int code = 1; code <= codeCount; ++code) {
        const DieView &view = expectedView(code);
        if (view.pipLie == PipLie::symmetric)
            continue;
        const BmpPicture &picture = pictures[static_cast<std::size_t>(code - 1)];
        const PipCheck places = check(view.pipLie);
        EXPECT_EQ(colourAt(picture, places.pip), black) << "code " << code;
        EXPECT_EQ(colourAt(picture, places.noPip), colourOf(view.front)) << "code " << code;
    }
}

// Code 1 has face 2 on top and code 7 has it on the right, and so on for the other sides. The 18
// pairs link each front's four codes in a chain, from 1 to 7, 13 and 19. The pixels are compared
// inside EXPECT_TRUE so that a failure does not print them all.
TEST_P(DiePictures, OfCodeNPlusSixAreThoseOfCodeNTurnedClockwise)
{
    const std::vector<BmpPicture> pictures = readAll();
    for (int code = 1; code + 6 <= codeCount; ++code)
        EXPECT_TRUE(pictures[static_cast<std::size_t>(code + 5)].pixels
                    == turnedClockwise(pictures[static_cast<std::size_t>(code - 1)]).pixels)
            << "code " << code + 6 << " is not code " << code << " turned a quarter turn clockwise";
}

// Every usual pip pattern, the corners and the bands keep their shape under
// a half turn; only the band colours change places.
TEST_P(DiePictures, KeepTheirBlackShapesUnderAHalfTurn)
{
    const std::vector<BmpPicture> pictures = readAll();
    for (int code = 1; code <= codeCount; ++code) {
        const BmpPicture &picture = pictures[static_cast<std::size_t>(code - 1)];
        const int last = picture.width - 1;
        int asymmetric = 0;
        // Each pixel is held against the one opposite through the centre, and only exact black
        // counts. A mismatch is met from both ends, so it adds 2 to the count.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                asymmetric += (picture.at(x, y) == black) != (picture.at(last - x, last - y) == black);
        EXPECT_EQ(asymmetric, 0) << "code " << code;
    }
}

// Runs every TEST_P above once for each size.
INSTANTIATE_TEST_SUITE_P(Sizes, DiePictures, ::testing::Values(plainSize, doubleSize));

TEST(DesignTimePictures, AreTheFilesOfCodesOneToSix)
{
    for (int code = 1; code <= 6; ++code) {
        const fs::path designTime = fs::path(ARTWORK_ARTWORK_DIR) / nameOf(code, "");
        const fs::path beside = fs::path(ARTWORK_APP_DIR) / nameOf(code, "");
        EXPECT_EQ(readBytes(designTime), readBytes(beside)) << designTime;
    }
}

// Ties the generator's own table to the one written out here, so that a slip in either shows up
// even without looking at a picture.
TEST(GeneratorOrientationTable, MatchesTheOrientationTable)
{
    for (int code = 1; code <= codeCount; ++code)
        EXPECT_TRUE(dice::viewOf(code) == expectedView(code)) << "code " << code;
}

}  // namespace
