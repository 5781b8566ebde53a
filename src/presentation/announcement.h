#pragma once

#include "game_window.h"
#include "turns.h"

#include <array>
#include <optional>
#include <string>

// What a screen reader is told when a handler of the game ends, in the same
// words in both editions: the dice shown anew, from left to right, by their
// accessible names; then the counter, when help mode shows it; then the
// victory banner, without the dots that lead it; joined by ". ". Each front
// end hands it the window requests of the controller as it carries them
// out, and speaks what take() returns in its own way.
class Announcement
{
public:
    void dieShown(int die, Orientation code);
    // Returns true for the victory banner, which the replay question
    // follows within the same handler: the desktop says it at once, the
    // page with the question.
    bool captionSet(Label label, const std::string &text);
    void counterShown(bool shown);

    // What changed since the last message, or "" when nothing did; starts
    // the next message afresh.
    std::string take();

private:
    std::array<std::optional<Orientation>, 3> dice_{};
    std::optional<std::string> counter_;
    bool counterShown_ = false;
    std::string banner_;
};
