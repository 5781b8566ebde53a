#pragma once

#include "turns.h"

#include <string>

// The state of the running game, one instance for the whole run.
struct Board
{
    Orientation pos1 = 0;
    Orientation pos2 = 0;
    Orientation pos3 = 0;
    std::string solution;  // the steps of the plan that are not marked yet
    std::string chemin;    // the application directory, as the platform reports it

    Orientation &pos(int die) { return die == 1 ? pos1 : die == 2 ? pos2 : pos3; }
};
