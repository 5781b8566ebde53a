// The command line parser: arguments separated by NUL bytes, after the
// program's name, through readCommandLine alone. Either the game starts
// and nothing is printed, or --help or --version answers on the standard
// output with status 0, or the French refusal goes to the standard error
// with status 2; never a mix.
#include "command_line.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool startsWith(const std::string &text, const char *start)
{
    return text.rfind(start, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments{"les-torvanes", ""};
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == '\0')
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[at]);
    }
    if (size == 0)
        arguments.pop_back();
    const CommandLineAnswer answer = readCommandLine(arguments);
    const std::string &out = answer.standardOutput;
    const std::string &err = answer.standardError;

    if (answer.launch) {
        holds(out.empty() && err.empty(), "the game starts without a word");
    } else if (answer.exitStatus == 0) {
        holds(err.empty(), "an answer prints no error");
        holds(startsWith(out, "Utilisation : les-torvanes") || startsWith(out, "les torvanes "),
              "an answer is the usage or the version");
    } else {
        holds(answer.exitStatus == badCommandLineStatus, "a refusal has its own status");
        holds(out.empty(), "a refusal prints nothing on the standard output");
        holds(startsWith(err, "les torvanes : ") && err.find("Utilisation : les-torvanes") != std::string::npos,
              "a refusal says why in French, then the usage");
    }
    return 0;
}
