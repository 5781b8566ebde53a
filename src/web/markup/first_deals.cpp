/*
 * Runs the game's own deal once per orientation and writes the outcome as JSON. For each draw,
 * firstDealsJson passes a new DealRecorder to a Controller as both its window and its platform,
 * calls load(), then reads back the codes the recorder kept. A recorder serves one draw, because
 * it holds on to the first code it sees for each die. Any deal that breaks the table's rules
 * throws, so no partial table is returned.
 */
#include "first_deals.h"

#include "accessible_names.h"
#include "controller.h"
#include "file_names.h"

#include <array>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace {

// A window and platform that deal every die from one draw and keep what
// the deal shows. The load ends at the first question, so that a deal
// already won never deals again.
class DealRecorder : public GameWindow, public GamePlatform
{
public:
    explicit DealRecorder(double draw)
        : draw_(draw)
    {
    }

    // Indexed by die - 1. Zero, which names no orientation, means that the die has not been shown
    // yet.
    std::array<Orientation, 3> shown{};

    void showDie(int die, Orientation code) override
    {
        if (shown[static_cast<std::size_t>(die - 1)] == 0)
            shown[static_cast<std::size_t>(die - 1)] = code;
    }
    void setCaption(Label, const std::string &) override {}
    void setMarkerVisible(int, bool) override {}
    void setCounterVisible(bool) override {}
    void selectMarker(int) override {}
    void setPlanCopy(const std::string &) override {}
    std::string diagnosticOffset() override { return {}; }
    bool askYesNo(const std::string &, const std::string &) override { return false; }
    void terminate() override {}
    std::string applicationDirectory() override { return "."; }
    double drawRandom() override { return draw_; }
    std::optional<double> toNumber(const std::string &) override { return std::nullopt; }

private:
    double draw_;
};

std::string jsonString(const std::string &text)
{
    // Bytes other than the quote and the backslash pass through unchanged, so UTF-8 accents stay
    // as they are; the text must hold no control characters, which JSON forbids inside a string.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// A double that reads back as the same double.
std::string exactNumber(double value)
{
    // Seventeen significant digits are enough to tell any two doubles apart; the longest such text
    // has 24 characters, so it fits with its final zero.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.17g", value);
    return text.data();
}

}  // namespace

std::string firstDealsJson()
{
    std::string json = "[";
    std::set<Orientation> dealt;
    // The middle of each of the orientationCount equal parts of [0, 1).
    for (int part = 0; part < orientationCount; ++part) {
        // Part 0 gives 0.5 / 24, about 0.0208, and part 23 gives 23.5 / 24, about 0.979: half a
        // part from either boundary, so rounding cannot tip a draw into its neighbour.
        const double draw = (part + 0.5) / orientationCount;
        DealRecorder recorder(draw);
        Controller(recorder, recorder).load();
        json += std::string(part ? ",\n" : "\n") + "{\"draw\":" + exactNumber(draw)
            + ",\"code\":" + std::to_string(recorder.shown[0]) + ",\"dice\":[";
        for (int die = 1; die <= 3; ++die) {
            const Orientation code = recorder.shown[static_cast<std::size_t>(die - 1)];
            if (die == 1)
                dealt.insert(code);
            else if (code != recorder.shown[0])
                throw std::logic_error("the dice deal differently from one draw");
            json += std::string(die > 1 ? "," : "") + "["
                + jsonString(diePictureName(code, Density::Single, pageDiePictureExtension)) + ","
                + jsonString(diePictureName(code, Density::Double, pageDiePictureExtension)) + ","
                + jsonString(dieAccessibleName(die, code)) + "]";
        }
        json += "]}";
    }
    // The set is sorted, so checking its smallest and largest codes bounds them all: 24 distinct
    // codes within 1 to 24 are every orientation once. A die 1 that was never shown leaves a 0 and
    // fails here.
    if (dealt.size() != orientationCount || !isOrientation(*dealt.begin()) || !isOrientation(*dealt.rbegin()))
        throw std::logic_error("the draws do not deal every orientation once");
    return json + "\n]";
}
