#pragma once

#include "game_platform.h"
#include "game_window.h"

#include <cctype>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

// A window and a platform in one, that write down every request in a
// single order and answer from a script: the random draws, the replies to
// the question, Text2.
class RequestRecorder : public GameWindow, public GamePlatform
{
public:
    std::vector<std::string> requests;
    std::deque<double> draws;
    std::deque<bool> replies;
    std::string text2 = "0";
    std::string directory = "/jeux/torvanes";

    void showDie(int die, Orientation code) override
    {
        record("show die " + std::to_string(die) + " code " + std::to_string(code));
    }
    void setCaption(Label label, const std::string &text) override
    {
        record("Label" + std::to_string(static_cast<int>(label)) + " := \"" + text + "\"");
    }
    void setMarkerVisible(int marker, bool visible) override
    {
        record(std::string(visible ? "show" : "hide") + " Option1(" + std::to_string(marker) + ")");
    }
    void setCounterVisible(bool visible) override { record(std::string(visible ? "show" : "hide") + " Label5"); }
    void selectMarker(int marker) override { record("select Option1(" + std::to_string(marker) + ")"); }
    void setPlanCopy(const std::string &plan) override { record("Text1 := \"" + plan + "\""); }
    std::string diagnosticOffset() override
    {
        record("read Text2");
        return text2;
    }
    bool askYesNo(const std::string &prompt, const std::string &title) override
    {
        record("ask \"" + prompt + "\" \"" + title + "\"");
        const bool yes = replies.empty() ? true : replies.front();
        if (!replies.empty())
            replies.pop_front();
        return yes;
    }
    void terminate() override { record("terminate"); }
    std::string applicationDirectory() override
    {
        record("application directory");
        return directory;
    }
    void reseedRandom() override { record("reseed"); }
    double drawRandom() override
    {
        record("draw");
        const double r = draws.empty() ? 0.0 : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return r;
    }
    // Plain numbers with a point as the decimal separator, the whole text
    // read. strtod rather than from_chars: the WebAssembly build's C++
    // library reads no floating-point numbers with from_chars.
    std::optional<double> toNumber(const std::string &text) override
    {
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
            return std::nullopt;
        char *end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size())
            return std::nullopt;
        return value;
    }

    // The draws that deal exactly these codes.
    void dealNext(Orientation a, Orientation b, Orientation c)
    {
        for (Orientation code : {a, b, c})
            draws.push_back((code - 1 + 0.5) / 24.0);
    }

    std::vector<std::string> takeRequests()
    {
        std::vector<std::string> taken;
        taken.swap(requests);
        return taken;
    }

private:
    void record(std::string request) { requests.push_back(std::move(request)); }
};
