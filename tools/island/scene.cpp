#include "scene.h"

#include "noise.h"
#include "paint.h"
#include "random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace island {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float centreX = pictureWidth / 2.0f;

// The camera stands a little above the water: a lagoon row y shows the water
// surface at distanceScale / (y - horizonY) metres, and one metre across at
// distance d spans focalLength / d pixels.
constexpr float horizonY = 186.0f;
constexpr float distanceScale = 600.0f;
constexpr float focalLength = 420.0f;
constexpr float cameraHeight = distanceScale / focalLength;

// Beyond the reef the open sea is deep.
constexpr float reefDistance = 80.0f;

float openSeaShare(float distance)
{
    return smoothstep(reefDistance - 8.0f, reefDistance + 8.0f, distance);
}

// The islet sits on the lagoon right of centre; its waterline is the mirror
// line of its reflection.
constexpr float isletWaterY = 197.0f;
constexpr float isletLeft = 300.0f;
constexpr float isletRight = 606.0f;
constexpr float isletDistance = distanceScale / (isletWaterY - horizonY);

// The wading figure: where the water meets its legs, and how tall it stands.
constexpr Point figureWaterline{70.0f, 236.0f};
constexpr float figureHeight = 64.0f;
constexpr float figureWadingDepth = 9.0f;

// The palms, left to right: where the trunk leaves the ground, its height in
// pixels, how far the crown leans sideways (fraction of the height) and how
// much the trunk bows. Those left of x = 520 stay low to leave the title's
// sky clear.
struct PalmShape
{
    float baseX;
    float baseY;
    float height;
    float lean;
    float bow;
};

constexpr std::array palmShapes{
    PalmShape{312.0f, 194.0f, 48.0f, -0.45f, -0.12f}, PalmShape{336.0f, 189.0f, 76.0f, -0.25f, -0.08f},
    PalmShape{352.0f, 191.0f, 50.0f, -0.05f, 0.03f},  PalmShape{381.0f, 186.0f, 80.0f, -0.10f, -0.05f},
    PalmShape{402.0f, 190.0f, 62.0f, 0.12f, 0.06f},   PalmShape{431.0f, 185.0f, 78.0f, 0.04f, 0.02f},
    PalmShape{446.0f, 188.0f, 58.0f, -0.14f, -0.04f}, PalmShape{472.0f, 184.0f, 80.0f, 0.10f, 0.05f},
    PalmShape{498.0f, 189.0f, 70.0f, -0.06f, 0.02f},  PalmShape{521.0f, 184.0f, 104.0f, 0.02f, -0.04f},
    PalmShape{548.0f, 186.0f, 96.0f, 0.16f, 0.06f},   PalmShape{571.0f, 190.0f, 74.0f, 0.30f, 0.08f},
    PalmShape{594.0f, 194.0f, 56.0f, 0.50f, 0.14f},
};

// ---------------------------------------------------------------- sky

Light skyGradient(float y)
{
    constexpr Light zenith = rgb8(104, 156, 220);
    constexpr Light middle = rgb8(148, 188, 228);
    constexpr Light haze = rgb8(216, 228, 236);
    const float t = clamp01(y / horizonY);
    if (t < 0.55f)
        return mix(zenith, middle, smoothstep(0.0f, 0.55f, t));
    return mix(middle, haze, smoothstep(0.55f, 1.0f, t));
}

// The clouds lie on a plane high above the sea, so they shrink and flatten
// towards the horizon.
struct CloudPlane
{
    float u;
    float v;
    float footprint;
};

CloudPlane cloudPlaneAt(float x, float y)
{
    const float nearness = 1.0f / (std::max(horizonY - y, 0.0f) + 12.0f);
    constexpr float acrossScale = 1.3f;
    constexpr float alongScale = 560.0f;
    return {(x - centreX) * nearness * acrossScale, nearness * alongScale,
            std::max(nearness * acrossScale, nearness * nearness * alongScale)};
}

constexpr Light cloudShade = rgb8(170, 180, 199);
constexpr Light cloudLight = rgb8(253, 253, 251);

// Soft drifting clouds high overhead, with thin veils above them.
Light highClouds(const Noise &noise, float x, float y, Light sky)
{
    const CloudPlane plane = cloudPlaneAt(x, y);
    const float warpU = 0.6f * noise.fractal(plane.u * 0.5f + 11.0f, plane.v * 0.5f, 3);
    const float warpV = 0.6f * noise.fractal(plane.u * 0.5f - 7.0f, plane.v * 0.5f + 3.0f, 3);
    const auto density = [&](float dv) {
        return noise.fractal(plane.u + warpU, plane.v + warpV + dv, 6, plane.footprint);
    };
    const float here = density(0.0f);
    // The sun is high: a cloud is lit where it thins towards the top.
    const float towardsSun = density(-0.12f);
    const float light = clamp01(0.8f - (towardsSun - here) * 2.2f);
    // The clouds gather a little in the upper sky, where the title is read.
    const float gathering = 0.15f * smoothstep(20.0f, 50.0f, y) * (1.0f - smoothstep(95.0f, 130.0f, y));
    const float cover = smoothstep(-0.1f, 0.45f, here + 0.12f + gathering);
    Light colour = mix(sky, mix(cloudShade, cloudLight, light), cover);

    const float veil = noise.fractal(plane.u * 0.25f + 40.0f, plane.v * 2.5f, 4, plane.footprint);
    return mix(colour, cloudLight, 0.18f * smoothstep(0.35f, 0.9f, veil));
}

// A bank of heaped cumulus standing on the horizon: flat grey bases,
// billowing tops lit from above, fading into the haze at the sea.
Light cumulusBank(const Noise &noise, float x, float y, Light sky)
{
    constexpr float base = horizonY - 3.0f;
    const float heap = 70.0f * std::max(noise.fractal(x * 0.005f + 50.0f, 0.5f, 3) + 0.3f, 0.0f);
    const float top = base - heap;
    const auto billow = [&](float py) { return noise.fractal(x * 0.028f + 20.0f, py * 0.04f, 4); };
    const float edge = (y - top) / 9.0f + 1.2f * billow(y) - 0.3f;
    const float cover = smoothstep(0.0f, 0.7f, edge) * smoothstep(0.0f, 6.0f, heap);
    if (cover <= 0.0f)
        return sky;
    const float height = clamp01((base - y) / std::max(heap, 1.0f));
    const float relief = (billow(y) - billow(y - 6.0f)) * 1.4f;
    const float light = clamp01(0.5f + 0.5f * height + relief);
    const Light cloud = mix(cloudShade, cloudLight, light);
    const float haze = smoothstep(base - 22.0f, horizonY, y);
    return mix(sky, mix(cloud, skyGradient(horizonY), 0.6f * haze), cover);
}

Image renderSky(const Noise &noise, int scale)
{
    Image sky(pictureWidth, pictureHeight, scale);
    const auto k = static_cast<float>(scale);
    for (int y = 0; y < sky.height(); ++y)
        for (int x = 0; x < sky.width(); ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / k;
            const float fy = std::min((static_cast<float>(y) + 0.5f) / k, horizonY);
            sky.at(x, y) = cumulusBank(noise, fx, fy, highClouds(noise, fx, fy, skyGradient(fy)));
        }
    return sky;
}

// ---------------------------------------------------------------- islet

struct IsletProfile
{
    float sandTop;
    float bushTop;
};

// How far along the islet x lies, -1 at its left tip, 1 at its right tip.
float alongIslet(float x)
{
    return (x - (isletLeft + isletRight) / 2.0f) / ((isletRight - isletLeft) / 2.0f);
}

IsletProfile isletProfile(const Noise &noise, float x)
{
    const float u = alongIslet(x);
    const float body = std::sqrt(std::max(1.0f - u * u, 0.0f));
    const float sandTop = isletWaterY - 1.5f - 4.5f * body;
    const float bushHeight = 20.0f * std::pow(body, 0.7f) + 4.0f * noise.fractal(x * 0.08f, 3.0f, 3);
    return {sandTop, sandTop - std::max(bushHeight * smoothstep(0.97f, 0.85f, std::abs(u)), 0.0f)};
}

void paintSand(Layer &layer, const Noise &noise)
{
    constexpr Light dry = rgb8(236, 226, 196);
    constexpr Light wet = rgb8(176, 164, 132);
    const auto inside = [&](Point p) {
        return p.y < isletWaterY && p.y >= isletProfile(noise, p.x).sandTop && std::abs(alongIslet(p.x)) < 1.0f;
    };
    const auto colourAt = [&](Point p) {
        const float sandTop = isletProfile(noise, p.x).sandTop;
        const float wetness = smoothstep(isletWaterY - 1.8f, isletWaterY, p.y);
        const float shadow = 0.22f * (1.0f - smoothstep(sandTop, sandTop + 2.0f, p.y));
        return mix(dry, wet, wetness) * (1.0f - shadow + 0.04f * noise(p.x * 0.7f, p.y * 0.7f));
    };
    paintShape(layer,
               Box{static_cast<int>(isletLeft), static_cast<int>(isletWaterY) - 8, static_cast<int>(isletRight) + 1,
                   static_cast<int>(isletWaterY) + 1},
               inside, colourAt);
}

// The undergrowth: a dark mass of bushes behind the beach, its top edge
// broken into small leafy clumps lit from above.
void paintBushes(Layer &layer, const Noise &noise, Random &random)
{
    constexpr Light shade = rgb8(18, 40, 22);
    constexpr Light lit = rgb8(92, 126, 56);
    const auto inMass = [&](Point p) {
        const IsletProfile profile = isletProfile(noise, p.x);
        return std::abs(alongIslet(p.x)) < 1.0f && p.y >= profile.bushTop && p.y < profile.sandTop + 0.5f;
    };
    const auto massColour = [&](Point p) {
        const IsletProfile profile = isletProfile(noise, p.x);
        const float height = clamp01((profile.sandTop - p.y) / std::max(profile.sandTop - profile.bushTop, 1.0f));
        const float leaves = 0.5f + 0.5f * noise.fractal(p.x * 0.4f, p.y * 0.4f, 3);
        return mix(shade, lit, clamp01(0.55f * height * leaves + 0.15f * leaves));
    };
    paintShape(layer,
               Box{static_cast<int>(isletLeft), static_cast<int>(isletWaterY) - 40, static_cast<int>(isletRight) + 1,
                   static_cast<int>(isletWaterY)},
               inMass, massColour);

    for (float x = isletLeft + 4.0f; x < isletRight - 4.0f; x += 1.8f) {
        const IsletProfile profile = isletProfile(noise, x);
        if (profile.sandTop - profile.bushTop < 1.0f)
            continue;
        const float radius = random.uniform(1.4f, 3.4f);
        const Point centre{x + random.uniform(-1.0f, 1.0f), profile.bushTop + random.uniform(0.0f, 3.0f)};
        const float tint = random.uniform(0.75f, 1.15f);
        const auto colourAt = [&](Point p) {
            const float height = clamp01(0.5f - (p.y - centre.y) / (2.0f * radius));
            return mix(shade, lit, height) * tint;
        };
        paintShape(
            layer, boxAround(centre, centre, radius), [&](Point p) { return length(p - centre) <= radius; }, colourAt);
    }
}

// ---------------------------------------------------------------- palms

struct Vector3
{
    float x;
    float y;
    float z;
};

// A point on a curved frond, seen from the side: the spine leaves the crown
// in its own direction and sags under its weight.
Point frondPoint(Point crown, Vector3 direction, float frondLength, float sag, float t)
{
    return {crown.x + direction.x * frondLength * t,
            crown.y - direction.y * frondLength * t + sag * frondLength * t * t};
}

void paintFrond(Layer &layer, Random &random, Point crown, float azimuth, float palmHeight)
{
    // Now and then an old frond hangs withered below the green ones.
    const bool withered = random.uniform(0.0f, 1.0f) < 0.1f;
    const float elevation = withered ? random.uniform(-1.1f, -0.6f) : random.uniform(-0.3f, 1.1f);
    const Vector3 direction{std::cos(azimuth) * std::cos(elevation), std::sin(elevation),
                            std::sin(azimuth) * std::cos(elevation)};
    const Vector3 side{-std::sin(azimuth), 0.0f, std::cos(azimuth)};
    const float frondLength = palmHeight * random.uniform(0.3f, 0.42f) * (withered ? 0.8f : 1.0f);
    const float sag = random.uniform(0.35f, 0.9f);

    const float light = clamp01(0.35f + 0.4f * direction.y + 0.25f * direction.z + random.uniform(-0.1f, 0.15f));
    const Light leaf =
        withered ? mix(rgb8(96, 78, 44), rgb8(172, 146, 86), light) : mix(rgb8(24, 50, 26), rgb8(120, 150, 64), light);
    const Light underside = leaf * 0.7f;

    // One step of the spine every pixel and a half or so.
    const int steps = static_cast<int>(std::ceil(frondLength / 1.5f));
    Point previous = crown;
    for (int stepIndex = 1; stepIndex <= steps; ++stepIndex) {
        const float t = static_cast<float>(stepIndex) / static_cast<float>(steps);
        const Point spine = frondPoint(crown, direction, frondLength, sag, t);
        const float spineRadius = 0.5f * (1.0f - 0.5f * t);
        paintStroke(layer, previous, spine, spineRadius, spineRadius, leaf * 0.85f);
        const Point along = normalised(spine - previous);
        previous = spine;
        if (t < 0.08f)
            continue;
        const float leafletLength = frondLength * 0.17f * std::pow(std::sin(pi * std::min(t, 0.95f)), 0.5f);
        for (float hand : {-1.0f, 1.0f}) {
            // Leaflets leave both sides of the spine, slanting towards its
            // tip and sagging a little.
            const float spread = withered ? 0.2f : 0.7f;
            const Point reach = along * 0.6f + Point{hand * side.x * spread, 0.45f};
            const Point tip = spine + normalised(reach) * leafletLength;
            const bool facingUs = hand * side.z > 0.0f;
            paintStroke(layer, spine, tip, 0.34f, 0.18f, facingUs ? leaf : underside);
        }
    }
}

Point trunkPoint(const PalmShape &palm, float t)
{
    const Point base{palm.baseX, palm.baseY};
    const Point top{palm.baseX + palm.lean * palm.height, palm.baseY - palm.height};
    const Point bend{palm.baseX + (palm.lean * 0.3f + palm.bow) * palm.height, palm.baseY - 0.55f * palm.height};
    const float s = 1.0f - t;
    return base * (s * s) + bend * (2.0f * s * t) + top * (t * t);
}

// Trunk radius for a palm 90 pixels tall: tapering upwards, flared at the
// foot.
float trunkRadius(float t)
{
    return 1.5f - 0.6f * t + 0.9f * std::pow(1.0f - t, 12.0f);
}

void paintTrunk(Layer &layer, const PalmShape &palm)
{
    constexpr Light bark = rgb8(78, 68, 56);
    constexpr Light barkLit = rgb8(150, 136, 112);
    constexpr int segments = 40;
    const float scale = palm.height / 90.0f;
    for (int segment = 0; segment < segments; ++segment) {
        const float t0 = static_cast<float>(segment) / segments;
        const float t1 = static_cast<float>(segment + 1) / segments;
        const float radius0 = scale * trunkRadius(t0);
        const float radius1 = scale * trunkRadius(t1);
        // Leaf scars ring the trunk: every other band is a little darker.
        const float ring = (segment % 2 == 0) ? 1.0f : 0.85f;
        paintStroke(layer, trunkPoint(palm, t0), trunkPoint(palm, t1), radius0, radius1, bark * ring);
        const Point litSide{-0.45f * radius0, 0.0f};
        paintStroke(layer, trunkPoint(palm, t0) + litSide, trunkPoint(palm, t1) + litSide, radius0 * 0.45f,
                    radius1 * 0.45f, barkLit * ring);
    }
}

void paintPalm(Layer &layer, Random &random, const PalmShape &palm)
{
    paintTrunk(layer, palm);
    const Point crown = trunkPoint(palm, 1.0f);

    const int frondCount = 14 + static_cast<int>(random.uniform(0.0f, 5.0f));
    std::vector<float> azimuths;
    const float offset = random.uniform(0.0f, 2.0f * pi);
    for (int frond = 0; frond < frondCount; ++frond)
        azimuths.push_back(offset
                           + 2.0f * pi * (static_cast<float>(frond) + random.uniform(-0.3f, 0.3f))
                               / static_cast<float>(frondCount));
    // Fronds on the far side of the crown first, so the near ones cover them.
    std::sort(azimuths.begin(), azimuths.end(), [](float a, float b) { return std::sin(a) < std::sin(b); });

    const float scale = palm.height / 90.0f;
    const auto half = azimuths.begin() + frondCount / 2;
    for (auto it = azimuths.begin(); it != half; ++it)
        paintFrond(layer, random, crown, *it, palm.height);
    for (int nut = 0; nut < 4; ++nut)
        paintDisc(layer, crown + Point{random.uniform(-2.0f, 2.0f), random.uniform(0.5f, 2.5f)} * scale, 1.2f * scale,
                  rgb8(82, 70, 34));
    for (auto it = half; it != azimuths.end(); ++it)
        paintFrond(layer, random, crown, *it, palm.height);
}

Layer renderIslet(const Noise &noise, Random &random, int scale)
{
    Layer islet(pictureWidth, pictureHeight, scale);
    paintSand(islet, noise);
    // The palms at the back of the islet rise behind the undergrowth.
    for (std::size_t index = 0; index < palmShapes.size(); index += 2)
        paintPalm(islet, random, palmShapes[index]);
    paintBushes(islet, noise, random);
    for (std::size_t index = 1; index < palmShapes.size(); index += 2)
        paintPalm(islet, random, palmShapes[index]);
    return islet;
}

// ---------------------------------------------------------------- figure

// The wader is drawn from rounded limbs, given for a figure 56 units tall:
// sideways offset and height above the soles of both ends, and the radius
// at each end.
struct Limb
{
    float fromX;
    float fromUp;
    float toX;
    float toUp;
    float fromRadius;
    float toRadius;
};

constexpr float figureUnits = 56.0f;
constexpr std::array figureLimbs{
    Limb{0.3f, 52.6f, 0.3f, 52.6f, 3.3f, 3.3f},    // head
    Limb{0.2f, 49.5f, 0.0f, 47.0f, 1.4f, 1.5f},    // neck
    Limb{-4.3f, 45.0f, 4.3f, 45.0f, 1.9f, 1.9f},   // shoulders
    Limb{0.0f, 44.0f, 0.0f, 30.0f, 4.1f, 3.4f},    // chest
    Limb{-2.0f, 28.0f, 2.0f, 28.0f, 3.5f, 3.5f},   // hips
    Limb{-5.2f, 44.5f, -6.2f, 32.0f, 1.4f, 1.1f},  // left arm
    Limb{-6.2f, 32.0f, -5.6f, 26.0f, 1.1f, 1.0f},  // left forearm
    Limb{5.2f, 44.5f, 6.0f, 32.0f, 1.4f, 1.1f},    // right arm
    Limb{6.0f, 32.0f, 5.8f, 26.0f, 1.1f, 1.0f},    // right forearm
    Limb{-1.9f, 26.0f, -2.1f, 0.0f, 2.1f, 1.3f},   // left leg
    Limb{1.9f, 26.0f, 2.3f, 0.0f, 2.1f, 1.3f},     // right leg
};
constexpr float shortsBottom = 23.0f;
constexpr float shortsTop = 32.0f;

// Where a height on the figure (in figure units) lands on the picture.
float figureRow(float up)
{
    return figureWaterline.y + figureWadingDepth - up * figureHeight / figureUnits;
}

bool insideFigure(Point p)
{
    if (p.y > figureWaterline.y)
        return false;
    const float scale = figureHeight / figureUnits;
    const auto at = [&](float dx, float up) { return Point{figureWaterline.x + dx * scale, figureRow(up)}; };
    return std::any_of(figureLimbs.begin(), figureLimbs.end(), [&](const Limb &limb) {
        return insideStroke(p, at(limb.fromX, limb.fromUp), at(limb.toX, limb.toUp), limb.fromRadius * scale,
                            limb.toRadius * scale);
    });
}

Layer renderFigure(int scale)
{
    Layer figure(pictureWidth, pictureHeight, scale);
    constexpr Light skin = rgb8(62, 42, 34);
    constexpr Light skinLit = rgb8(128, 92, 70);
    constexpr Light shorts = rgb8(30, 44, 70);
    const auto colourAt = [&](Point p) {
        // Light comes from the upper left: the left edge of each limb is lit.
        const bool litEdge = !insideFigure(p + Point{-1.2f, 0.0f});
        const Light body = (p.y > figureRow(shortsTop) && p.y < figureRow(shortsBottom)) ? shorts : skin;
        return litEdge ? mix(body, skinLit, 0.6f) : body;
    };
    const Box box{static_cast<int>(figureWaterline.x) - 12, static_cast<int>(figureRow(figureUnits)) - 1,
                  static_cast<int>(figureWaterline.x) + 12, static_cast<int>(figureWaterline.y) + 1};
    paintShape(figure, box, insideFigure, colourAt);
    return figure;
}

// ---------------------------------------------------------------- lagoon

struct LagoonPoint
{
    float across;     // metres right of the view axis
    float distance;   // metres from the camera
    float footprint;  // metres covered by one pixel
};

LagoonPoint lagoonPointAt(float x, float y)
{
    const float rows = std::max(y - horizonY, 0.25f);
    const float distance = distanceScale / rows;
    return {(x - centreX) * distance / focalLength, distance,
            std::max(distance / focalLength, distance * distance / distanceScale)};
}

float waterDepth(const Noise &noise, const LagoonPoint &point)
{
    // The floor falls away steadily: depth follows the logarithm of distance.
    const float farness = smoothstep(std::log(4.0f), std::log(70.0f), std::log(point.distance));
    const float lagoon = 0.35f + 5.0f * std::pow(farness, 1.5f);
    const float patches =
        1.2f * noise.fractal(point.across * 0.06f + 3.0f, point.distance * 0.09f, 4, point.footprint * 0.09f);
    float depth = lagoon + patches * smoothstep(3.0f, 14.0f, point.distance);

    // The islet stands on a sandy shelf that shows as a pale halo.
    const float isletAcross = ((isletLeft + isletRight) / 2.0f - centreX) * isletDistance / focalLength;
    const float isletHalfWidth = (isletRight - isletLeft) / 2.0f * isletDistance / focalLength;
    const float shelf =
        std::hypot((point.across - isletAcross) / (isletHalfWidth * 1.15f), (point.distance - isletDistance) / 20.0f);
    depth *= 1.0f - 0.85f * smoothstep(1.4f, 0.95f, shelf);

    return std::max(0.05f, depth) + 40.0f * openSeaShare(point.distance);
}

Light lagoonFloor(const Noise &noise, const LagoonPoint &point)
{
    constexpr Light sand = rgb8(238, 234, 216);
    constexpr Light weed = rgb8(112, 124, 96);
    const float weedCover = smoothstep(
        0.3f, 0.75f, noise.fractal(point.across * 0.6f - 9.0f, point.distance * 0.6f, 4, point.footprint * 0.6f));
    // The waves leave low ridges in the sand, parallel to the shore.
    const float ridges = noise.fractal(point.across * 0.8f, point.distance * 5.0f, 3, point.footprint * 5.0f);
    return mix(sand, weed, weedCover * 0.35f) * (1.0f + 0.05f * ridges);
}

// Light that comes up through the water: the floor seen through a depth of
// water that drinks red first, then green.
Light underwaterColour(const Noise &noise, const LagoonPoint &point)
{
    constexpr Light absorption{0.5f, 0.09f, 0.06f};
    constexpr Light lagoonWater = rgb8(14, 108, 162);
    constexpr Light oceanWater = rgb8(8, 58, 132);
    const float depth = waterDepth(noise, point);
    const float path = 2.4f * depth;
    const Light through{std::exp(-absorption.r * path), std::exp(-absorption.g * path), std::exp(-absorption.b * path)};
    const Light water = mix(lagoonWater, oceanWater, openSeaShare(point.distance));
    return lagoonFloor(noise, point) * through + water * (Light{1, 1, 1} - through);
}

constexpr float rippleSteepness = 0.024f;

// The ripples tilt the surface: returns the tilt towards and across the view
// in radians.
Point surfaceTilt(const Noise &noise, const LagoonPoint &point)
{
    const auto height = [&](float across, float distance) {
        return noise.fractal(across * 0.25f, distance * 2.0f + 100.0f, 5, point.footprint * 2.0f);
    };
    constexpr float delta = 0.15f;
    const float towards = height(point.across, point.distance + delta) - height(point.across, point.distance - delta);
    const float sideways = height(point.across + delta, point.distance) - height(point.across - delta, point.distance);
    return {sideways * rippleSteepness, towards * rippleSteepness};
}

Light lagoonColour(const Noise &noise, const Image &reflected, const Layer &figure, float x, float y)
{
    const LagoonPoint point = lagoonPointAt(x, y);
    const Point tilt = surfaceTilt(noise, point);

    // A tilted facet throws the reflected ray off by twice its tilt.
    const float shiftX = 2.0f * tilt.x * focalLength * 0.4f;
    const float shiftY = 2.0f * tilt.y * focalLength;
    // Ripples too fine to see still blur the reflection, mostly up and down.
    constexpr std::array<float, 4> gloss{-1.5f, -0.5f, 0.5f, 1.5f};
    const float glossSpread = 2.5f;
    Light mirrored;
    for (const float offset : gloss)
        mirrored =
            mirrored + sampleBilinear(reflected, x + shiftX, 2.0f * isletWaterY - y + shiftY + offset * glossSpread);
    mirrored = mirrored * (1.0f / gloss.size());

    // Schlick's approximation of the Fresnel reflectance, softened because
    // the lagoon shows more of its colour than a calm mirror would.
    const float grazing = std::max(std::atan(cameraHeight / point.distance) + tilt.y, 0.0f);
    const float reflectance = 0.02f + 0.98f * std::pow(1.0f - std::sin(grazing), 5.0f);
    const float mirrorShare = (0.45f - 0.15f * openSeaShare(point.distance)) * reflectance;
    Light colour = mix(underwaterColour(noise, point), mirrored, mirrorShare);
    // Facets turned towards the bright sky catch a faint sheen.
    colour = colour + Light{1, 1, 1} * (0.06f * smoothstep(0.3f, 1.2f, -tilt.y / rippleSteepness));

    // The wader is close and dark: its reflection shows plainly even where
    // the shallows let most of the floor through.
    if (y > figureWaterline.y) {
        const CoveredLight wader = sampleBilinear(figure, x + shiftX, 2.0f * figureWaterline.y - y + 0.4f * shiftY);
        if (wader.coverage > 0.0f)
            colour = mix(colour, wader.light * (1.0f / wader.coverage), 0.5f * wader.coverage);
    }

    // Surf breaks along the reef far out.
    const float reefRow = horizonY + distanceScale / reefDistance;
    const float surf = (1.0f - smoothstep(0.0f, 1.3f, std::abs(y - reefRow)))
        * smoothstep(-0.2f, 0.5f, noise.fractal(x * 0.05f, 7.0f, 3));
    return mix(colour, rgb8(246, 250, 252), 0.85f * surf);
}

// Each lagoon pixel averages a 2 × 2 grid of samples: ripples and the reef's
// surf are finer than a pixel near the horizon.
void renderLagoon(Image &picture, const Noise &noise, const Image &reflected, const Layer &figure)
{
    constexpr std::array<Point, 4> offsets{Point{0.25f, 0.25f}, Point{0.75f, 0.25f}, Point{0.25f, 0.75f},
                                           Point{0.75f, 0.75f}};
    const int scale = picture.scale();
    const auto k = static_cast<float>(scale);
    for (int y = static_cast<int>(horizonY) * scale; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Light sum;
            float weight = 0.0f;
            for (const Point offset : offsets) {
                const float sy = (static_cast<float>(y) + offset.y) / k;
                if (sy <= horizonY)
                    continue;
                sum = sum + lagoonColour(noise, reflected, figure, (static_cast<float>(x) + offset.x) / k, sy);
                weight += 1.0f;
            }
            const float lagoonShare = weight / static_cast<float>(offsets.size());
            picture.at(x, y) = mix(picture.at(x, y), sum * (1.0f / std::max(weight, 1.0f)), lagoonShare);
        }
}

// A pale ring of stirred water around the wader's legs, painted once the
// lagoon is done so that it casts no reflection.
void paintWake(Layer &layer)
{
    const Point centre{figureWaterline.x + 0.3f, figureWaterline.y + 0.8f};
    const auto inside = [&](Point p) {
        const float ring = std::hypot((p.x - centre.x) / 9.0f, (p.y - centre.y) / 1.6f);
        return ring > 0.75f && ring < 1.0f;
    };
    paintShape(layer, boxAround(centre, centre, 10.0f), inside, [](Point) { return rgb8(181, 192, 190); });
}

void composite(Image &picture, const Layer &layer)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.at(x, y) = over(layer.at(x, y), picture.at(x, y));
}

// A photograph darkens a little towards its corners.
void vignette(Image &picture)
{
    const auto k = static_cast<float>(picture.scale());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const float dx = (static_cast<float>(x) / k - centreX) / centreX;
            const float dy = (static_cast<float>(y) / k - pictureHeight / 2.0f) / (pictureHeight / 2.0f);
            picture.at(x, y) = picture.at(x, y) * (1.0f - 0.07f * (dx * dx + dy * dy) / 2.0f);
        }
}

void clampColours(Image &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Light &pixel = picture.at(x, y);
            pixel = {clamp01(pixel.r), clamp01(pixel.g), clamp01(pixel.b)};
        }
}

}  // namespace

Image renderScene(std::uint64_t seed, int scale)
{
    Random random(seed);
    const Noise noise(static_cast<std::uint32_t>(random.next()));

    Image picture = renderSky(noise, scale);
    const Layer islet = renderIslet(noise, random, scale);
    Image reflected = picture;
    composite(reflected, islet);

    Layer figure = renderFigure(scale);
    renderLagoon(picture, noise, reflected, figure);
    composite(picture, islet);
    paintWake(figure);
    composite(picture, figure);
    vignette(picture);
    clampColours(picture);
    return picture;
}

}  // namespace island
