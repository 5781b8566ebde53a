// A kept game shown again by the controller (restore), and the one check
// of what it takes back: a game it could have shown. Anything else is the
// window's Load, a new deal.
#include "game_fixture.h"
#include "plans.h"

#include <functional>
#include <optional>
#include <string>

namespace {

class KeptGameTest : public GameTest
{
protected:
    // The requests of the window's Load on a deal of 2, 3, 4.
    Requests loadRequests()
    {
        recorder.dealNext(2, 3, 4);
        game.load();
        return recorder.takeRequests();
    }
};

// Help on, two labels written, a plan followed to its last step but one.
KeptGame gameInProgress()
{
    return {{1, 16, 12}, true, {std::nullopt, "16", "11"}, " 12,5,"};
}

TEST_F(KeptGameTest, ShowsTheKeptGameThenCountsAndMarksItsPlan)
{
    struct Case
    {
        const char *what;
        KeptGame kept;
        Requests expected;
        std::string solution;
    };
    const Case cases[]{
        {"help off, no label written yet",
         {{3, 16, 11}, false, {}, "6,"},
         joined({{"application directory", "Label4 := \"\"", "show die 1 code 3", "show die 2 code 16",
                  "show die 3 code 11"},
                 hidingHelp(),
                 {"Label5 := \"1\"", "Text1 := \"6,\"", "select Option1(6)"}}),
         ""},
        {"help on, two labels written, an entry after a blank", gameInProgress(),
         joined({{"application directory", "Label4 := \"\"", "show die 1 code 1", "show die 2 code 16",
                  "show die 3 code 12"},
                 showingHelp(),
                 {"Label2 := \"16\"", "Label3 := \"11\"", "Label5 := \"2\"", "Text1 := \" 12,5,\"",
                  "select Option1(12)"}}),
         "5,"},
        {"a plan used up, every label written",
         {{2, 2, 2}, true, {"5", "5", "5"}, ""},
         joined({{"application directory", "Label4 := \"\"", "show die 1 code 2", "show die 2 code 2",
                  "show die 3 code 2"},
                 showingHelp(),
                 {"Label1 := \"5\"", "Label2 := \"5\"", "Label3 := \"5\"", "Label5 := \"1\"", "Text1 := \"\"",
                  "select Option1(0)"}}),
         ""},
    };
    for (const Case &c : cases) {
        game.restore(c.kept);
        EXPECT_EQ(recorder.takeRequests(), c.expected) << c.what;
        EXPECT_EQ(dice(),
                  (std::array{static_cast<Orientation>(c.kept.dice[0]), static_cast<Orientation>(c.kept.dice[1]),
                              static_cast<Orientation>(c.kept.dice[2])}))
            << c.what;
        EXPECT_EQ(game.board().solution, c.solution) << c.what;
        EXPECT_EQ(game.board().chemin, "/jeux/torvanes") << c.what;
    }
}

// A game kept while the replay question waited asks it again, after the
// banner and the count; Non ends the program, Oui deals a new game with
// help off, as after any win.
TEST_F(KeptGameTest, AWonBoardAsksTheQuestionAgain)
{
    const KeptGame won{{6, 12, 18}, true, {"6", "12", "18"}, ""};
    const Requests shown = joined({
        {"application directory", "Label4 := \"\"", "show die 1 code 6", "show die 2 code 12", "show die 3 code 18"},
        showingHelp(),
        {"Label1 := \"6\"", "Label2 := \"12\"", "Label3 := \"18\"", "Label5 := \"1\"", "Text1 := \"\"",
         "select Option1(0)", "Label5 := \"0\"", victoryRequest, questionRequest},
    });

    const Requests dealt = loadRequests();
    recorder.replies = {true};
    recorder.dealNext(2, 3, 4);
    game.restore(won);
    EXPECT_EQ(recorder.takeRequests(), joined({shown, dealt}));
    EXPECT_FALSE(game.hasEnded());

    recorder.replies = {false};
    game.restore(won);
    EXPECT_EQ(recorder.takeRequests(), joined({shown, {"terminate"}}));
    EXPECT_TRUE(game.hasEnded());
}

// Each way a kept game can be what the game never shows: refused by the
// check, and dealt anew by restore exactly as by the Load.
TEST_F(KeptGameTest, RefusesWhatTheGameCouldNotHaveShownAndDealsAnew)
{
    const std::string longestPlan = "11,11,7,7,4,4,12,12,8,8,3,3,7,7,";
    ASSERT_EQ(longestPlan.size(), longestPlanLength());
    struct Case
    {
        const char *what;
        std::function<void(KeptGame &)> spoil;
    };
    const Case cases[]{
        {"a die on 0", [](KeptGame &kept) { kept.dice[0] = 0; }},
        {"a die on 25", [](KeptGame &kept) { kept.dice[2] = 25; }},
        {"a die on -6", [](KeptGame &kept) { kept.dice[1] = -6; }},
        {"a die on 65537, 1 in 16 bits", [](KeptGame &kept) { kept.dice[1] = 65537; }},
        {"a label as designed, which the game never writes", [](KeptGame &kept) { kept.labels[0] = "Label1"; }},
        {"a label of 99", [](KeptGame &kept) { kept.labels[2] = "99"; }},
        {"a label of 0", [](KeptGame &kept) { kept.labels[2] = "0"; }},
        {"an empty label", [](KeptGame &kept) { kept.labels[1] = ""; }},
        {"a label of 07", [](KeptGame &kept) { kept.labels[1] = "07"; }},
        {"a label with a blank", [](KeptGame &kept) { kept.labels[1] = " 7"; }},
        {"a plan of letters", [](KeptGame &kept) { kept.plan = "abc,"; }},
        {"a plan with arrow 13", [](KeptGame &kept) { kept.plan = "13,"; }},
        {"a plan with arrow 0", [](KeptGame &kept) { kept.plan = "0,1,"; }},
        {"a plan with arrow 01", [](KeptGame &kept) { kept.plan = "01,"; }},
        {"a plan with arrow -1", [](KeptGame &kept) { kept.plan = "-1,"; }},
        {"a plan with arrow 123", [](KeptGame &kept) { kept.plan = "123,"; }},
        {"a plan without its last comma", [](KeptGame &kept) { kept.plan = "4,5"; }},
        {"a plan with an empty entry", [](KeptGame &kept) { kept.plan = "4,,5,"; }},
        {"a plan with two blanks before an entry", [](KeptGame &kept) { kept.plan = "  4,"; }},
        {"a plan with a blank before a comma", [](KeptGame &kept) { kept.plan = "4 ,"; }},
        {"a plan of blanks", [](KeptGame &kept) { kept.plan = " "; }},
        {"a plan longer than any", [longestPlan](KeptGame &kept) { kept.plan = " " + longestPlan; }},
        {"a plan of 40 steps",
         [](KeptGame &kept) {
             kept.plan.clear();
             for (int step = 0; step < 40; ++step)
                 kept.plan += "1,";
         }},
    };
    const Requests dealt = loadRequests();
    for (const Case &c : cases) {
        KeptGame kept = gameInProgress();
        c.spoil(kept);
        EXPECT_FALSE(isRestorable(kept)) << c.what;
        recorder.dealNext(2, 3, 4);
        game.restore(kept);
        EXPECT_EQ(recorder.takeRequests(), dealt) << c.what;
    }
    KeptGame longest = gameInProgress();
    longest.plan = longestPlan;
    EXPECT_TRUE(isRestorable(longest)) << "the longest plan";
}

// Every game that the controller shows can be kept and taken back: each
// deal's plan and what is left of it after each step, with every label
// written or none.
TEST(KeptGames, EveryPlanOfEveryDealIsTakenBack)
{
    for (int a = 1; a <= orientationCount; ++a)
        for (int b = 1; b <= orientationCount; ++b)
            for (int c = 1; c <= orientationCount; ++c) {
                std::string plan;
                for (int die = 1; die <= 3; ++die)
                    plan += planSegment(die, static_cast<Orientation>(die == 1 ? a : die == 2 ? b : c));
                KeptGame kept{{a, b, c}, true, {std::to_string(a), std::nullopt, std::to_string(c)}, plan};
                for (;;) {
                    ASSERT_TRUE(isRestorable(kept)) << a << "," << b << "," << c << " \"" << kept.plan << "\"";
                    const std::size_t comma = kept.plan.find(',');
                    if (comma == std::string::npos)
                        break;
                    kept.plan.erase(0, comma + 1);
                }
            }
}

}  // namespace
