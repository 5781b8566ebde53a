#pragma once

#include <optional>
#include <string>
#include <vector>

// Exit status of a command line the program does not understand.
inline constexpr int badCommandLineStatus = 2;
// Exit status when the answer to --help or --version cannot be written.
inline constexpr int writeFailureStatus = 1;

// What the program goes on to do once the command line is read.
enum class Launch {
    game,
    // Only the rules viewer, which the game starts in a process of its own
    // so that the rules outlive it. Not listed in --help.
    rulesViewer,
};

// The private option that starts the rules viewer alone. It takes no value:
// the viewer shows the rules beside the program and nothing else.
inline constexpr char rulesViewerOption[] = "--regles-seules";

struct CommandLineAnswer
{
    // Set when the program goes on to open windows; otherwise it ends at
    // once with `exitStatus` after writing the two texts.
    std::optional<Launch> launch;
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;
};

// Reads the arguments (the program's name first), as bytes, before any
// window or display is needed: answers --help and --version, accepts Qt's
// standard options (-platform, -style, -reverse, ...) and leaves them to Qt,
// and refuses anything else. Pure: it prints nothing and needs no Qt
// application.
CommandLineAnswer readCommandLine(const std::vector<std::string> &arguments);

// Writes the answer's texts to stdout and stderr and returns the status to
// end with; a text that cannot be written (a full disk, a closed stream) is
// reported in French on stderr and ends with writeFailureStatus.
int printAnswer(const CommandLineAnswer &answer);
