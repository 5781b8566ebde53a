/*
 * Runs readNumber over two tables, one of texts that must give a number and one of texts that must
 * be refused. The decimal separator is passed with each text, so the result depends on no locale
 * setting.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

// An empty `value` means that the text must be refused.
struct Case
{
    std::string text;
    char separator;
    std::optional<double> value;
};

TEST(PageNumberText, ReadsWhatThePlayerWritesInTheirNumberFormat)
{
    // The fractions used, 0.5 and 1.5, are exact in binary, so comparing with plain equality is
    // sound.
    const std::array cases{
        Case{"0", '.', 0.0},
        Case{"6", '.', 6.0},
        Case{"-10", '.', -10.0},
        Case{"+3", '.', 3.0},
        Case{"  12  ", '.', 12.0},
        Case{"1.5", '.', 1.5},
        Case{"1,5", ',', 1.5},
        Case{".5", '.', 0.5},
        Case{"32767", '.', 32767.0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readNumber(c.text, c.separator), c.value) << '"' << c.text << "\" with " << c.separator;
}

TEST(PageNumberText, RefusesWhatIsNoNumber)
{
    // Covers blank text, misplaced signs, repeated or foreign separators, inner spaces, and the
    // exponent, hexadecimal and special forms that a general parser would take.
    const std::array cases{
        Case{"", '.', std::nullopt},
        Case{"   ", '.', std::nullopt},
        Case{"abc", '.', std::nullopt},
        Case{"1,5", '.', std::nullopt},   // the other locale's separator
        Case{"1.5", ',', std::nullopt},
        Case{"1.2.3", '.', std::nullopt},
        Case{"-", '.', std::nullopt},
        Case{"--1", '.', std::nullopt},
        Case{"1-", '.', std::nullopt},
        Case{"nan", '.', std::nullopt},   // strtod would read these
        Case{"inf", '.', std::nullopt},
        Case{"0x10", '.', std::nullopt},
        Case{"1e3", '.', std::nullopt},
        Case{"1 2", '.', std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readNumber(c.text, c.separator), std::nullopt) << '"' << c.text << "\" with " << c.separator;
}

} // namespace
