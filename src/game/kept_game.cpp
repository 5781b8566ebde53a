/*
 * Decides whether a kept game can be shown again, from the form of its dice, labels and plan, each
 * checked on its own.
 */
#include "kept_game.h"

#include "coupling.h"
#include "plans.h"

#include <string_view>

namespace {

bool isCode(int code)
{
    return code >= 1 && code <= orientationCount;
}

// The game writes a die's code in its label as decimal text.
bool isCodeText(const std::string &text)
{
    for (int code = 1; code <= orientationCount; ++code)
        if (text == std::to_string(code))
            return true;
    return false;
}

// An arrow's number, 1 to buttonCount, with no leading zero.
bool isArrowNumber(std::string_view digits)
{
    // With at most two digits and no leading 0, only the upper bound is left to test at the end.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0')
        return false;
    int number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return false;
        number = number * 10 + (digit - '0');
    }
    return number <= buttonCount;
}

bool isPlan(std::string_view plan)
{
    if (plan.size() > longestPlanLength())
        return false;
    // Each entry is at most one blank, an arrow number and its comma: "3, 12," passes, "3,12"
    // fails for want of the last comma, and an empty plan passes.
    while (!plan.empty()) {
        if (plan.front() == ' ')
            plan.remove_prefix(1);
        const std::size_t comma = plan.find(',');
        if (comma == std::string_view::npos || !isArrowNumber(plan.substr(0, comma)))
            return false;
        plan.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

bool isRestorable(const KeptGame &kept)
{
    for (const int code : kept.dice)
        if (!isCode(code))
            return false;
    // A label need not match its die: a deal changes the dice without rewriting their labels.
    for (const std::optional<std::string> &label : kept.labels)
        if (label && !isCodeText(*label))
            return false;
    return isPlan(kept.plan);
}
