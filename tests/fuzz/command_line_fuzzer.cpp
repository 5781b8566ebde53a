// The command line parser: arguments separated by NUL bytes, after the
// program's name, through answerCommandLine alone. Either the game starts
// and nothing is printed, or --help or --version answers on the standard
// output with status 0, or the French refusal goes to the standard error
// with status 2; never a mix.
#include "command_line.h"
#include "fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the parser prints, caught in memory: glibc lets the standard
// streams be replaced for the length of the call.
class CapturedOutput
{
public:
    CapturedOutput()
        : savedOut_(stdout), savedErr_(stderr)
    {
        stdout = open_memstream(&out_, &outSize_);
        stderr = open_memstream(&err_, &errSize_);
    }
    ~CapturedOutput()
    {
        release();
        std::free(out_);
        std::free(err_);
    }
    // Puts the real streams back and returns what was printed.
    std::pair<std::string, std::string> release()
    {
        if (stdout != savedOut_) {
            std::fclose(stdout);
            std::fclose(stderr);
            stdout = savedOut_;
            stderr = savedErr_;
        }
        return {std::string(out_, outSize_), std::string(err_, errSize_)};
    }

private:
    std::FILE *savedOut_;
    std::FILE *savedErr_;
    char *out_ = nullptr;
    char *err_ = nullptr;
    std::size_t outSize_ = 0;
    std::size_t errSize_ = 0;
};

bool startsWith(const std::string &text, const char *start)
{
    return text.rfind(start, 0) == 0;
}

} // namespace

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
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    CapturedOutput capture;
    const std::optional<int> status = answerCommandLine(static_cast<int>(arguments.size()), argv.data());
    const auto [out, err] = capture.release();

    if (!status) {
        holds(out.empty() && err.empty(), "the game starts without a word");
    } else if (*status == 0) {
        holds(err.empty(), "an answer prints no error");
        holds(startsWith(out, "Utilisation : les-torvanes") || startsWith(out, "les torvanes "),
              "an answer is the usage or the version");
    } else {
        holds(*status == badCommandLineStatus, "a refusal has its own status");
        holds(out.empty(), "a refusal prints nothing on the standard output");
        holds(startsWith(err, "les torvanes : ") && err.find("Utilisation : les-torvanes") != std::string::npos,
              "a refusal says why in French, then the usage");
    }
    return 0;
}
