/*
 * Reduces a picture to a palette in stages that all work on weighted colours instead of single
 * pixels. histogram condenses the picture, medianCut divides the colours into boxes whose means
 * become the first centres, and refineByKMeans moves those centres. The boxes are index ranges
 * into one shared list, which splitting reorders in place. choosePalette sorts the centres last,
 * once their values are final.
 */
#include "quantise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace island {

namespace {

// The pixels of one histogram cell: their mean colour and how many they are.
struct WeightedColour
{
    Channels mean;
    float weight = 0.0f;
};

// Six bits per channel make each cell four levels wide.
constexpr int cellBits = 6;

float channel(const Light &pixel, int axis)
{
    const float value = axis == 0 ? pixel.r : axis == 1 ? pixel.g : pixel.b;
    // Clamping also bounds the cell index: 255 shifted right by two is 63, the highest value six
    // bits can hold.
    return std::clamp(value, 0.0f, 1.0f) * 255.0f;
}

// Gathering the picture into a histogram of 2^18 cells keeps the palette
// search small while each cell remembers the exact mean of its pixels.
std::vector<WeightedColour> histogram(const Image &picture)
{
    constexpr std::size_t cellCount = std::size_t{1} << (3 * cellBits);
    // Each cell holds three channel sums and, in its last element, the pixel count.
    std::vector<std::array<double, 4>> cells(cellCount);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Light &pixel = picture.at(x, y);
            // Red ends up in the highest bits: (255, 128, 0) gives 63, 32 and 0, hence 63 * 4096 +
            // 32 * 64 = 260096.
            std::size_t cell = 0;
            for (int axis = 0; axis < 3; ++axis)
                cell = (cell << cellBits) | (static_cast<std::size_t>(channel(pixel, axis)) >> (8 - cellBits));
            for (int axis = 0; axis < 3; ++axis)
                cells[cell][static_cast<std::size_t>(axis)] += channel(pixel, axis);
            cells[cell][3] += 1.0;
        }
    std::vector<WeightedColour> colours;
    // Skipping empty cells also avoids dividing by a zero count.
    for (const auto &cell : cells)
        if (cell[3] > 0.0)
            colours.push_back({Channels{static_cast<float>(cell[0] / cell[3]), static_cast<float>(cell[1] / cell[3]),
                                        static_cast<float>(cell[2] / cell[3])},
                               static_cast<float>(cell[3])});
    return colours;
}

float distanceSquared(const Channels &a, const Channels &b)
{
    const float dr = a[0] - b[0];
    const float dg = a[1] - b[1];
    const float db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// A run of the colour list that one palette entry will stand for.
struct ColourBox
{
    // The range is half-open, [begin, end). Boxes do not overlap, so sorting inside one leaves the
    // others valid.
    std::size_t begin = 0;
    std::size_t end = 0;
    Channels mean{};
    float error = 0.0f;  // weighted squared distance to the mean
    int widestAxis = 0;
};

// The range must not be empty, because the mean is divided by its total weight.
ColourBox describeBox(const std::vector<WeightedColour> &colours, std::size_t begin, std::size_t end)
{
    ColourBox box{begin, end, {}, 0.0f, 0};
    double weight = 0.0;
    std::array<double, 3> sum{};
    for (std::size_t i = begin; i < end; ++i) {
        weight += colours[i].weight;
        for (std::size_t axis = 0; axis < 3; ++axis)
            sum[axis] += static_cast<double>(colours[i].mean[axis] * colours[i].weight);
    }
    for (std::size_t axis = 0; axis < 3; ++axis)
        box.mean[axis] = static_cast<float>(sum[axis] / weight);
    // Weighting by pixel count makes a box with many pixels count for more. Reds of 10 and 20 with
    // weight 1 each have mean 15 and add 25 + 25 = 50 to the error; with weight 4 each they add
    // 200.
    std::array<double, 3> spread{};
    for (std::size_t i = begin; i < end; ++i)
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const double d = colours[i].mean[axis] - box.mean[axis];
            spread[axis] += d * d * colours[i].weight;
        }
    box.error = static_cast<float>(spread[0] + spread[1] + spread[2]);
    box.widestAxis = static_cast<int>(std::max_element(spread.begin(), spread.end()) - spread.begin());
    return box;
}

// Splits the box at the weighted median of its widest axis.
std::array<ColourBox, 2> splitBox(std::vector<WeightedColour> &colours, const ColourBox &box)
{
    const auto axis = static_cast<std::size_t>(box.widestAxis);
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
    std::sort(first, last,
              [axis](const WeightedColour &a, const WeightedColour &b) { return a.mean[axis] < b.mean[axis]; });
    float total = 0.0f;
    for (auto it = first; it != last; ++it)
        total += it->weight;
    float running = 0.0f;
    // Both halves get at least one colour, provided the box holds two or more: middle starts past
    // the first entry, and the loop ends before it could pass the last. Weights 1, 1 and 6 never
    // reach half of 8 within the loop, so the split falls before the 6.
    std::size_t middle = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        running += colours[i].weight;
        middle = i + 1;
        if (running >= total / 2.0f)
            break;
    }
    return {describeBox(colours, box.begin, middle), describeBox(colours, middle, box.end)};
}

// Takes its own copy of the list, since splitting sorts it while the caller still passes the
// original to the refinement.
std::vector<Channels> medianCut(std::vector<WeightedColour> colours)
{
    std::vector<ColourBox> boxes{describeBox(colours, 0, colours.size())};
    while (boxes.size() < paletteSize) {
        // Splitting the box with the largest error spends the next palette entry where the colours
        // are served worst.
        const auto worst = std::max_element(boxes.begin(), boxes.end(),
                                            [](const ColourBox &a, const ColourBox &b) { return a.error < b.error; });
        // A single colour cannot be divided. Stopping here returns fewer than 256 means, as
        // happens with a picture of few colours.
        if (worst->end - worst->begin < 2)
            break;
        const std::array<ColourBox, 2> halves = splitBox(colours, *worst);
        *worst = halves[0];
        // The assignment through worst has to come first, because push_back may reallocate the
        // vector and invalidate the iterator.
        boxes.push_back(halves[1]);
    }
    std::vector<Channels> means;
    for (const ColourBox &box : boxes)
        means.push_back(box.mean);
    return means;
}

std::size_t nearest(const std::vector<Channels> &centres, const Channels &colour)
{
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const float d = distanceSquared(centres[i], colour);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void refineByKMeans(std::vector<Channels> &centres, const std::vector<WeightedColour> &colours)
{
    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        // The sums start from zero each round, and the centres stay fixed until every colour has
        // been assigned, so the order of the colours does not affect which centre they go to.
        std::vector<std::array<double, 4>> sums(centres.size());
        for (const WeightedColour &colour : colours) {
            auto &sum = sums[nearest(centres, colour.mean)];
            for (std::size_t axis = 0; axis < 3; ++axis)
                sum[axis] += static_cast<double>(colour.mean[axis] * colour.weight);
            sum[3] += colour.weight;
        }
        // A centre that attracted no colour keeps its place, which also avoids a division by zero.
        for (std::size_t i = 0; i < centres.size(); ++i)
            if (sums[i][3] > 0.0)
                for (std::size_t axis = 0; axis < 3; ++axis)
                    centres[i][axis] = static_cast<float>(sums[i][axis] / sums[i][3]);
    }
}

std::uint8_t toByte(float value)
{
    // Clamping comes before rounding so the result fits a byte: 254.6 becomes 255, and so does
    // 255.3.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace

Palette choosePalette(const Image &picture)
{
    const std::vector<WeightedColour> colours = histogram(picture);
    std::vector<Channels> centres = medianCut(colours);
    refineByKMeans(centres, colours);
    // Dark to light, so the palette reads in order; unused entries stay black.
    std::sort(centres.begin(), centres.end(),
              [](const Channels &a, const Channels &b) { return a[0] + a[1] + a[2] < b[0] + b[1] + b[2]; });
    Palette palette{};
    // medianCut stops at paletteSize boxes, so the index stays inside the palette.
    for (std::size_t i = 0; i < centres.size(); ++i)
        palette[i] = {toByte(centres[i][0]), toByte(centres[i][1]), toByte(centres[i][2])};
    return palette;
}

}  // namespace island
