#pragma once

#include "turns.h"

#include <array>

// What one arrow button does: the same turn for each of its dice, in the
// order the pictures are refreshed, the die it stands around first. A 0
// ends a list of two dice.
struct Coupling
{
    Turn turn;
    std::array<int, 3> dice;
};

constexpr int buttonCount = 12;

// Buttons 1-4 belong to the left die, 5-8 to the middle one, 9-12 to the
// right one; each group runs up, right, left, down.
constexpr std::array<Coupling, buttonCount> couplingTable{{
    {Turn::Up, {1, 2, 0}},
    {Turn::Right, {1, 2, 0}},
    {Turn::Left, {1, 2, 0}},
    {Turn::Down, {1, 2, 0}},
    {Turn::Up, {2, 1, 3}},
    {Turn::Right, {2, 1, 3}},
    {Turn::Left, {2, 1, 3}},
    {Turn::Down, {2, 1, 3}},
    {Turn::Up, {3, 2, 0}},
    {Turn::Right, {3, 2, 0}},
    {Turn::Left, {3, 2, 0}},
    {Turn::Down, {3, 2, 0}},
}};

constexpr const Coupling &coupling(int button)
{
    return couplingTable[static_cast<std::size_t>(button - 1)];
}

// The die that arrow `button` stands around.
constexpr int arrowDie(int button)
{
    return coupling(button).dice[0];
}
