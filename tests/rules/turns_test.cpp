/*
 * Pins down how the four turns move the codes 1 to 24, first as single steps and then as a group
 * of permutations. Up and Right are compared with written-out cycles, and Down and Left are fixed
 * as their inverses. afterTurns follows a sequence from every code and rotationGroup collects all
 * composites, which show how sequences act on the solved codes. The last tests cover the four
 * named functions and codes outside the range.
 */
#include "turns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

constexpr std::array allTurns{Turn::Up, Turn::Right, Turn::Left, Turn::Down};

// A permutation of the codes 1..24, entry c - 1 being the image of c.
using Permutation = std::array<Orientation, orientationCount>;

Permutation identity()
{
    Permutation p{};
    for (int c = 1; c <= orientationCount; ++c)
        p[c - 1] = static_cast<Orientation>(c);
    return p;
}

// Turns act in the order listed, and entry c - 1 ends as the place where code c arrives. Up, Left,
// Down takes 1 to 5, then 10, then 7.
Permutation afterTurns(std::initializer_list<Turn> turns)
{
    Permutation p = identity();
    for (Orientation &code : p)
        for (Turn t : turns)
            turn(t, code);
    return p;
}

// The code comes in by value because turn changes its argument, so calls can be nested and c used
// again.
Orientation applied(Turn t, Orientation code)
{
    return turn(t, code);
}

// Every composite of turns, found by closing the identity under the turns.
std::set<Permutation> rotationGroup()
{
    std::set<Permutation> group{identity()};
    std::vector<Permutation> frontier{identity()};
    while (!frontier.empty()) {
        const Permutation p = frontier.back();
        frontier.pop_back();
        for (Turn t : allTurns) {
            Permutation next = p;
            for (Orientation &code : next)
                turn(t, code);
            // Only a permutation not seen before is queued, so each is expanded once and the loop
            // ends when no turn gives a new one.
            if (group.insert(next).second)
                frontier.push_back(next);
        }
    }
    return group;
}

// Repeats every six codes: 1, 7, 13 and 19 give 1, and the solved codes 6, 12, 18 and 24 give 6.
int faceIndex(Orientation code)
{
    return (code - 1) % 6 + 1;
}

TEST(TurnTables, EachIsSixCyclesOfFour)
{
    for (Turn t : allTurns) {
        std::set<Orientation> images;
        for (Orientation c = 1; c <= orientationCount; ++c) {
            images.insert(applied(t, c));
            // Away from c after two turns but back after four means a cycle of exactly four; a
            // cycle of one or two would already be back after two.
            Orientation twice = c, four = c;
            turn(t, twice);
            turn(t, twice);
            for (int i = 0; i < 4; ++i)
                turn(t, four);
            EXPECT_NE(twice, c) << "code " << c;
            EXPECT_EQ(four, c) << "code " << c;
        }
        // A set is sorted and drops duplicates, so 24 images running from 1 to 24 mean that no
        // code is hit twice or missed.
        EXPECT_EQ(images.size(), 24u);
        EXPECT_EQ(*images.begin(), 1);
        EXPECT_EQ(*images.rbegin(), 24);
    }
}

TEST(TurnTables, CyclesAreTheKnownOnes)
{
    struct Case
    {
        Turn turn;
        std::array<std::array<Orientation, 4>, 6> cycles;
    };
    const std::array cases{
        Case{Turn::Up,
             {{{1, 5, 6, 2}, {3, 11, 16, 20}, {4, 23, 15, 8}, {7, 10, 24, 9}, {12, 22, 19, 21}, {13, 14, 18, 17}}}},
        Case{Turn::Right,
             {{{1, 3, 18, 4}, {2, 9, 17, 22}, {5, 21, 14, 10}, {6, 15, 13, 16}, {7, 11, 12, 8}, {19, 20, 24, 23}}}},
    };
    for (const Case &c : cases)
        for (const auto &cycle : c.cycles)
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(applied(c.turn, cycle[i]), cycle[(i + 1) % 4]) << "from " << cycle[i];
}

TEST(TurnTables, OppositeTurnsUndoEachOther)
{
    for (Orientation c = 1; c <= orientationCount; ++c) {
        EXPECT_EQ(applied(Turn::Down, applied(Turn::Up, c)), c);
        EXPECT_EQ(applied(Turn::Up, applied(Turn::Down, c)), c);
        EXPECT_EQ(applied(Turn::Left, applied(Turn::Right, c)), c);
        EXPECT_EQ(applied(Turn::Right, applied(Turn::Left, c)), c);
    }
}

TEST(TurnTables, TurnsGenerateExactlyTheTwentyFourRotations)
{
    const std::set<Permutation> group = rotationGroup();
    ASSERT_EQ(group.size(), 24u);
    // Exactly one rotation leads from a given code to a given target, so the image of a single
    // code identifies the whole rotation.
    for (Orientation from = 1; from <= orientationCount; ++from)
        for (Orientation to = 1; to <= orientationCount; ++to)
            EXPECT_EQ(
                std::count_if(group.begin(), group.end(), [&](const Permutation &p) { return p[from - 1] == to; }), 1)
                << from << " to " << to;
}

TEST(TurnTables, DistanceToSolved)
{
    for (Orientation c = 1; c <= orientationCount; ++c) {
        const bool oneTurn =
            std::any_of(allTurns.begin(), allTurns.end(), [&](Turn t) { return isSolved(applied(t, c)); });
        // A single turn takes a solved code out of the solved set, as 6 goes to 2, 5, 15 or 16, so
        // the else branch below would fail for it.
        if (isSolved(c))
            continue;
        // These codes lie opposite a solved one, so the same turn made twice gets there whichever
        // it is: Up takes 1 to 5 and 6, Right takes it to 3 and 18.
        if (faceIndex(c) == 1) {
            EXPECT_FALSE(oneTurn) << c;
            for (Turn t : allTurns)
                EXPECT_TRUE(isSolved(applied(t, applied(t, c)))) << c;
        } else {
            EXPECT_TRUE(oneTurn) << c;
        }
    }
}

TEST(TurnTables, NeighboursOfTheSolvedOrientations)
{
    struct Case
    {
        Turn away;
        Turn back;
        // Entry i belongs to entry i of solvedOrientations, so the order matters: Down takes 6 to
        // 5 and Up brings it back.
        std::array<Orientation, 4> neighbours;
    };
    const std::array cases{
        Case{Turn::Down, Turn::Up, {5, 21, 14, 10}},
        Case{Turn::Up, Turn::Down, {2, 22, 17, 9}},
        Case{Turn::Right, Turn::Left, {15, 8, 4, 23}},
        Case{Turn::Left, Turn::Right, {16, 11, 3, 20}},
    };
    for (const Case &c : cases)
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(applied(c.away, solvedOrientations[i]), c.neighbours[i]);
            EXPECT_EQ(applied(c.back, c.neighbours[i]), solvedOrientations[i]);
        }
}

TEST(TurnTables, QuarterTurnInPlaceAddsSix)
{
    using enum Turn;
    Permutation plusSix{}, minusSix{};
    for (int c = 1; c <= orientationCount; ++c) {
        // Both sums wrap within 1 to 24 without going negative: plus six takes 19 to 24 % 24 + 1 =
        // 1, and minus six takes 7 to the same code.
        plusSix[c - 1] = static_cast<Orientation>((c + 5) % 24 + 1);
        minusSix[c - 1] = static_cast<Orientation>((c + 17) % 24 + 1);
    }
    for (auto turns : {afterTurns({Up, Left, Down}), afterTurns({Right, Up, Left}), afterTurns({Down, Right, Up}),
                       afterTurns({Left, Down, Right})})
        EXPECT_EQ(turns, plusSix);
    for (auto turns : {afterTurns({Up, Right, Down}), afterTurns({Right, Down, Left}), afterTurns({Down, Left, Up}),
                       afterTurns({Left, Up, Right})})
        EXPECT_EQ(turns, minusSix);
    EXPECT_EQ(afterTurns({Up, Left, Down})[19 - 1], 1);
    EXPECT_EQ(afterTurns({Up, Left, Down})[24 - 1], 6);
    EXPECT_EQ(afterTurns({Up, Left, Down})[3 - 1], 9);
}

TEST(TurnTables, OnlyQuarterTurnsInPlaceKeepTheSolvedSet)
{
    const std::set<Permutation> group = rotationGroup();
    int keeping = 0;
    for (const Permutation &p : group) {
        if (std::all_of(solvedOrientations.begin(), solvedOrientations.end(),
                        [&](Orientation s) { return isSolved(p[s - 1]); })) {
            ++keeping;
            // The image of code 1 gives the shift, which can be 0, 6, 12 or 18, in line with the
            // count of four below.
            const int shift = p[0] - 1;
            ASSERT_EQ(shift % 6, 0);
            for (int c = 1; c <= orientationCount; ++c)
                EXPECT_EQ(p[c - 1], (c - 1 + shift) % 24 + 1);
        }
    }
    EXPECT_EQ(keeping, 4);
    EXPECT_EQ(afterTurns({Turn::Up, Turn::Left, Turn::Down})[6 - 1], 12);
}

// Opposite indices add up to seven: Up twice takes 3 to 11 and 16, so index 3 becomes 4.
TEST(TurnTables, HalfTurnTakesFaceToItsOpposite)
{
    for (Turn t : allTurns)
        for (Orientation c = 1; c <= orientationCount; ++c)
            EXPECT_EQ(faceIndex(applied(t, applied(t, c))), 7 - faceIndex(c)) << c;
}

TEST(Turns, LastRowsAreOrdinaryLookups)
{
    struct Case
    {
        Orientation from;
        std::array<Orientation, 4> upDownRightLeft;
    };
    for (const Case &c : {Case{24, {9, 10, 23, 20}}, Case{23, {15, 4, 19, 24}}, Case{1, {5, 2, 3, 4}}}) {
        Orientation a = c.from, b = c.from, r = c.from, l = c.from;
        EXPECT_EQ(tournehaut(a), c.upDownRightLeft[0]);
        EXPECT_EQ(tournebas(b), c.upDownRightLeft[1]);
        EXPECT_EQ(tournedroit(r), c.upDownRightLeft[2]);
        EXPECT_EQ(tournegauche(l), c.upDownRightLeft[3]);
        EXPECT_EQ((std::array<Orientation, 4>{a, b, r, l}), c.upDownRightLeft) << "the variable takes the new code";
    }
}

TEST(Turns, CodesThatNameNoOrientationPassUnchanged)
{
    // The codes just outside 1 to 24 and the two ends of a 16-bit integer must leave both the
    // result and the variable as they were.
    for (Orientation code :
         {Orientation{0}, Orientation{25}, Orientation{-1}, Orientation{-32768}, Orientation{32767}}) {
        for (auto operation : {tournehaut, tournebas, tournedroit, tournegauche}) {
            Orientation a = code;
            EXPECT_EQ(operation(a), code);
            EXPECT_EQ(a, code);
        }
    }
}

TEST(Turns, SolvedOrientations)
{
    // The range holds multiples of six outside 1 to 24, such as -6, 0 and 30, which must not count
    // as solved.
    for (Orientation code = -30; code <= 40; ++code)
        EXPECT_EQ(isSolved(code), code == 6 || code == 12 || code == 18 || code == 24) << code;
}

}  // namespace
