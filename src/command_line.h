#pragma once

#include <optional>

// Exit status of a command line the program does not understand.
inline constexpr int badCommandLineStatus = 2;

// Answers --help and --version, and refuses anything else the player typed,
// before any window or display is needed. Returns the exit status when the
// program should end at once, nothing when the game should start.
std::optional<int> answerCommandLine(int argc, char *argv[]);
