// The one number reader of both editions, in the formats the platforms
// report: what reads as which number, and what is no number at all.
#include "number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

const NumberFormat french{.decimalPoint = ",", .groupSeparator = "\u202F", .exponent = "E"};
// Digits count up from zeroDigit, so U+0661 is 1 and U+0665 is 5. The signs carry an invisible
// U+061C, yet the cases below also read a bare minus, ASCII digits and a Latin e.
const NumberFormat arabic{.decimalPoint = "\u066B",
                          .groupSeparator = "\u066C",
                          .minusSign = "\u061C-",
                          .plusSign = "\u061C+",
                          .exponent = "\u0627\u0633",
                          .zeroDigit = U'\u0660'};
// Only the groups beyond the one next to the decimal point hold two digits: 1,00,000 reads as
// 100000, while 1,000,00 is refused.
const NumberFormat indian{.otherGroupSize = 2};
// A language whose exponent is no letter, and whose platform takes only a
// capital E for one.
const NumberFormat swedish{.decimalPoint = ",",
                           .groupSeparator = "\u00A0",
                           .minusSign = "\u2212",
                           .exponent = "\u00D710^",
                           .exponentLetters = "E"};

constexpr double infinity = std::numeric_limits<double>::infinity();

struct Case
{
    const char *language;
    NumberFormat format;
    // A std::string rather than a C string, so that a text can hold a NUL byte in its middle.
    std::string text;
    // Empty where the text must be refused.
    std::optional<double> value;
};

bool sameDouble(double a, double b)
{
    // Comparing bytes tells -0.0 from 0.0, which == would not. NaN gets its own test because two
    // NaNs may differ in their bits.
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

void expectReadings(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        const std::optional<double> value = readNumber(c.text, c.format);
        // Cut to 24 bytes, since some texts run past 400 characters.
        const std::string trace = std::string(c.language) + " \"" + c.text.substr(0, 24) + "\"";
        // A mismatch here leaves the function, so the cases after it don't run. Past this line
        // both sides agree on having a value, which is what makes reading *c.value valid below.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << trace;
        if (value) {
            EXPECT_TRUE(sameDouble(*value, *c.value)) << trace << " reads " << *value;
        }
    }
}

TEST(NumberReader, ReadsWhatThePlayerWritesInTheirFormat)
{
    const NumberFormat plain = plainNumberFormat;
    expectReadings({
        {"plain", plain, "0", 0.0},
        {"plain", plain, "6", 6.0},
        {"plain", plain, "-10", -10.0},
        {"plain", plain, "+3", 3.0},
        {"plain", plain, "  12  ", 12.0},
        {"plain", plain, "\t12\n", 12.0},
        {"plain", plain, "1.5", 1.5},
        {"plain", plain, ".5", 0.5},
        {"plain", plain, "5.", 5.0},
        {"plain", plain, "32767", 32767.0},
        {"plain", plain, "1e3", 1000.0},
        {"plain", plain, "1E+3", 1000.0},
        {"plain", plain, "1,000", 1000.0},
        {"plain", plain, "\u22127", -7.0},
        {"french", french, "1,5", 1.5},
        {"french", french, "1\u202F000,5", 1000.5},
        {"french", french, "1 000", 1000.0},
        {"french", french, "\u00A012\u00A0", 12.0},
        {"french", french, "2e3", 2000.0},
        {"arabic", arabic, "\u0661\u0662", 12.0},
        {"arabic", arabic, "12", 12.0},
        {"arabic", arabic, "\u0661\u066B\u0665", 1.5},
        {"arabic", arabic, "-\u0661", -1.0},
        {"arabic", arabic, "1e2", 100.0},
        {"indian", indian, "1,00,000", 100000.0},
        {"swedish", swedish, "1E3", 1000.0},
        {"swedish", swedish, "\u22121,5", -1.5},
    });
}

// Grouping is strict: in the plain format 1,00 has too short a group, 1000,000 too long a first
// one and ,100 none before the comma. The text with a NUL passes its length, 3, because
// construction from a C string would stop at the NUL, and its literal is split because \02 would
// be a single octal escape. The last two plain texts are malformed UTF-8.
TEST(NumberReader, RefusesWhatIsNoNumber)
{
    const NumberFormat plain = plainNumberFormat;
    expectReadings({
        {"plain", plain, "", std::nullopt},
        {"plain", plain, "   ", std::nullopt},
        {"plain", plain, "abc", std::nullopt},
        {"plain", plain, "1.2.3", std::nullopt},
        {"plain", plain, "-", std::nullopt},
        {"plain", plain, ".", std::nullopt},
        {"plain", plain, "--1", std::nullopt},
        {"plain", plain, "1-", std::nullopt},
        {"plain", plain, "0x10", std::nullopt},
        {"plain", plain, "1 2", std::nullopt},
        {"plain", plain, "1e", std::nullopt},
        {"plain", plain, "e3", std::nullopt},
        {"plain", plain, "1e3.5", std::nullopt},
        {"plain", plain, "1,00", std::nullopt},
        {"plain", plain, "1000,000", std::nullopt},
        {"plain", plain, ",100", std::nullopt},
        {"plain", plain, "1,000.5,0", std::nullopt},
        {"plain", plain, "-nan", std::nullopt},
        {"plain", plain,
         std::string("1\0"
                     "2",
                     3),
         std::nullopt},
        {"plain", plain, "\xFF", std::nullopt},
        {"plain", plain, "1\xC3", std::nullopt},
        {"french", french, "1.5", std::nullopt},
        {"french", french, "1,5,5", std::nullopt},
        {"arabic", arabic, "\u0661\u066C\u0660\u0660", std::nullopt},
        {"indian", indian, "1,000,00", std::nullopt},
        {"swedish", swedish, "1e3", std::nullopt},
    });
}

// A special value counts as read here, in either case and with a sign before inf, whereas -nan is
// among the refused texts above. The check is isfinite because == can't match a NaN.
TEST(NumberReader, ReadsSpecialValuesThatTheGameThenRefuses)
{
    for (const char *text : {"nan", "NaN", "inf", "-INF", "+inf"}) {
        const std::optional<double> value = readNumber(text, plainNumberFormat);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_FALSE(std::isfinite(*value)) << text;
    }
}

// Beyond a double's range a number reads as the C library rounds it.
TEST(NumberReader, ReadsBeyondADoublesRangeAsTheNearestDouble)
{
    // 3e-324 is more than half the smallest denormal, about 4.9e-324, so it rounds up to it, while
    // -1e-400 falls to zero and keeps its sign. The long texts pass the same limits without an
    // exponent: 400 nines exceed the largest double, about 1.8e308.
    const NumberFormat plain = plainNumberFormat;
    expectReadings({
        {"plain", plain, "1e400", infinity},
        {"plain", plain, "-1e400", -infinity},
        {"plain", plain, std::string(400, '9'), infinity},
        {"plain", plain, "1e-400", 0.0},
        {"plain", plain, "-1e-400", -0.0},
        {"plain", plain, "3e-324", std::numeric_limits<double>::denorm_min()},
        {"plain", plain, "1,000e400", infinity},
        {"french", french, "0," + std::string(400, '0') + "1", 0.0},
        {"arabic", arabic, "\u0661" + std::string(400, '0'), infinity},
    });
}

}  // namespace
