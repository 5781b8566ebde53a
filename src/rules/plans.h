#pragma once

#include "turns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// A plan is a run of arrow-button numbers, each followed by a comma; two
// segments start with a blank, which is kept as it stands.
using PlanTable = std::array<std::string_view, orientationCount>;

constexpr PlanTable leftDiePlans{
    "11,11,7,7,", "9,8,",  "11,6,", "7,10,", "12,5,", "", "11,11,7,7,", "10,7,", "9,8,",  " 12,5,", "11,6,", "",
    "11,11,7,7,", "12,5,", "10,7,", "11,6,", "9,8,",  "", "11,11,7,7,", "11,6,", "12,5,", "9,8,",   "10,7,", ""};

constexpr PlanTable middleDiePlans{"4,4,12,12,8,8,", "4,12,5,", "2,10,7,", "3,11,6,", "1,8,9,",  "",
                                   "4,4,12,12,8,8,", "3,11,6,", "4,12,5,", "1,8,9,",  "2,10,7,", "",
                                   "4,4,12,12,8,8,", "1,8,9,",  "3,6,11,", "2,10,7,", "4,12,5,", "",
                                   "4,4,12,12,8,8,", "2,10,7,", "1,8,9,",  "4,12,5,", "3,6,11,", ""};

constexpr PlanTable rightDiePlans{"3,3,7,7,", "1,8,",  "3,6,",     "2,7,", "4,5,",     "",     "3,3,7,7,", "2,7,",
                                  "1,8,",     " 4,5,", "3,6,",     "",     "3,3,7,7,", "4,5,", "2,7,",     "3,6,",
                                  "1,8,",     "",      "3,3,7,7,", "3,6,", "4,5,",     "1,8,", "2,7,",     ""};

constexpr std::array<const PlanTable *, 3> planTables{&leftDiePlans, &middleDiePlans, &rightDiePlans};

// The segment that solves die `die` (1 to 3) from `code` while leaving the
// other dice as they were; a code that names no orientation has none.
constexpr std::string_view planSegment(int die, Orientation code)
{
    if (!isOrientation(code))
        return {};
    return (*planTables[static_cast<std::size_t>(die - 1)])[static_cast<std::size_t>(code - 1)];
}

// The length of the longest plan the tables give: each die's longest
// segment, one after another.
constexpr std::size_t longestPlanLength()
{
    std::size_t length = 0;
    for (const PlanTable *table : planTables) {
        std::size_t longest = 0;
        for (const std::string_view segment : *table)
            longest = std::max(longest, segment.size());
        length += longest;
    }
    return length;
}
