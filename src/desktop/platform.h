#pragma once

#include "game_platform.h"

#include <QRandomGenerator>
#include <QString>

class QWidget;

// The desktop's platform: what the game asks of it (where the program
// lives, chance, numbers in the user's format, the modal question, the end
// of the program), and the report of a failure. Tests replace parts of it.
class Platform : public GamePlatform
{
public:
    // The directory of the running program, symlinks resolved.
    std::string applicationDirectory() override;
    void reseedRandom() override;
    double drawRandom() override;
    std::optional<double> toNumber(const std::string &text) override;
    // The question box stands over `window`, set by the main window.
    bool askYesNo(const std::string &prompt, const std::string &title) override;
    void terminate() override;

    void setQuestionParent(QWidget *window) { questionParent_ = window; }
    virtual void reportFailure(QWidget *parent, const QString &message);
    // Closes every window and ends the event loop with `status`.
    virtual void end(int status);

protected:
    virtual bool askQuestion(QWidget *parent, const QString &prompt, const QString &title);

private:
    QRandomGenerator random_;
    QWidget *questionParent_ = nullptr;
};
