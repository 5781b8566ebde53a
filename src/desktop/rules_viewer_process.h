#pragma once

#include <QStringList>
#include <QtGlobal>

// The rules viewer in a process of its own, so that an open rules window
// outlives the game as the system's help viewer would.
//
// The game starts its own program again, detached, with the private option
// that shows the viewer alone. The viewer listens on a local socket named
// after its process id, in the user's private runtime directory; a second
// request of the game goes to that socket, and the viewer shows the
// contents again and comes to the front, as the viewer in one process did.
class RulesViewerProcess
{
public:
    // `viewerArguments` are what makes the program show the viewer alone.
    explicit RulesViewerProcess(QStringList viewerArguments);

    // Shows the rules in the viewer started earlier, or starts one. False
    // when no viewer process could be reached nor started.
    bool show();

private:
    bool askRunningViewer() const;

    QStringList viewerArguments_;
    qint64 viewerProcessId_ = 0;
};

// The viewer's side, once the Qt application exists: shows the rules
// beside the program and answers the game's later requests, until its
// window is closed. Returns the exit status.
int runRulesViewer();
