#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run loudly when a property of a fuzz target does not hold:
// libFuzzer keeps the input as a crash, the replay of the corpus fails.
inline void holds(bool condition, const char *property)
{
    if (!condition) {
        std::fprintf(stderr, "does not hold: %s\n", property);
        std::abort();
    }
}
