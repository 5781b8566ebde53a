/*
 * Presses the game's buttons and checks both where the dice land and which requests reach the
 * window and platform. Each test sets a starting position, presses, then compares the dice or the
 * recorder's log. Taking the log empties it, so a later comparison sees only what was requested
 * since the previous one.
 */
#include "game_fixture.h"

#include <array>

namespace {

using Dice = std::array<Orientation, 3>;

TEST_F(GameTest, CoupledMovesTurnTheirDice)
{
    struct Case
    {
        Dice from;
        int button;
        Dice to;
    };
    // In these cases buttons 1 to 4 leave die 3 alone, 5, 6 and 8 turn all three dice, and 9 to 12
    // leave die 1 alone: button 9 takes 1, 1, 1 to 1, 5, 5.
    const std::array cases{
        Case{{1, 1, 1}, 1, {5, 5, 1}},        Case{{1, 1, 1}, 2, {3, 3, 1}},        Case{{1, 1, 1}, 3, {4, 4, 1}},
        Case{{1, 1, 1}, 4, {2, 2, 1}},        Case{{1, 1, 1}, 5, {5, 5, 5}},        Case{{1, 1, 1}, 8, {2, 2, 2}},
        Case{{1, 1, 1}, 9, {1, 5, 5}},        Case{{1, 1, 1}, 12, {1, 2, 2}},       Case{{24, 24, 24}, 6, {23, 23, 23}},
        Case{{24, 24, 24}, 10, {24, 23, 23}}, Case{{24, 24, 24}, 11, {24, 20, 20}},
    };
    for (const Case &c : cases) {
        placeDice(c.from[0], c.from[1], c.from[2]);
        game.press(c.button);
        EXPECT_EQ(dice(), c.to) << "Command" << c.button;
    }
}

TEST_F(GameTest, MoveShowsEachDieRightAfterItsTurnThenItsLabels)
{
    startOn(3, 6, 12);
    game.press(11);
    const Requests first{"show die 3 code 11", "show die 2 code 16", "Label3 := \"11\"", "Label2 := \"16\"",
                         "Label5 := \"1\"",    "Text1 := \"6,\"",    "select Option1(6)"};
    EXPECT_EQ(recorder.takeRequests(), first);
    // An empty reply queue answers yes, so the no must be queued before the press that wins at 18,
    // 6, 12.
    recorder.replies = {false};
    game.press(6);
    const Requests second{"show die 2 code 6", "show die 1 code 18", "show die 3 code 12", "Label2 := \"6\"",
                          "Label1 := \"18\"",  "Label3 := \"12\"",   "Label5 := \"1\"",    "Text1 := \"\"",
                          "select Option1(0)", "Label5 := \"0\"",    victoryRequest,       questionRequest,
                          "terminate"};
    EXPECT_EQ(recorder.takeRequests(), second);
}

TEST_F(GameTest, AStrayMoveStillAdvancesThePlan)
{
    startOn(3, 6, 12);
    game.press(3);
    EXPECT_EQ(dice(), (Dice{1, 16, 12}));
    // The same marker as after pressing 11 from this position.
    EXPECT_TRUE(contains(recorder.takeRequests(), "select Option1(6)"));
    game.press(1);
    game.press(1);
    EXPECT_TRUE(contains(recorder.takeRequests(), "Label5 := \"1\"")) << "the counter stays at 1";
}

TEST_F(GameTest, OppositeAndFourfoldPressesGiveEveryDieBack)
{
    constexpr std::array<int, 12> opposite{4, 3, 2, 1, 8, 7, 6, 5, 12, 11, 10, 9};
    // No press or run of one button can solve the three dice at once here.
    for (int button = 1; button <= 12; ++button) {
        // One placement serves both checks: a button and its opposite, such as 1 and 4, restore 1,
        // 2, 1 before the four presses start.
        placeDice(1, 2, 1);
        game.press(button);
        game.press(opposite[static_cast<std::size_t>(button - 1)]);
        EXPECT_EQ(dice(), (Dice{1, 2, 1})) << button;
        for (int i = 0; i < 4; ++i)
            game.press(button);
        EXPECT_EQ(dice(), (Dice{1, 2, 1})) << button;
    }
}

TEST_F(GameTest, DiceThatNameNoOrientationStayPut)
{
    // Orientation codes run from 1 to 24, so these fall on both sides of the range.
    placeDice(0, -3, 25);
    for (int button = 1; button <= 12; ++button)
        game.press(button);
    EXPECT_EQ(dice(), (Dice{0, -3, 25}));
}

}  // namespace
