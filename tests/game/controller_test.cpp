/*
 * Checks the controller by the requests it sends to a recorder, which also supplies the dice draws
 * and the player's answers. Tests queue draws and replies first, call a handler, then compare the
 * requests, order included. The board links the handlers: the dice give a plan of arrow numbers,
 * calculn shows it and takes off the entry it marks, and verifie asks the replay question once the
 * dice are won.
 */
#include "game_fixture.h"

#include <array>

namespace {

TEST_F(GameTest, NewGameSequenceRunsInItsOrder)
{
    recorder.dealNext(1, 13, 24);
    game.load();
    const Requests expected = joined({
        {"application directory", "Label4 := \"\"", "reseed", "draw", "draw", "draw", "show die 1 code 1",
         "show die 2 code 13", "show die 3 code 24"},
        hidingHelp(),
        {"Label5 := \"10\"", "Text1 := \"11,11,7,7,4,4,12,12,8,8,\"", "select Option1(11)"},
    });
    EXPECT_EQ(recorder.takeRequests(), expected);
    EXPECT_EQ(game.board().chemin, "/jeux/torvanes");
    // Text1 was written with all ten entries; the first 11 has left solution since, because it is
    // the one now marked.
    EXPECT_EQ(game.board().solution, "11,7,7,4,4,12,12,8,8,");
}

TEST_F(GameTest, DealMapsEachDrawOntoTwentyFourCodes)
{
    struct Case
    {
        double draw;
        Orientation code;
    };
    // A draw d gives code floor(24 d) + 1: 0.5 gives 13, and 1/24 opens code 2 while anything just
    // below stays on 1. The last case lands on 24, 24, 24, which is a win, hence the reply.
    for (const Case &c :
         {Case{0.0, 1}, Case{1.0 / 24 - 1e-12, 1}, Case{1.0 / 24, 2}, Case{0.5, 13}, Case{0.999999999, 24}}) {
        recorder.draws = {c.draw, c.draw, c.draw};
        recorder.replies = {false};  // keep a solved deal on the board
        game.replay();
        EXPECT_EQ(dice(), (std::array{c.code, c.code, c.code})) << c.draw;
    }
}

TEST_F(GameTest, ShortNewGameKeepsDirectoryAndHelpMode)
{
    startOn(2, 2, 2);
    // Changed after the first load. replay neither asks for the directory nor hides the markers,
    // so chemin must keep the old path.
    recorder.directory = "/ailleurs";
    recorder.dealNext(3, 4, 5);
    game.replay();
    const Requests expected{"Label4 := \"\"",
                            "reseed",
                            "draw",
                            "draw",
                            "draw",
                            "show die 1 code 3",
                            "show die 2 code 4",
                            "show die 3 code 5",
                            "Label5 := \"7\"",
                            "Text1 := \"11,6,3,11,6,4,5,\"",
                            "select Option1(11)"};
    EXPECT_EQ(recorder.takeRequests(), expected);
    EXPECT_EQ(game.board().chemin, "/jeux/torvanes");
}

TEST_F(GameTest, CalculnCountsMarksAndTakesOffTheFirstEntry)
{
    struct Case
    {
        std::string plan;
        std::string counter;
        int marker;
        std::string rest;
    };
    // The counter is the number of entries, except that an empty plan still counts 1 and marks 0.
    // A blank before an entry is skipped when it is read: " 12,5, 4,5," counts 4, marks 12 and
    // leaves "5, 4,5," with its inner blank kept.
    const std::array cases{
        Case{"11,6,", "2", 11, "6,"},
        Case{"6,", "1", 6, ""},
        Case{"", "1", 0, ""},
        Case{" 4,5,", "2", 4, "5,"},
        Case{"7,10,4,12,5,3,3,7,7,", "9", 7, "10,4,12,5,3,3,7,7,"},
        Case{" 12,5, 4,5,", "4", 12, "5, 4,5,"},
    };
    for (const Case &c : cases) {
        placeDice(1, 1, 1);
        game.board().solution = c.plan;
        game.calculn();
        const Requests expected{"Label5 := \"" + c.counter + "\"", "Text1 := \"" + c.plan + "\"",
                                "select Option1(" + std::to_string(c.marker) + ")"};
        EXPECT_EQ(recorder.takeRequests(), expected) << c.plan;
        EXPECT_EQ(game.board().solution, c.rest);
    }
}

TEST_F(GameTest, ResultatTrioRebuildsThePlanFromNothing)
{
    // Codes 25 and 0 lie outside 1 to 24 and add no steps, so the plan is what die 2 gives. The
    // old 9s must go, and a second run must replace the plan, not lengthen it.
    placeDice(25, 2, 0);
    game.board().solution = "9,9,9,";
    game.resultat1();
    game.resultat2();
    game.resultat3();
    EXPECT_EQ(game.board().solution, "4,12,5,");
    game.resultat1();
    game.resultat2();
    game.resultat3();
    EXPECT_EQ(game.board().solution, "4,12,5,");
    placeDice(4, 2, 1);
    // aff rebuilds the plan by itself: no resultat call follows the new dice, yet the counter goes
    // to 9.
    game.aff();
    EXPECT_EQ(recorder.takeRequests().front(), "Label5 := \"9\"");
}

TEST_F(GameTest, HelpOnRebuildsThenShowsAndHelpOffOnlyHides)
{
    startOn(3, 6, 12);
    placeDice(1, 16, 12);  // the player wandered off the plan
    game.helpOn();
    const Requests shown = joined({
        {"Label5 := \"7\"", "Text1 := \"11,11,7,7,2,10,7,\"", "select Option1(11)"},
        showingHelp(),
    });
    EXPECT_EQ(recorder.takeRequests(), shown);
    // Switching off does not recount, so no second entry is taken off and the plan stays as helpOn
    // left it.
    game.helpOff();
    EXPECT_EQ(recorder.takeRequests(), hidingHelp());
    EXPECT_EQ(game.board().solution, "11,7,7,2,10,7,");
}

TEST_F(GameTest, VictoryThenNoEndsTheProgramAtOnce)
{
    startOn(3, 6, 12);
    recorder.replies = {false};
    placeDice(6, 12, 18);
    game.helpOn();
    // The plan rebuilt from a won board is empty, so calculn first writes its minimum count of 1;
    // verifie then sets the counter to 0 before the banner and the question.
    const Requests expected{"Label5 := \"1\"", "Text1 := \"\"", "select Option1(0)", "Label5 := \"0\"",
                            victoryRequest,    questionRequest, "terminate"};
    EXPECT_EQ(recorder.takeRequests(), expected) << "help on must not show anything after the end";
}

TEST_F(GameTest, VictoryThenYesStartsANewGameInsideTheSameHandler)
{
    startOn(3, 6, 12);
    recorder.replies = {true};
    recorder.dealNext(2, 2, 2);
    placeDice(6, 12, 18);
    game.helpOn();
    const Requests requests = recorder.takeRequests();
    const auto question = std::find(requests.begin(), requests.end(), questionRequest);
    ASSERT_NE(question, requests.end());
    // A yes goes through the full load, directory and hiding included, not the shorter replay. The
    // assertion above must hold first, as stepping past the end of the requests would be
    // undefined.
    const Requests afterQuestion(question + 1, requests.end());
    const Requests expected = joined({
        {"application directory", "Label4 := \"\"", "reseed", "draw", "draw", "draw", "show die 1 code 2",
         "show die 2 code 2", "show die 3 code 2"},
        hidingHelp(),
        {"Label5 := \"7\"", "Text1 := \"9,8,4,12,5,1,8,\"", "select Option1(9)"},
        showingHelp(),  // help on goes on after the nested new game
    });
    EXPECT_EQ(afterQuestion, expected);
}

TEST_F(GameTest, SolvedDealsNestReplays)
{
    // Each yes uses up the next queued deal: 6, 12, 18 and 24, 24, 24 are wins and 5, 5, 5 is not,
    // so there are two questions and three loads, each asking for the directory once.
    recorder.dealNext(6, 12, 18);
    recorder.dealNext(24, 24, 24);
    recorder.dealNext(5, 5, 5);
    recorder.replies = {true, true};
    game.load();
    const Requests requests = recorder.takeRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), questionRequest), 2);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "application directory"), 3);
    EXPECT_EQ(dice(), (std::array<Orientation, 3>{5, 5, 5}));
}

TEST_F(GameTest, SolvedDealAnsweredNoEndsBeforeAnythingElse)
{
    recorder.dealNext(24, 6, 12);
    recorder.replies = {false};
    game.load();
    const Requests requests = recorder.takeRequests();
    ASSERT_FALSE(requests.empty());
    // A no must cut load short, so terminate comes last, and only once.
    EXPECT_EQ(requests.back(), "terminate");
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "terminate"), 1);
}

TEST_F(GameTest, QuitTerminatesWithoutAsking)
{
    startOn(1, 2, 3);
    game.quit();
    EXPECT_EQ(recorder.takeRequests(), Requests{"terminate"});
}

TEST_F(GameTest, WinWithHelpOffStillSetsTheHiddenCounter)
{
    startOn(6, 12, 17);
    recorder.replies = {false};
    placeDice(6, 12, 18);
    // Called directly, verifie lets Termination out, whereas helpOn returns normally after the
    // same answer. Requests made before the throw stay recorded.
    EXPECT_THROW(game.verifie(), Termination);
    const Requests requests = recorder.takeRequests();
    EXPECT_TRUE(contains(requests, "Label5 := \"0\""));
    EXPECT_TRUE(contains(requests, victoryRequest));
}

TEST_F(GameTest, UnsolvedBoardMakesVerifieDoNothing)
{
    // A win needs all three dice on 6, 12, 18 or 24. The numbers 0, 30 and -6 are multiples of 6
    // too, so a bare remainder test would take those boards for wins.
    for (const auto &board : {std::array<Orientation, 3>{6, 12, 17}, {0, 6, 6}, {6, 6, 30}, {-6, 12, 18}}) {
        placeDice(board[0], board[1], board[2]);
        game.verifie();
        EXPECT_TRUE(recorder.takeRequests().empty());
    }
}

// Pressing the marked arrow again and again wins every one of the 13,824
// deals, at the latest with the plan's last entry.
TEST_F(GameTest, FollowingTheMarkersAlwaysWins)
{
    recorder.replies.clear();
    for (Orientation a = 1; a <= 24; ++a)
        for (Orientation b = 1; b <= 24; ++b)
            for (Orientation c = 1; c <= 24; ++c) {
                placeDice(a, b, c);
                game.aff();
                int presses = 0;
                // A deal already won asks the question in aff and skips the loop. The longest plan
                // has 14 steps, so the bound only stops a deal that does not win, and the
                // assertion after the loop reports it.
                while (!contains(recorder.requests, questionRequest) && presses <= 14) {
                    std::string marked;
                    for (const std::string &request : recorder.requests)
                        if (request.starts_with("select Option1("))
                            marked = request;
                    // The last selection is the current marker. The number starts at character 15,
                    // just after "select Option1(", and stoi stops at the bracket: "select
                    // Option1(11)" gives 11.
                    const int button = std::stoi(marked.substr(15));
                    ASSERT_GE(button, 1) << "a step is marked until the game is won";
                    // Emptied before the press, so that the next marker and the question are
                    // looked for among that press's requests alone.
                    recorder.requests.clear();
                    game.press(button);
                    ++presses;
                }
                ASSERT_TRUE(contains(recorder.requests, questionRequest)) << a << "," << b << "," << c;
                recorder.requests.clear();
                recorder.draws.clear();
            }
}

TEST_F(GameTest, AWinCanComeBeforeThePlanIsUsedUp)
{
    startOn(4, 23, 23);
    // The marked 7 has already been taken off. Pressing it turns all three dice, from 4, 23, 23 to
    // 18, 24, 24, and wins with these six steps unused; the 10 is then marked and taken off before
    // the question, hence the shorter plan at the end.
    EXPECT_EQ(game.board().solution, "10,3,6,11,2,7,");
    recorder.replies = {false};
    game.press(7);
    EXPECT_EQ(dice(), (std::array<Orientation, 3>{18, 24, 24}));
    EXPECT_TRUE(contains(recorder.takeRequests(), questionRequest));
    EXPECT_EQ(game.board().solution, "3,6,11,2,7,");
}

}  // namespace
