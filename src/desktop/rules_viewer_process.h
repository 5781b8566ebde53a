#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <chrono>

// The rules viewer in a process of its own, so that an open rules window
// outlives the game as the system's help viewer would.
//
// The game starts its own program again, detached, with the private option
// that shows the viewer alone, on the rules beside the program: the option
// takes no file, so that nothing typed on a command line chooses one. The viewer listens on a local socket named
// after its process id, in the user's private runtime directory; a second
// request of the game goes to that socket, and the viewer shows the
// contents again and comes to the front, as the viewer in one process did.
// A request never holds the game up: a viewer still starting shows the
// rules itself once it is up; one that does not answer a single attempt
// after its start time is given up for a new one. Without a private
// runtime directory there is no socket at all, and each request starts a
// viewer.
class RulesViewerProcess
{
public:
    // How long a viewer just started may take to listen.
    static constexpr std::chrono::milliseconds startTime{3000};

    // `viewerArguments` are what makes `program` (the running program
    // unless told) show the viewer alone, on `rulesFile`.
    RulesViewerProcess(QString rulesFile, QStringList viewerArguments, QString program = QString());

    // Shows `file` in the viewer started earlier, or starts one. False when
    // `file` is not the one the viewer shows, or when no viewer process
    // could be reached nor started.
    bool show(const QString &file);

private:
    bool askRunningViewer() const;

    QString rulesFile_;
    QString program_;
    QStringList viewerArguments_;
    qint64 viewerProcessId_ = 0;
    QDeadlineTimer viewerStarting_;  // until the viewer should listen
};

// The rules document beside the running program, which the viewer shows.
QString rulesBesideProgram();

// The viewer's side, once the Qt application exists: shows the rules
// beside the program and answers the game's later requests, until its
// window is closed. Returns the exit status.
int runRulesViewer();
