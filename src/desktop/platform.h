#pragma once

#include <QRandomGenerator>
#include <QString>

#include <optional>

class QWidget;

// The services the game needs from the desktop: where the program lives,
// chance, numbers in the user's format, the modal question, the report of
// a failure and the end of the program. Tests replace parts of it.
class Platform
{
public:
    virtual ~Platform() = default;

    // The directory of the running program, symlinks resolved.
    virtual QString applicationDirectory();
    virtual void reseedRandom();
    virtual double drawRandom();
    virtual std::optional<double> toNumber(const QString &text);
    // A modal question box with Yes (default) and No, question icon; true
    // unless the answer is No.
    virtual bool askYesNo(QWidget *parent, const QString &prompt, const QString &title);
    virtual void reportFailure(QWidget *parent, const QString &message);
    // Closes every window and ends the event loop with `status`.
    virtual void terminate(int status);

private:
    QRandomGenerator random_;
};
