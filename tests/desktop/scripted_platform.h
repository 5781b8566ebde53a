#pragma once

#include "platform.h"

#include <QApplication>
#include <QStringList>

#include <deque>

// The desktop services with chance, answers and the end of the program
// under the test's control; everything else is the real platform.
class ScriptedPlatform : public Platform
{
public:
    QString directory = QStringLiteral(TORVANES_APP_DIR);
    std::deque<double> draws;
    std::deque<bool> replies;
    bool realQuestionBox = false;
    bool realFailureBox = false;
    QStringList failures;
    std::optional<int> exitStatus;

    void dealNext(int a, int b, int c)
    {
        for (int code : {a, b, c})
            draws.push_back((code - 1 + 0.5) / 24.0);
    }

    std::string applicationDirectory() override { return directory.toStdString(); }
    void reseedRandom() override {}
    double drawRandom() override
    {
        if (draws.empty())
            return 0.3;
        const double r = draws.front();
        draws.pop_front();
        return r;
    }
    bool askQuestion(QWidget *parent, const QString &prompt, const QString &title) override
    {
        if (realQuestionBox)
            return Platform::askQuestion(parent, prompt, title);
        const bool yes = replies.empty() || replies.front();
        if (!replies.empty())
            replies.pop_front();
        return yes;
    }
    void reportFailure(QWidget *parent, const QString &message) override
    {
        failures << message;
        if (realFailureBox)
            Platform::reportFailure(parent, message);
    }
    // Closes every window as the program does, but leaves the test's
    // QApplication able to run event loops for the tests that follow.
    void end(int status) override
    {
        exitStatus = status;
        QApplication::closeAllWindows();
    }
};
