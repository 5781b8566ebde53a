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

constexpr float reefDistance = 150.0f;

// The islet sits on the lagoon right of centre; its waterline is the mirror
// line of its reflection.
constexpr float isletWaterY = 197.0f;
constexpr float isletLeft = 300.0f;
constexpr float isletRight = 606.0f;
constexpr float isletDistance = distanceScale / (isletWaterY - horizonY);

// The wading figure: where the water meets its legs, and how tall it stands.
constexpr Point figureWaterline{70.0f, 240.0f};
constexpr float figureHeight = 56.0f;
constexpr float figureWadingDepth = 9.0f;

// The palms, left to right: where the trunk leaves the ground, its height in
// pixels, how far the crown leans sideways (fraction of the height) and how
// much the trunk bows. Those left of x = 520 stay low to leave the title's
// sky clear.
struct PalmShape {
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

Rgb skyGradient(float y)
{
    constexpr Rgb zenith = rgb8(88, 142, 210);
    constexpr Rgb middle = rgb8(148, 188, 228);
    constexpr Rgb haze = rgb8(216, 228, 236);
    const float t = clamp01(y / horizonY);
    if (t < 0.55f)
        return mix(zenith, middle, smoothstep(0.0f, 0.55f, t));
    return mix(middle, haze, smoothstep(0.55f, 1.0f, t));
}

// The clouds lie on a plane high above the sea, so they shrink and flatten
// towards the horizon.
struct CloudPlane {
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

Rgb cloudySky(const ValueNoise &noise, float x, float y)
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
    const float light = clamp01(0.78f - (towardsSun - here) * 2.2f);
    const float cover = smoothstep(-0.05f, 0.45f, here + 0.1f);

    constexpr Rgb cloudShade = rgb8(172, 182, 200);
    constexpr Rgb cloudLight = rgb8(252, 252, 250);
    const Rgb sky = skyGradient(y);
    Rgb colour = mix(sky, mix(cloudShade, cloudLight, light), cover);

    // High thin veils, stretched along the wind.
    const float veil = noise.fractal(plane.u * 0.25f + 40.0f, plane.v * 2.5f, 4, plane.footprint);
    colour = mix(colour, cloudLight, 0.2f * smoothstep(0.35f, 0.9f, veil));
    return colour;
}

Image renderSky(const ValueNoise &noise)
{
    Image sky(pictureWidth, pictureHeight);
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            const float fy = std::min(static_cast<float>(y) + 0.5f, horizonY);
            sky.at(x, y) = cloudySky(noise, static_cast<float>(x) + 0.5f, fy);
        }
    return sky;
}

// ---------------------------------------------------------------- islet

struct IsletProfile {
    float sandTop;
    float bushTop;
};

// How far along the islet x lies, -1 at its left tip, 1 at its right tip.
float alongIslet(float x)
{
    return (x - (isletLeft + isletRight) / 2.0f) / ((isletRight - isletLeft) / 2.0f);
}

IsletProfile isletProfile(const ValueNoise &noise, float x)
{
    const float u = alongIslet(x);
    const float body = std::sqrt(std::max(1.0f - u * u, 0.0f));
    const float sandTop = isletWaterY - 1.0f - 4.0f * body;
    const float bushHeight = 20.0f * std::pow(body, 0.7f) + 4.0f * noise.fractal(x * 0.08f, 3.0f, 3);
    return {sandTop, sandTop - std::max(bushHeight * smoothstep(0.97f, 0.85f, std::abs(u)), 0.0f)};
}

void paintSand(Layer &layer, const ValueNoise &noise)
{
    constexpr Rgb dry = rgb8(236, 226, 196);
    constexpr Rgb wet = rgb8(176, 164, 132);
    const auto inside = [&](Point p) {
        return p.y < isletWaterY && p.y >= isletProfile(noise, p.x).sandTop && std::abs(alongIslet(p.x)) < 1.0f;
    };
    const auto colourAt = [&](Point p) {
        const float sandTop = isletProfile(noise, p.x).sandTop;
        const float wetness = smoothstep(isletWaterY - 1.8f, isletWaterY, p.y);
        const float shadow = 0.22f * (1.0f - smoothstep(sandTop, sandTop + 2.0f, p.y));
        return mix(dry, wet, wetness) * (1.0f - shadow + 0.04f * noise(p.x * 0.7f, p.y * 0.7f));
    };
    paintShape(layer, Box{static_cast<int>(isletLeft), static_cast<int>(isletWaterY) - 8,
                          static_cast<int>(isletRight) + 1, static_cast<int>(isletWaterY) + 1},
               inside, colourAt);
}

// The undergrowth: a dark mass of bushes behind the beach, its top edge
// broken into small leafy clumps lit from above.
void paintBushes(Layer &layer, const ValueNoise &noise, Random &random)
{
    constexpr Rgb shade = rgb8(18, 40, 22);
    constexpr Rgb lit = rgb8(92, 126, 56);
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
    paintShape(layer, Box{static_cast<int>(isletLeft), static_cast<int>(isletWaterY) - 40,
                          static_cast<int>(isletRight) + 1, static_cast<int>(isletWaterY)},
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
        paintShape(layer, boxAround(centre, centre, radius),
                   [&](Point p) { return length(p - centre) <= radius; }, colourAt);
    }
}

// ---------------------------------------------------------------- palms

struct Vector3 {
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

    const float light = clamp01(0.35f + 0.4f * direction.y + 0.25f * direction.z +
                                random.uniform(-0.1f, 0.15f));
    const Rgb leaf = withered ? mix(rgb8(96, 78, 44), rgb8(172, 146, 86), light)
                              : mix(rgb8(24, 50, 26), rgb8(120, 150, 64), light);
    const Rgb underside = leaf * 0.7f;

    const float step = 1.5f / frondLength;
    Point previous = crown;
    for (float t = step; t <= 1.0f; t += step) {
        const Point spine = frondPoint(crown, direction, frondLength, sag, t);
        const float spineRadius = 0.5f * (1.0f - 0.5f * t);
        paintStroke(layer, previous, spine, spineRadius, spineRadius, leaf * 0.85f);
        previous = spine;
        if (t < 0.08f)
            continue;
        const float leafletLength = frondLength * 0.17f * std::pow(std::sin(pi * std::min(t, 0.95f)), 0.5f);
        const Point along = normalised(spine - frondPoint(crown, direction, frondLength, sag, t - step));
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
    const Point bend{palm.baseX + (palm.lean * 0.3f + palm.bow) * palm.height,
                     palm.baseY - 0.55f * palm.height};
    const float s = 1.0f - t;
    return base * (s * s) + bend * (2.0f * s * t) + top * (t * t);
}

void paintTrunk(Layer &layer, const PalmShape &palm)
{
    constexpr Rgb bark = rgb8(78, 68, 56);
    constexpr Rgb barkLit = rgb8(150, 136, 112);
    constexpr int segments = 40;
    const float scale = palm.height / 90.0f;
    for (int segment = 0; segment < segments; ++segment) {
        const float t0 = static_cast<float>(segment) / segments;
        const float t1 = static_cast<float>(segment + 1) / segments;
        const float radius0 = scale * (1.5f - 0.6f * t0 + 0.9f * std::pow(1.0f - t0, 12.0f));
        const float radius1 = scale * (1.5f - 0.6f * t1);
        // Leaf scars ring the trunk: every other band is a little darker.
        const float ring = (segment % 2 == 0) ? 1.0f : 0.85f;
        paintStroke(layer, trunkPoint(palm, t0), trunkPoint(palm, t1), radius0, radius1, bark * ring);
        const Point litSide{-0.45f * radius0, 0.0f};
        paintStroke(layer, trunkPoint(palm, t0) + litSide, trunkPoint(palm, t1) + litSide,
                    radius0 * 0.45f, radius1 * 0.45f, barkLit * ring);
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
        azimuths.push_back(offset + 2.0f * pi * (static_cast<float>(frond) + random.uniform(-0.3f, 0.3f)) /
                                        static_cast<float>(frondCount));
    // Fronds on the far side of the crown first, so the near ones cover them.
    std::sort(azimuths.begin(), azimuths.end(),
              [](float a, float b) { return std::sin(a) < std::sin(b); });

    const float scale = palm.height / 90.0f;
    const auto half = azimuths.begin() + frondCount / 2;
    for (auto it = azimuths.begin(); it != half; ++it)
        paintFrond(layer, random, crown, *it, palm.height);
    for (int nut = 0; nut < 4; ++nut)
        paintDisc(layer, crown + Point{random.uniform(-2.0f, 2.0f), random.uniform(0.5f, 2.5f)} * scale,
                  1.2f * scale, rgb8(82, 70, 34));
    for (auto it = half; it != azimuths.end(); ++it)
        paintFrond(layer, random, crown, *it, palm.height);
}

Layer renderIslet(const ValueNoise &noise, Random &random)
{
    Layer islet(pictureWidth, pictureHeight);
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

// The wader, built from a few rounded limbs; the part under water is cut off.
bool insideFigure(Point p)
{
    const Point feet{figureWaterline.x, figureWaterline.y + figureWadingDepth};
    const auto at = [&](float dx, float up) { return Point{feet.x + dx, feet.y - up}; };
    const auto limb = [&](Point a, Point b, float radiusA, float radiusB) {
        const Point ab = b - a;
        const float t = std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) /
                                       std::max(ab.x * ab.x + ab.y * ab.y, 1e-6f),
                                   0.0f, 1.0f);
        return length(p - (a + ab * t)) <= radiusA + (radiusB - radiusA) * t;
    };
    if (p.y > figureWaterline.y)
        return false;
    const float h = figureHeight;
    return length(p - at(0.3f, h - 3.4f)) <= 3.3f ||                              // head
           limb(at(0.2f, h - 6.5f), at(0.0f, h - 9.0f), 1.4f, 1.5f) ||              // neck
           limb(at(-4.3f, h - 11.0f), at(4.3f, h - 11.0f), 1.9f, 1.9f) ||           // shoulders
           limb(at(0.0f, h - 12.0f), at(0.0f, h - 26.0f), 4.1f, 3.4f) ||            // chest
           limb(at(-2.0f, h - 28.0f), at(2.0f, h - 28.0f), 3.5f, 3.5f) ||           // hips
           limb(at(-5.2f, h - 11.5f), at(-6.2f, h - 24.0f), 1.4f, 1.1f) ||          // left arm
           limb(at(-6.2f, h - 24.0f), at(-5.6f, h - 30.0f), 1.1f, 1.0f) ||
           limb(at(5.2f, h - 11.5f), at(6.0f, h - 24.0f), 1.4f, 1.1f) ||            // right arm
           limb(at(6.0f, h - 24.0f), at(5.8f, h - 30.0f), 1.1f, 1.0f) ||
           limb(at(-1.9f, h - 30.0f), at(-2.1f, 0.0f), 2.1f, 1.3f) ||               // legs
           limb(at(1.9f, h - 30.0f), at(2.3f, 0.0f), 2.1f, 1.3f);
}

Layer renderFigure()
{
    Layer figure(pictureWidth, pictureHeight);
    constexpr Rgb skin = rgb8(62, 42, 34);
    constexpr Rgb skinLit = rgb8(128, 92, 70);
    constexpr Rgb shorts = rgb8(30, 44, 70);
    const float hipLine = figureWaterline.y + figureWadingDepth - 24.0f;
    const float shortsLine = figureWaterline.y + figureWadingDepth - 33.0f;
    const auto colourAt = [&](Point p) {
        // Light comes from the upper left: the left edge of each limb is lit.
        const bool litEdge = !insideFigure(p + Point{-1.2f, 0.0f});
        const Rgb body = (p.y > shortsLine && p.y < hipLine) ? shorts : skin;
        return litEdge ? mix(body, skinLit, 0.6f) : body;
    };
    const Box box{static_cast<int>(figureWaterline.x) - 12,
                  static_cast<int>(figureWaterline.y - figureHeight), static_cast<int>(figureWaterline.x) + 12,
                  static_cast<int>(figureWaterline.y) + 1};
    paintShape(figure, box, insideFigure, colourAt);
    return figure;
}

// ---------------------------------------------------------------- lagoon

struct LagoonPoint {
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

float waterDepth(const ValueNoise &noise, const LagoonPoint &point)
{
    const float lagoon = 0.22f + 2.8f * smoothstep(3.0f, 70.0f, point.distance);
    const float patches = 0.8f * noise.fractal(point.across * 0.06f + 3.0f, point.distance * 0.09f, 4,
                                               point.footprint * 0.09f);
    float depth = lagoon + patches * smoothstep(3.0f, 14.0f, point.distance);

    // The islet stands on a sandy shelf that shows as a pale halo.
    const float isletAcross = ((isletLeft + isletRight) / 2.0f - centreX) * isletDistance / focalLength;
    const float isletHalfWidth = (isletRight - isletLeft) / 2.0f * isletDistance / focalLength;
    const float shelf = std::hypot((point.across - isletAcross) / (isletHalfWidth * 1.15f),
                                   (point.distance - isletDistance) / 9.0f);
    depth *= 1.0f - 0.85f * smoothstep(1.4f, 0.95f, shelf);

    const float openSea = smoothstep(reefDistance - 8.0f, reefDistance + 8.0f, point.distance);
    return std::max(0.05f, depth) + 40.0f * openSea;
}

Rgb lagoonFloor(const ValueNoise &noise, const LagoonPoint &point)
{
    constexpr Rgb sand = rgb8(236, 228, 200);
    constexpr Rgb weed = rgb8(112, 124, 96);
    const float weedCover = smoothstep(0.35f, 0.6f, noise.fractal(point.across * 0.25f - 9.0f,
                                                                    point.distance * 0.3f, 4,
                                                                    point.footprint * 0.3f));
    // Sunlight focused by the ripples draws a bright net on the sand.
    const float netScale = 5.0f;
    const float net = std::pow(1.0f - std::abs(noise(point.across * netScale, point.distance * netScale)), 12.0f);
    const float netDetail = 1.0f - smoothstep(0.1f, 0.3f, point.footprint * netScale);
    return mix(sand, weed, weedCover * 0.5f) * (1.0f + 0.12f * net * netDetail);
}

// Light that comes up through the water: the floor seen through a depth of
// water that drinks red first, then green.
Rgb underwaterColour(const ValueNoise &noise, const LagoonPoint &point)
{
    constexpr Rgb absorption{0.42f, 0.085f, 0.05f};
    constexpr Rgb lagoonWater = rgb8(18, 124, 160);
    constexpr Rgb oceanWater = rgb8(22, 66, 132);
    const float depth = waterDepth(noise, point);
    const float path = 2.4f * depth;
    const Rgb through{std::exp(-absorption.r * path), std::exp(-absorption.g * path),
                      std::exp(-absorption.b * path)};
    const float openSea = smoothstep(reefDistance - 8.0f, reefDistance + 8.0f, point.distance);
    const Rgb water = mix(lagoonWater, oceanWater, openSea);
    return lagoonFloor(noise, point) * through + water * (Rgb{1, 1, 1} - through);
}

// The ripples tilt the surface: returns the tilt towards and across the view
// in radians.
Point surfaceTilt(const ValueNoise &noise, const LagoonPoint &point)
{
    const auto height = [&](float across, float distance) {
        return noise.fractal(across * 0.5f, distance * 1.4f + 100.0f, 5, point.footprint * 1.4f);
    };
    constexpr float delta = 0.15f;
    const float towards = height(point.across, point.distance + delta) - height(point.across, point.distance - delta);
    const float sideways = height(point.across + delta, point.distance) - height(point.across - delta, point.distance);
    constexpr float steepness = 0.024f;
    return {sideways * steepness, towards * steepness};
}

Rgb lagoonColour(const ValueNoise &noise, const Image &reflected, const Layer &figure, float x, float y)
{
    const LagoonPoint point = lagoonPointAt(x, y);
    const Point tilt = surfaceTilt(noise, point);

    // A tilted facet throws the reflected ray off by twice its tilt.
    const float shiftX = 2.0f * tilt.x * focalLength * 0.4f;
    const float shiftY = 2.0f * tilt.y * focalLength;
    const Rgb mirrored = sampleBilinear(reflected, x + shiftX, 2.0f * isletWaterY - y + shiftY);

    // Schlick's approximation of the Fresnel reflectance, softened because
    // the lagoon shows more of its colour than a calm mirror would.
    const float grazing = std::max(std::atan(cameraHeight / point.distance) + tilt.y, 0.0f);
    const float reflectance = 0.02f + 0.98f * std::pow(1.0f - std::sin(grazing), 5.0f);
    Rgb colour = mix(underwaterColour(noise, point), mirrored, 0.5f * reflectance);

    // The wader is close and dark: its reflection shows plainly even where
    // the shallows let most of the floor through.
    if (y > figureWaterline.y) {
        const Rgba wader = sampleBilinear(figure, x + shiftX, 2.0f * figureWaterline.y - y + 0.4f * shiftY);
        if (wader.alpha > 0.0f)
            colour = mix(colour, wader.colour * (1.0f / wader.alpha), 0.5f * wader.alpha);
    }

    // Surf breaks along the reef far out.
    const float reefRow = horizonY + distanceScale / reefDistance;
    const float surf = (1.0f - smoothstep(0.0f, 1.3f, std::abs(y - reefRow))) *
                       smoothstep(-0.2f, 0.5f, noise.fractal(x * 0.05f, 7.0f, 3));
    return mix(colour, rgb8(246, 250, 252), 0.85f * surf);
}

// Each lagoon pixel averages a 2 × 2 grid of samples: ripples and the reef's
// surf are finer than a pixel near the horizon.
void renderLagoon(Image &picture, const ValueNoise &noise, const Image &reflected, const Layer &figure)
{
    constexpr std::array<Point, 4> offsets{Point{0.25f, 0.25f}, Point{0.75f, 0.25f}, Point{0.25f, 0.75f},
                                           Point{0.75f, 0.75f}};
    for (int y = static_cast<int>(horizonY); y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            Rgb sum;
            float weight = 0.0f;
            for (const Point offset : offsets) {
                const float sy = static_cast<float>(y) + offset.y;
                if (sy <= horizonY)
                    continue;
                sum = sum + lagoonColour(noise, reflected, figure, static_cast<float>(x) + offset.x, sy);
                weight += 1.0f;
            }
            const float lagoonShare = weight / static_cast<float>(offsets.size());
            picture.at(x, y) = mix(picture.at(x, y), sum * (1.0f / std::max(weight, 1.0f)), lagoonShare);
        }
}

// A pale ring of stirred water around the wader's legs.
void paintWake(Layer &layer)
{
    const Point centre{figureWaterline.x + 0.3f, figureWaterline.y + 0.8f};
    const auto inside = [&](Point p) {
        const float ring = std::hypot((p.x - centre.x) / 9.0f, (p.y - centre.y) / 1.6f);
        return ring > 0.75f && ring < 1.0f;
    };
    paintShape(layer, boxAround(centre, centre, 10.0f), inside,
               [](Point) { return rgb8(226, 240, 238) * 0.8f; });
}

void composite(Image &picture, const Layer &layer)
{
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            picture.at(x, y) = over(layer.at(x, y), picture.at(x, y));
}

// A photograph darkens a little towards its corners.
void vignette(Image &picture)
{
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            const float dx = (static_cast<float>(x) - centreX) / centreX;
            const float dy = (static_cast<float>(y) - pictureHeight / 2.0f) / (pictureHeight / 2.0f);
            picture.at(x, y) = picture.at(x, y) * (1.0f - 0.07f * (dx * dx + dy * dy) / 2.0f);
        }
}

void clampColours(Image &picture)
{
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            Rgb &pixel = picture.at(x, y);
            pixel = {clamp01(pixel.r), clamp01(pixel.g), clamp01(pixel.b)};
        }
}

}  // namespace

Image renderScene(std::uint64_t seed)
{
    Random random(seed);
    const ValueNoise noise(static_cast<std::uint32_t>(random.next()));

    Image picture = renderSky(noise);
    const Layer islet = renderIslet(noise, random);
    Image reflected = picture;
    composite(reflected, islet);

    Layer figure = renderFigure();
    renderLagoon(picture, noise, reflected, figure);
    composite(picture, islet);
    paintWake(figure);
    composite(picture, figure);
    vignette(picture);
    clampColours(picture);
    return picture;
}

}  // namespace island
