#include "rules_viewer_process.h"

#include "file_names.h"
#include "help_window.h"
#include "platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <signal.h>

#include <utility>

namespace {

// How long a request waits for a viewer just started to listen.
constexpr int viewerStartMilliseconds = 3000;
constexpr int retryMilliseconds = 50;

// Built from a process id only: nothing the player types goes into it. The
// runtime directory belongs to the user alone (Qt checks its mode 0700).
QString socketName(qint64 viewerProcessId)
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = QStringLiteral("les-torvanes-regles-%1").arg(viewerProcessId);
    return directory.isEmpty() ? name : directory + QLatin1Char('/') + name;
}

bool processExists(qint64 processId)
{
    return ::kill(static_cast<pid_t>(processId), 0) == 0;
}

} // namespace

RulesViewerProcess::RulesViewerProcess(QStringList viewerArguments)
    : viewerArguments_(std::move(viewerArguments))
{
}

bool RulesViewerProcess::show()
{
    if (askRunningViewer())
        return true;
    qint64 processId = 0;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), viewerArguments_, QString(), &processId))
        return false;
    viewerProcessId_ = processId;
    return true;
}

// A viewer just started may not listen yet: while its process lives, the
// request tries again for a short while.
bool RulesViewerProcess::askRunningViewer() const
{
    if (viewerProcessId_ == 0)
        return false;
    const QDeadlineTimer deadline(viewerStartMilliseconds);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketName(viewerProcessId_));
        if (socket.waitForConnected(retryMilliseconds)) {
            socket.write("\n");
            socket.waitForBytesWritten(retryMilliseconds);
            socket.disconnectFromServer();
            return true;
        }
        if (deadline.hasExpired() || !processExists(viewerProcessId_))
            return false;
        QThread::msleep(retryMilliseconds);
    }
}

int runRulesViewer()
{
    const QString rulesFile = QString::fromStdString(inDirectory(Platform().applicationDirectory(), rulesFileName));
    auto *viewer = new HelpWindow;  // destroyed when closed

    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = socketName(QCoreApplication::applicationPid());
    // A socket left by a viewer that died with the same process id.
    if (!server.listen(name) && server.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        server.listen(name);
    }
    // Any connection is a request: the viewer reads nothing from it.
    QObject::connect(&server, &QLocalServer::newConnection, viewer, [&server, viewer, rulesFile] {
        while (QLocalSocket *request = server.nextPendingConnection())
            request->deleteLater();
        viewer->showContents(rulesFile);
    });
    viewer->showContents(rulesFile);
    return QCoreApplication::exec();
}
