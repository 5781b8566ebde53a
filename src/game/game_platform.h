#pragma once

#include <optional>
#include <string>

// What the game asks of the platform it runs on: where the program lives,
// chance, numbers in the player's format, the modal replay question and
// the end of the program. Each front end provides it; tests script it.
class GamePlatform
{
public:
    virtual ~GamePlatform() = default;

    // The directory of the running program.
    virtual std::string applicationDirectory() = 0;
    // Reseeds the generator from the clock before a deal; a generator that
    // needs no seed (the browser's) keeps this default.
    virtual void reseedRandom() {}
    // A draw uniformly distributed in [0, 1).
    virtual double drawRandom() = 0;
    // The text read as a number in the player's number format, if it is one.
    virtual std::optional<double> toNumber(const std::string &text) = 0;
    // A modal question box with Yes (the default) and No, question icon;
    // true unless the answer is No.
    virtual bool askYesNo(const std::string &prompt, const std::string &title) = 0;
    // Closes every window and ends the program.
    virtual void terminate() = 0;
};
