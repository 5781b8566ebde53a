#pragma once

#include <array>
#include <optional>
#include <string>

// A game as a front end's window showed it, kept so that a window built
// anew can show it again (Controller::restore): the browser keeps it in its
// tab through a reload. Beside the dice it holds what the board does not.
struct KeptGame
{
    std::array<int, 3> dice{};  // the codes of dice 1 to 3
    bool help = false;          // whether the markers and the counter show
    // What Label1 to Label3 show: the code the game last wrote there, as
    // it writes it; none before it writes one.
    std::array<std::optional<std::string>, 3> labels;
    std::string plan;  // Text1: the plan as calculn last found it
};

// Whether the game could have shown `kept`: every die on an orientation,
// every label written as the game writes a die's code, and a plan of arrow
// numbers, each followed by a comma and after at most one blank, no longer
// than the longest plan the tables give.
bool isRestorable(const KeptGame &kept);
