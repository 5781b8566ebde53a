#pragma once

#include <stdexcept>

// A failure that the game does not handle: the window reports its French
// message and the program ends.
class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
