/*
 * Checks how the text of the diagnostic box becomes a die code. diagnosticValue adds the offset to
 * the setting, rounds the sum half to even and throws Failure when there is no number or it does
 * not fit 16 bits. diagnose reads Text2, puts the result on all three dice, then counts the plan
 * and looks for a win.
 */
#include "diagnostic.h"
#include "failure.h"
#include "game_fixture.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour)
{
    struct Case
    {
        double value;
        double rounded;
    };
    // 2.5 giving 2 rules out rounding halves away from zero, and 3.5 giving 4 rules out
    // truncation. 2.4999 and 2.5001 are no ties and go to the nearest number.
    for (const Case &c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{2.4999, 2},
                          Case{2.5001, 3}, Case{-0.2, 0}, Case{7, 7}})
        EXPECT_EQ(roundHalfToEven(c.value), c.rounded) << c.value;
}

TEST(DiagnosticValue, ReadsAddsRoundsAndChecksTheRange)
{
    struct Case
    {
        std::optional<double> offset;
        int setting;
        Orientation value;
    };
    // The sum is rounded, not the offset: 1.5 + 1 = 2.5 gives 2, while rounding 1.5 first would
    // give 3. The range applies to the rounded sum: -32769.5 + 1 = -32768.5 becomes -32768, which
    // just fits.
    for (const Case &c : {Case{0, 1, 1}, Case{6, 6, 12}, Case{1.5, 1, 2}, Case{1.5, 2, 4}, Case{32766, 1, 32767},
                          Case{-32769, 1, -32768}, Case{-32769.5, 1, -32768}})
        EXPECT_EQ(diagnosticValue("texte", c.offset, c.setting), c.value);
}

TEST(DiagnosticValue, RefusesWhatIsNoSixteenBitNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The setting of 1 counts in the range: 32767 is refused because the sum is 32768, and -32770
    // because it is -32769.
    for (std::optional<double> offset :
         {std::optional<double>{}, std::optional{nan}, std::optional{inf}, std::optional{-inf}, std::optional{32767.0},
          std::optional{-32770.0}, std::optional{1e300}})
        EXPECT_THROW(diagnosticValue("x", offset, 1), Failure);
}

TEST(DiagnosticValue, MessagesAreFrenchAndQuoteAShortenedText)
{
    try {
        // A missing offset gives the "not a number" message, and the 100,000 digits must be cut
        // for the whole to stay under 200 bytes.
        diagnosticValue(std::string(100000, '9'), std::nullopt, 1);
        FAIL();
    } catch (const Failure &failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("n’est pas un nombre"), std::string::npos);
        EXPECT_LT(message.size(), 200u);
    }
    try {
        // This offset is a number but too large, which gives the other message; the quoted text is
        // made of characters of two and three bytes in UTF-8.
        diagnosticValue("é€é€é€é€é€é€é€é€é€é€é€é€é€é€é€é€é€", 1e6, 1);
        FAIL();
    } catch (const Failure &failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("16 bits"), std::string::npos);
    }
    // The message travels as a C string: a NUL in the text must not end it.
    try {
        // The explicit length keeps the NUL in the string; built from the literal alone, it would
        // end after the comma.
        diagnosticValue(std::string("1,\0", 3), std::nullopt, 1);
        FAIL();
    } catch (const Failure &failure) {
        EXPECT_STREQ(failure.what(), "Le texte de la case de diagnostic « 1,␀ » n’est pas un nombre.");
    }
}

TEST_F(GameTest, DiagnosticSettingsPutEveryDieOnOneCode)
{
    struct Case
    {
        std::string text2;
        int setting;
        Orientation code;
        std::string counter;
        int marker;
        bool wins;
    };
    // Codes 0 and -4 have no steps, so they count 1 and mark 0 just like the won codes 6 and 12,
    // yet no question may follow.
    const std::array cases{
        Case{"0", 1, 1, "14", 11, false}, Case{"0", 6, 6, "1", 0, true},     Case{"6", 6, 12, "1", 0, true},
        Case{"6", 1, 7, "14", 11, false}, Case{"1.5", 1, 2, "7", 9, false},  Case{"1.5", 2, 4, "7", 7, false},
        Case{"-1", 1, 0, "1", 0, false},  Case{"-10", 6, -4, "1", 0, false},
    };
    for (const Case &c : cases) {
        startOn(3, 6, 12);
        recorder.text2 = c.text2;
        recorder.replies = {false};
        game.diagnose(c.setting);
        const std::string code = std::to_string(c.code);
        const Requests requests = recorder.takeRequests();
        const Requests expectedStart{"read Text2",
                                     "show die 1 code " + code,
                                     "show die 2 code " + code,
                                     "show die 3 code " + code,
                                     "Label1 := \"" + code + "\"",
                                     "Label2 := \"" + code + "\"",
                                     "Label3 := \"" + code + "\"",
                                     "Label5 := \"" + c.counter + "\""};
        ASSERT_GE(requests.size(), expectedStart.size());
        // Only the first eight requests are compared, because the rest depends on whether the code
        // wins.
        EXPECT_EQ(Requests(requests.begin(), requests.begin() + static_cast<long>(expectedStart.size())), expectedStart)
            << c.text2 << " + " << c.setting;
        EXPECT_TRUE(contains(requests, "select Option1(" + std::to_string(c.marker) + ")"));
        EXPECT_EQ(contains(requests, questionRequest), c.wins);
    }
}

TEST_F(GameTest, UnreadableDiagnosticOffsetFailsBeforeAnyDieChanges)
{
    // "1,5" is refused for its comma. 32767 and -32775 are numbers, but with the setting of 1 they
    // give 32768 and -32774, outside 16 bits.
    for (const std::string text : {"", "abc", "1,5", "32767", "-32775", "nan"}) {
        startOn(3, 6, 12);
        recorder.text2 = text;
        EXPECT_THROW(game.diagnose(1), Failure) << text;
        EXPECT_EQ(recorder.takeRequests(), Requests{"read Text2"}) << text;
        EXPECT_EQ(dice(), (std::array<Orientation, 3>{3, 6, 12}));
    }
}

}  // namespace
