// The game's hot paths on the real main window, offscreen, with the build
// tree's pictures: a coupled move from the click to the pictures set, the
// short new-game sequence, and one picture read and decoded alone.
#include "die_pictures.h"
#include "fonts.h"
#include "main_window.h"
#include "platform.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace {

const QString pictureDirectory = QStringLiteral(TORVANES_APP_DIR);

// Every deal is 3, 6, 12: not solved, so no question box ever opens.
class FixedDealPlatform : public Platform
{
public:
    std::string applicationDirectory() override { return pictureDirectory.toStdString(); }
    void reseedRandom() override { next_ = 0; }
    double drawRandom() override { return (deal_[next_++ % deal_.size()] - 0.5) / 24.0; }
    bool askQuestion(QWidget *, const QString &, const QString &) override { return true; }
    void reportFailure(QWidget *, const QString &message) override { failure = message; }
    void end(int) override {}

    QString failure;

private:
    static constexpr std::array deal_{3, 6, 12};
    std::size_t next_ = 0;
};

struct StartedWindow
{
    FixedDealPlatform platform;
    MainWindow window{platform};

    StartedWindow() { window.start(); }

    QPushButton *button(const char *name) const { return window.findChild<QPushButton *>(QString::fromUtf8(name)); }
};

bool reportFailure(benchmark::State &state, const FixedDealPlatform &platform)
{
    if (platform.failure.isEmpty())
        return false;
    state.SkipWithError(qPrintable(platform.failure));
    return true;
}

// Command1 then its opposite Command4: the dice come back to 3, 6, 12 and
// the game is never won. Each click turns two dice and reads two pictures.
void CoupledMove(benchmark::State &state)
{
    StartedWindow game;
    const std::array arrows{game.button("Command1"), game.button("Command4")};
    std::size_t next = 0;
    for (auto _ : state)
        QTest::mouseClick(arrows[next++ % arrows.size()], Qt::LeftButton);
    reportFailure(state, game.platform);
}
BENCHMARK(CoupledMove);

// Command5 turns all three dice and reads three pictures; four presses
// bring them back.
void CoupledMoveOfTheMiddleDie(benchmark::State &state)
{
    StartedWindow game;
    QPushButton *arrow = game.button("Command5");
    for (auto _ : state)
        QTest::mouseClick(arrow, Qt::LeftButton);
    reportFailure(state, game.platform);
}
BENCHMARK(CoupledMoveOfTheMiddleDie);

// "&Rejouer": deal, three pictures, the plan rebuilt and marked.
void NewGame(benchmark::State &state)
{
    StartedWindow game;
    QAction *replay = game.window.menuBar()->findChild<QAction *>(QStringLiteral("menurejouer"));
    for (auto _ : state)
        replay->trigger();
    reportFailure(state, game.platform);
}
BENCHMARK(NewGame);

void LoadDiePicture(benchmark::State &state)
{
    Orientation code = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadDiePicture(pictureDirectory, code, 1.0));
        code = static_cast<Orientation>(code % 24 + 1);
    }
}
BENCHMARK(LoadDiePicture);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
