#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "help_window.h"

#include <functional>

// The game's stand-in for the Windows common dialog control: it keeps the
// help command and help file it was last given and, on showHelp(), opens the
// program's own help viewer on that file. One viewer exists at a time.
class CommonDialog : public QObject
{
    Q_OBJECT

public:
    // The help command that opens a help file at its contents.
    static constexpr qint16 helpContents = 3;

    explicit CommonDialog(QObject *parent = nullptr);

    void setHelpCommand(qint16 command) { helpCommand_ = command; }
    qint16 helpCommand() const { return helpCommand_; }
    void setHelpFile(const QString &file) { helpFile_ = file; }
    QString helpFile() const { return helpFile_; }

    // Every command opens the file at its contents: the viewer has no other
    // entry point, and the game only ever asks for the contents.
    void showHelp();

    HelpWindow *helpWindow() const { return helpWindow_; }

    // Hands every later request to `showElsewhere`, which shows the help
    // file in another process and returns false when it cannot: the viewer
    // then opens in this process, as it does by default.
    void showHelpThrough(std::function<bool(const QString &file)> showElsewhere)
    {
        showElsewhere_ = std::move(showElsewhere);
    }

Q_SIGNALS:
    void helpRequested(const QString &file, qint16 command);

private:
    qint16 helpCommand_ = 0;
    QString helpFile_;
    QPointer<HelpWindow> helpWindow_;
    std::function<bool(const QString &file)> showElsewhere_;
};
