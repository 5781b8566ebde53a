// The game's side of the rules viewer in a process of its own, with a
// stand-in viewer that never answers: a request never holds the game up,
// and without a private runtime directory nothing connects to a socket
// that another user could have made.
#include "rules_viewer_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// Stand-in viewers: sleeps of a day that never listen, never answer, each
// named on its command line by a mark of this test's own, a fraction of a
// second that the sleep adds. (A shell looping on sleep would show the mark
// twice for a moment each time it forks.)
class StandInViewers
{
public:
    ~StandInViewers()
    {
        for (const qint64 processId : running())
            ::kill(static_cast<pid_t>(processId), SIGTERM);
    }

    static QString program() { return QStringLiteral("/bin/sleep"); }
    QStringList arguments() const { return {QStringLiteral("86400"), mark_}; }

    // The stand-ins alive now, by process id.
    std::vector<qint64> running() const
    {
        std::vector<qint64> found;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 processId = entry.toLongLong(&number);
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (number && commandLine.open(QIODevice::ReadOnly)
                && commandLine.readAll().split('\0').contains(mark_.toUtf8()))
                found.push_back(processId);
        }
        return found;
    }

private:
    QString mark_ = QStringLiteral("0.%1").arg(QRandomGenerator::system()->generate64());
};

// The environment variables that a test changes, given back as they were.
class SavedEnvironment
{
public:
    explicit SavedEnvironment(std::vector<const char *> names)
    {
        for (const char *name : names)
            saved_.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    }
    ~SavedEnvironment()
    {
        for (const auto &[name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char *, std::optional<QByteArray>>> saved_;
};

// Whether a request of the game returns within a frame or two. The bound
// is generous, far beyond a frame (16 ms), for a loaded machine that may
// be slow to start a process: it tells a request that returns at once from
// one that waits out the viewer's start time (3 s).
constexpr qint64 longestRequestMilliseconds = 1500;

// The file that the stand-in viewers stand for showing.
const QString rulesFile = QStringLiteral("/jeux/torvanes/vok.html");

qint64 millisecondsOf(RulesViewerProcess &process)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(process.show(rulesFile));
    return clock.elapsed();
}

TEST(RulesViewerProcess, AViewerThatNeverAnswersNeverHoldsTheGameUp)
{
    // A private runtime directory of the test's own.
    const SavedEnvironment saved({"TMPDIR", "XDG_RUNTIME_DIR"});
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_FALSE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());

    StandInViewers viewers;
    RulesViewerProcess process(rulesFile, viewers.arguments(), StandInViewers::program());
    QElapsedTimer sinceStart;
    sinceStart.start();
    EXPECT_LT(millisecondsOf(process), longestRequestMilliseconds);
    ASSERT_EQ(viewers.running().size(), 1U);

    // While it may still be starting, the viewer shows the rules itself
    // once it is up: requests start no other.
    for (int request = 0; request < 3; ++request)
        EXPECT_LT(millisecondsOf(process), longestRequestMilliseconds)
            << "request " << request << " before the deadline";
    EXPECT_EQ(viewers.running().size(), 1U);

    // Past its start time, a viewer that does not answer one attempt is
    // given up: a new one starts, with a start time of its own.
    const qint64 left = RulesViewerProcess::startTime.count() - sinceStart.elapsed();
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(left, 0) + 200));
    EXPECT_LT(millisecondsOf(process), longestRequestMilliseconds) << "the request after the deadline";
    EXPECT_EQ(viewers.running().size(), 2U);
    EXPECT_LT(millisecondsOf(process), longestRequestMilliseconds) << "a request to the new viewer";
    EXPECT_EQ(viewers.running().size(), 2U);
}

// The runtime directory that Qt falls back on (runtime-USER in the
// temporary directory) already taken by someone else, as another user of
// the machine may take it before the player; XDG_RUNTIME_DIR unset or no
// better. Qt then has no private runtime directory to offer.
struct NoPrivateDirectory
{
    const char *what;
    bool needsRoot;  // to make a directory that another user owns
    std::function<void(const QString &path, const QString &elsewhere)> take;
    bool xdgRuntimeDirSet;
};

// `path` made a directory of another user (nobody's).
void makeForeignDirectory(const QString &path, const QString &)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// `path` made a symbolic link to a directory elsewhere.
void makeLink(const QString &path, const QString &elsewhere)
{
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::link(elsewhere, path));
}

// The viewer shows the rules it was started for and nothing else: another
// help file is left to the game, which shows it itself.
TEST(RulesViewerProcess, AnotherFileStartsNoViewer)
{
    StandInViewers viewers;
    RulesViewerProcess process(rulesFile, viewers.arguments(), StandInViewers::program());
    EXPECT_FALSE(process.show(QStringLiteral("/jeux/torvanes/autre.html")));
    EXPECT_FALSE(process.show(QStringLiteral("/jeux/torvanes//vok.html")));
    EXPECT_TRUE(viewers.running().empty());
}

TEST(RulesViewerProcess, WithoutAPrivateRuntimeDirectoryNothingConnects)
{
    const std::vector<NoPrivateDirectory> cases{
        {"runtime-USER is another user's directory", true, makeForeignDirectory, false},
        {"runtime-USER and XDG_RUNTIME_DIR are other users' directories", true, makeForeignDirectory, true},
        {"runtime-USER is a symbolic link", false, makeLink, false},
        {"runtime-USER and XDG_RUNTIME_DIR are symbolic links", false, makeLink, true},
    };
    for (const NoPrivateDirectory &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "[ NOTE     ] " << c.what << ": needs root to give a directory to another user\n";
            continue;
        }
        const SavedEnvironment saved({"TMPDIR", "XDG_RUNTIME_DIR"});
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        // Where Qt would make the player's runtime directory; taken first.
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        ASSERT_TRUE(fallback.startsWith(scratch.path())) << fallback.toStdString();
        ASSERT_TRUE(QDir(fallback).removeRecursively());
        c.take(fallback, scratch.filePath(QStringLiteral("elsewhere")));
        if (c.xdgRuntimeDirSet) {
            const QString xdg = scratch.filePath(QStringLiteral("xdg"));
            c.take(xdg, scratch.filePath(QStringLiteral("xdg-elsewhere")));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
        }
        ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QString());

        StandInViewers viewers;
        RulesViewerProcess process(rulesFile, viewers.arguments(), StandInViewers::program());
        EXPECT_TRUE(process.show(rulesFile));
        const std::vector<qint64> first = viewers.running();
        ASSERT_EQ(first.size(), 1U);
        // Another user listens where the viewer's socket would land in the
        // shared temporary directory.
        QLocalServer otherUser;
        ASSERT_TRUE(otherUser.listen(
            QDir(scratch.path()).filePath(QStringLiteral("les-torvanes-regles-%1").arg(first.front()))));

        EXPECT_LT(millisecondsOf(process), longestRequestMilliseconds);
        EXPECT_FALSE(otherUser.waitForNewConnection(200)) << "the game connected to another user's socket";
        EXPECT_EQ(viewers.running().size(), 2U) << "each request starts a viewer";
    }
}

}  // namespace
