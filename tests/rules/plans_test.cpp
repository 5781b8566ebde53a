/*
 * Checks the button plans from planSegment against a simulated board of three dice. A plan goes
 * through buttons to become numbers, and pressed looks up the coupling of each number and turns
 * the dice it names, so a plan is judged by where the dice end up. wholePlan joins the segments
 * for dice 1, 2 and 3, and forEveryBoard runs a check over 24 x 24 x 24 = 13,824 starting boards.
 */
#include "coupling.h"
#include "plans.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Dice = std::array<Orientation, 3>;

// Every entry must end in a comma, the last one too, because the loop moves on by comma + 1. The
// text " 12,5," gives 12 and 5, and an empty plan gives no buttons.
std::vector<int> buttons(std::string_view plan)
{
    std::vector<int> result;
    while (!plan.empty()) {
        const auto comma = plan.find(',');
        std::string_view entry = plan.substr(0, comma);
        if (entry.starts_with(' '))
            entry.remove_prefix(1);
        result.push_back(std::stoi(std::string(entry)));
        plan.remove_prefix(comma + 1);
    }
    return result;
}

Dice pressed(Dice dice, std::string_view plan)
{
    for (int button : buttons(plan)) {
        // One press applies the same turn to each die in the row. Dice are numbered from 1, and 0
        // marks a slot without a die.
        const Coupling &row = coupling(button);
        for (int die : row.dice)
            if (die != 0)
                turn(row.turn, dice[static_cast<std::size_t>(die - 1)]);
    }
    return dice;
}

// The segments are chosen from the starting board, which works only because a segment leaves the
// other two dice as they were. Dice 10, 6, 10 give " 12,5,", then nothing, then " 4,5,".
std::string wholePlan(const Dice &dice)
{
    std::string plan;
    for (int die = 1; die <= 3; ++die)
        plan += planSegment(die, dice[static_cast<std::size_t>(die - 1)]);
    return plan;
}

// Where each segment leaves its own die, from each code, for dice 1, 2, 3.
constexpr std::array<std::array<Orientation, 3>, orientationCount> segmentEnds{{
    {18, 6, 18},  {6, 6, 6},    {18, 18, 18}, {18, 18, 18}, {6, 6, 6},    {6, 6, 6},    {12, 24, 12}, {12, 12, 12},
    {24, 24, 24}, {24, 24, 24}, {12, 12, 12}, {12, 12, 12}, {6, 18, 6},   {18, 18, 18}, {6, 6, 6},    {6, 6, 6},
    {18, 18, 18}, {18, 18, 18}, {24, 12, 24}, {24, 24, 24}, {12, 12, 12}, {12, 12, 12}, {24, 24, 24}, {24, 24, 24},
}};

template <typename Check>
void forEveryBoard(Check check)
{
    for (Orientation a = 1; a <= orientationCount; ++a)
        for (Orientation b = 1; b <= orientationCount; ++b)
            for (Orientation c = 1; c <= orientationCount; ++c)
                check(Dice{a, b, c});
}

TEST(Plans, EverySegmentSolvesItsDieAndLeavesTheOthers)
{
    // A failed ASSERT returns from the lambda alone, so the later boards are still tried.
    forEveryBoard([](const Dice &dice) {
        for (int die = 1; die <= 3; ++die) {
            const auto own = static_cast<std::size_t>(die - 1);
            const Dice after = pressed(dice, planSegment(die, dice[own]));
            for (std::size_t other = 0; other < 3; ++other) {
                // Die 1 at code 7 must end at 12 (row 6, column 0 of segmentEnds), while dice 2
                // and 3 keep their codes.
                const Orientation expected =
                    other == own ? segmentEnds[static_cast<std::size_t>(dice[own] - 1)][own] : dice[other];
                ASSERT_EQ(after[other], expected)
                    << "die " << die << " segment from " << dice[0] << "," << dice[1] << "," << dice[2];
            }
        }
    });
}

TEST(Plans, TheWholePlanSolvesEveryBoard)
{
    forEveryBoard([](const Dice &dice) {
        const Dice after = pressed(dice, wholePlan(dice));
        for (Orientation code : after)
            ASSERT_TRUE(isSolved(code)) << dice[0] << "," << dice[1] << "," << dice[2];
    });
}

TEST(Plans, SegmentsAreWellFormed)
{
    for (int die = 1; die <= 3; ++die)
        for (Orientation code = 1; code <= orientationCount; ++code) {
            const std::string_view segment = planSegment(die, code);
            EXPECT_EQ(segment.empty(), isSolved(code));
            if (segment.empty())
                continue;
            EXPECT_EQ(segment.back(), ',');
            EXPECT_EQ(segment.starts_with(' '), code == 10 && die != 2) << die << " " << code;
            for (int button : buttons(segment))
                EXPECT_TRUE(button >= 1 && button <= buttonCount);
        }
}

TEST(Plans, KnownBoards)
{
    struct Case
    {
        Dice dice;
        std::string plan;
        Dice solvedAt;
    };
    const std::array cases{
        Case{{6, 12, 18}, "", {6, 12, 18}},
        Case{{1, 1, 1}, "11,11,7,7,4,4,12,12,8,8,3,3,7,7,", {18, 6, 18}},
        Case{{10, 6, 10}, " 12,5, 4,5,", {24, 6, 24}},
        Case{{4, 8, 15}, "7,10,3,11,6,2,7,", {18, 12, 6}},
        Case{{23, 15, 4}, "10,7,3,6,11,2,7,", {24, 6, 18}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(wholePlan(c.dice), c.plan);
        EXPECT_EQ(pressed(c.dice, c.plan), c.solvedAt);
    }
    EXPECT_EQ(wholePlan({1, 1, 1}).size(), 32u);
    EXPECT_EQ(buttons(wholePlan({1, 1, 1})).size(), 14u);
}

// Codes outside 1 to 24 also get an empty segment, so emptiness alone does not show that a die is
// solved.
TEST(Plans, CodesThatNameNoOrientationHaveNoSegment)
{
    for (Orientation code : {Orientation{0}, Orientation{25}, Orientation{-3}})
        for (int die = 1; die <= 3; ++die)
            EXPECT_TRUE(planSegment(die, code).empty());
}

TEST(Plans, NoPlanIsLongerThanFourteenEntries)
{
    // Lengths are in characters: the 14 entries for board 1, 1, 1 take 4 x 3 + 10 x 2 = 32 with
    // their commas.
    std::size_t longest = 0;
    forEveryBoard([&](const Dice &dice) { longest = std::max(longest, wholePlan(dice).size()); });
    EXPECT_EQ(longest, 32u);
    EXPECT_EQ(longestPlanLength(), 32u);
}

}  // namespace
