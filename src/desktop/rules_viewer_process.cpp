#include "rules_viewer_process.h"

#include "file_names.h"
#include "help_window.h"
#include "platform.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>

#include <signal.h>

#include <utility>

namespace {

// How long a request may wait for the viewer to take it: a frame.
constexpr int requestMilliseconds = 16;

// Built from a process id only: nothing the player types goes into it. The
// runtime directory belongs to the user alone (Qt checks its mode 0700).
// Empty where the user has none: Qt would then put the socket in the
// shared temporary directory, where another user could take its name
// first.
QString socketName(qint64 viewerProcessId)
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        return QString();
    return directory + QStringLiteral("/les-torvanes-regles-%1").arg(viewerProcessId);
}

bool processExists(qint64 processId)
{
    return ::kill(static_cast<pid_t>(processId), 0) == 0;
}

}  // namespace

RulesViewerProcess::RulesViewerProcess(QString rulesFile, QStringList viewerArguments, QString program)
    : rulesFile_(std::move(rulesFile))
    , program_(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program))
    , viewerArguments_(std::move(viewerArguments))
{
}

bool RulesViewerProcess::show(const QString &file)
{
    if (file != rulesFile_)
        return false;
    if (viewerProcessId_ != 0 && processExists(viewerProcessId_) && !socketName(viewerProcessId_).isEmpty()) {
        if (askRunningViewer())
            return true;
        // A viewer still starting shows the rules itself once it is up.
        if (!viewerStarting_.hasExpired())
            return true;
    }
    qint64 processId = 0;
    if (!QProcess::startDetached(program_, viewerArguments_, QString(), &processId))
        return false;
    viewerProcessId_ = processId;
    viewerStarting_.setRemainingTime(startTime);
    return true;
}

// One attempt, within a frame or two: a viewer that does not take it at
// once is not waited for. A connection is the request.
bool RulesViewerProcess::askRunningViewer() const
{
    QLocalSocket socket;
    socket.connectToServer(socketName(viewerProcessId_));
    if (!socket.waitForConnected(requestMilliseconds))
        return false;
    socket.write("\n");
    socket.waitForBytesWritten(requestMilliseconds);
    socket.disconnectFromServer();
    return true;
}

QString rulesBesideProgram()
{
    return QString::fromStdString(rulesPath(Platform().applicationDirectory()));
}

int runRulesViewer()
{
    const QString rulesFile = rulesBesideProgram();
    auto *viewer = new HelpWindow;  // destroyed when closed

    // Without a private runtime directory, no socket: the game then starts
    // a viewer for each request. Qt puts the socket in place over one left
    // by a viewer that died with the same process id.
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = socketName(QCoreApplication::applicationPid());
    if (!name.isEmpty())
        server.listen(name);
    // Any connection is a request: the viewer reads nothing from it.
    QObject::connect(&server, &QLocalServer::newConnection, viewer, [&server, viewer, rulesFile] {
        while (QLocalSocket *request = server.nextPendingConnection())
            request->deleteLater();
        viewer->showContents(rulesFile);
    });
    viewer->showContents(rulesFile);
    return QCoreApplication::exec();
}
