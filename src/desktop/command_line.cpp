/*
 * Turns the argument list into a CommandLineAnswer, then writes that answer out. The walk starts
 * after the program's name, lets readOption note each option in a Reading and stops at the first
 * refusal. Only then is the outcome chosen, so a late refusal still beats an earlier --help.
 * Nothing is printed before printAnswer, which may replace the chosen status when a write fails.
 */
#include "command_line.h"

#include "program_info.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace {

struct OptionText
{
    const char *shortName;
    const char *longName;
    const char *description;
};

// Names stand without dashes, as readOption compares them. A new row needs a branch there too:
// whatever is not "help" sets the version flag.
constexpr std::array options{
    OptionText{"h", "help", "affiche cette aide et termine"},
    OptionText{"v", "version", "affiche la version et termine"},
};

// The options every Qt program takes, as Qt 6 reads them: a value in the
// next argument, or also after "=" where Qt allows it.
struct QtOption
{
    std::string_view name;
    bool takesValue;
    bool takesValueAfterEquals;
};

constexpr std::array qtOptions{
    QtOption{"platform", true, false},
    QtOption{"platformpluginpath", true, false},
    QtOption{"platformtheme", true, false},
    QtOption{"plugin", true, false},
    QtOption{"qwindowgeometry", true, false},
    QtOption{"geometry", true, false},
    QtOption{"qwindowicon", true, false},
    QtOption{"icon", true, false},
    QtOption{"qwindowtitle", true, false},
    QtOption{"title", true, false},
    QtOption{"session", true, false},
    QtOption{"display", true, false},
    QtOption{"name", true, false},
    QtOption{"visual", true, false},
    QtOption{"style", true, true},
    QtOption{"stylesheet", true, true},
    QtOption{"qmljsdebugger", true, true},
    QtOption{"reverse", false, false},
    QtOption{"widgetcount", false, false},
    QtOption{"testability", false, false},
    QtOption{"nograb", false, false},
    QtOption{"dograb", false, false},
    QtOption{"sync", false, false},
};

std::string usage()
{
    std::string text = "Utilisation : les-torvanes [option]\n"
                       "Casse-tête de trois dés couplés : amenez le six jaune de chaque dé de face.\n"
                       "Sans option, le jeu s’ouvre dans sa fenêtre.\n"
                       "\n"
                       "Options :\n";
    for (const OptionText &option : options) {
        std::string names = std::string("  -") + option.shortName + ", --" + option.longName;
        // Pads to 17 bytes so that the descriptions line up: "  -h, --help" is 12 long and "  -v,
        // --version" 15. A longer name would be cut.
        names.resize(17, ' ');
        text += names + option.description + '\n';
    }
    text += "\nLes options habituelles des programmes Qt (-platform, -style, -reverse…)\n"
            "sont aussi acceptées.\n";
    return text;
}

std::string quoted(std::string_view text)
{
    return "« " + std::string(text) + " »";
}

CommandLineAnswer refusal(const std::string &reason)
{
    // With no launch set the program ends; the usage follows the reason on standard error, and
    // standard output stays empty.
    return {std::nullopt, badCommandLineStatus, {}, "les torvanes : " + reason + "\n\n" + usage()};
}

// Qt takes "--name" as "-name"; so does the program for its own options.
std::string_view withOneDash(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return argument;
}

const QtOption *findQtOption(std::string_view name)
{
    for (const QtOption &option : qtOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

// What one argument asked for, as the reading goes.
struct Reading
{
    bool help = false;
    bool version = false;
    bool rulesViewer = false;
    std::optional<std::string> refusal;
};

// Reads the option at `index`; returns how many arguments it took.
std::size_t readOption(const std::vector<std::string> &arguments, std::size_t index, Reading &reading)
{
    const std::string &typed = arguments[index];
    // Compared whole, before dashes are stripped: with a single dash or an added "=value" it falls
    // through and is refused as unknown.
    if (typed == rulesViewerOption) {
        reading.rulesViewer = true;
        return 1;
    }
    // The caller has checked for a leading dash and at least two characters, so the cut stays in
    // range. "--style=x" gives "style=x", while "---help" leaves "-help", which matches nothing.
    const std::string_view word = withOneDash(typed).substr(1);
    const std::string_view name = word.substr(0, word.find('='));
    // Without "=" the name is the whole word. A bare "-style=" still counts as having a value, an
    // empty one.
    const bool hasValue = name.size() != word.size();
    for (const OptionText &option : options) {
        if (name != option.shortName && name != option.longName)
            continue;
        if (hasValue)
            reading.refusal = "les options ne prennent pas de valeur";
        else
            (std::string_view(option.longName) == "help" ? reading.help : reading.version) = true;
        return 1;
    }
    const QtOption *qtOption = findQtOption(name);
    // "-style=fusion" passes here and takes one argument; "-platform=xcb" is refused, as that
    // option takes its value only from the next argument.
    if (!qtOption || (hasValue && !qtOption->takesValueAfterEquals)) {
        reading.refusal = "option inconnue " + quoted(typed);
        return 1;
    }
    if (hasValue || !qtOption->takesValue)
        return 1;
    if (index + 1 == arguments.size()) {
        reading.refusal = "l’option " + quoted(typed) + " attend une valeur";
        return 1;
    }
    // The value is skipped unread, so it may look like an option: in "-title --help" the second
    // word is the title and no help is shown.
    return 2;
}

}  // namespace

CommandLineAnswer readCommandLine(const std::vector<std::string> &arguments)
{
    Reading reading;
    // An empty list never enters the loop and starts the game, like a list holding only the
    // program's name.
    for (std::size_t index = 1; index < arguments.size() && !reading.refusal;) {
        const std::string &argument = arguments[index];
        // Ends the options, and is accepted only as the last argument, since the program takes no
        // plain ones.
        if (argument == "--") {
            if (index + 1 < arguments.size())
                reading.refusal = "argument inattendu " + quoted(arguments[index + 1]);
            break;
        }
        // Catches the empty argument and a lone "-" as well as plain words; readOption relies on
        // this check.
        if (argument.size() < 2 || argument[0] != '-') {
            reading.refusal = "argument inattendu " + quoted(argument);
            break;
        }
        index += readOption(arguments, index, reading);
    }
    if (reading.refusal)
        return refusal(*reading.refusal);
    // Qt options leave no mark in the Reading, so they may accompany the rules viewer.
    if (reading.rulesViewer && (reading.help || reading.version))
        return refusal(quoted(rulesViewerOption) + " ne se combine pas avec une autre option du jeu");
    // Help wins when both help and version were asked for.
    if (reading.help)
        return {std::nullopt, 0, usage(), {}};
    if (reading.version)
        return {std::nullopt, 0, std::string("les torvanes ") + programVersion + '\n', {}};
    return {reading.rulesViewer ? Launch::rulesViewer : Launch::game, 0, {}, {}};
}

namespace {

// Why a write failed, in French.
std::string writeFailureReason(int error)
{
    switch (error) {
    case ENOSPC: return "plus de place sur le périphérique";
    case EBADF: return "le flux est fermé";
    case EIO: return "erreur d’entrée-sortie";
    default: return "erreur système " + std::to_string(error);
    }
}

bool writeWhole(std::FILE *stream, const std::string &text)
{
    // Cleared so that a failure is not explained by an error left over from an earlier call.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // A short text may only reach the buffer in fwrite, so a full disk can show up as late as the
    // flush. The flush comes first in the test so that it runs even after a short write.
    return std::fflush(stream) == 0 && written;
}

}  // namespace

int printAnswer(const CommandLineAnswer &answer)
{
    if (!writeWhole(stdout, answer.standardOutput)) {
        // Copied at once, before building the message or the next write can change errno.
        const int error = errno;
        writeWhole(stderr,
                   "les torvanes : impossible d’écrire sur la sortie standard : " + writeFailureReason(error) + '\n');
        return writeFailureStatus;
    }
    // Only a status of 0 is replaced: a refusal still ends with badCommandLineStatus when its text
    // is lost.
    if (!writeWhole(stderr, answer.standardError) && answer.exitStatus == 0)
        return writeFailureStatus;
    return answer.exitStatus;
}
