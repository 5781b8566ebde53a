#pragma once

#include <array>
#include <cstdint>

// A die's orientation code: 1 to 24 name an orientation; any other value
// names none and passes through every turn unchanged.
using Orientation = std::int16_t;

constexpr int orientationCount = 24;

enum class Turn { Up, Right, Left, Down };

using TurnTable = std::array<Orientation, orientationCount>;

// Entry c - 1 of each table is the code that the turn gives from code c.
constexpr TurnTable upTable{5, 1, 11, 23, 6, 2, 10, 4, 7, 24, 16, 22, 14, 18, 8, 20, 13, 17, 21, 3, 12, 19, 15, 9};
constexpr TurnTable downTable{2, 6, 20, 8, 1, 5, 9, 15, 24, 7, 3, 21, 17, 13, 23, 11, 18, 14, 22, 16, 19, 12, 4, 10};
constexpr TurnTable rightTable{3, 9, 18, 1, 21, 15, 11, 7, 17, 5, 12, 8, 16, 10, 13, 6, 22, 4, 20, 24, 14, 2, 19, 23};
constexpr TurnTable leftTable{4, 22, 1, 18, 10, 16, 8, 12, 2, 14, 7, 11, 15, 21, 6, 13, 9, 3, 23, 19, 5, 17, 24, 20};

constexpr const TurnTable &turnTable(Turn turn)
{
    switch (turn) {
    case Turn::Up: return upTable;
    case Turn::Right: return rightTable;
    case Turn::Left: return leftTable;
    case Turn::Down: return downTable;
    }
    return upTable;
}

constexpr bool isOrientation(Orientation code)
{
    return code >= 1 && code <= orientationCount;
}

// Replaces `a` by the code the turn gives, and returns it too.
constexpr Orientation turn(Turn direction, Orientation &a)
{
    if (isOrientation(a))
        a = turnTable(direction)[static_cast<std::size_t>(a - 1)];
    return a;
}

constexpr Orientation tournehaut(Orientation &a)
{
    return turn(Turn::Up, a);
}
constexpr Orientation tournebas(Orientation &a)
{
    return turn(Turn::Down, a);
}
constexpr Orientation tournedroit(Orientation &a)
{
    return turn(Turn::Right, a);
}
constexpr Orientation tournegauche(Orientation &a)
{
    return turn(Turn::Left, a);
}

// A die is solved when its yellow six faces the player, in any of its four
// quarter turns.
constexpr std::array<Orientation, 4> solvedOrientations{6, 12, 18, 24};

constexpr bool isSolved(Orientation code)
{
    for (Orientation solved : solvedOrientations)
        if (code == solved)
            return true;
    return false;
}
