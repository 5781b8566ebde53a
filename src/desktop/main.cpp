// The desktop edition (Qt Widgets): main.cpp, command_line.* and fatal_report.* start it; main_window.* and platform.*
// are the game's window and platform, with the dice (die_pictures.*), the question, info and rules windows beside them.

#include "command_line.h"
#include "fatal_report.h"
#include "fonts.h"
#include "main_window.h"
#include "platform.h"
#include "program_info.h"
#include "qt_translations.h"
#include "rules_viewer_process.h"

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

namespace {

int playGame()
{
    Platform platform;
    MainWindow window(platform);
    RulesViewerProcess rulesViewer(rulesBesideProgram(), {QString::fromLatin1(rulesViewerOption)});
    window.commonDialog().showHelpThrough([&rulesViewer](const QString &file) { return rulesViewer.show(file); });
    QTimer::singleShot(0, &window, &MainWindow::start);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    const CommandLineAnswer answer = readCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!answer.launch)
        return printAnswer(answer);

    reportQtFatalErrorsInFrench();
    // Qt takes its own options out of argc and argv.
    QApplication app(argc, argv);
    qtStarted();
    QApplication::setApplicationName(QStringLiteral("les-torvanes"));
    // No application display name: Qt would append it to every window title.
    QApplication::setApplicationVersion(QString::fromLatin1(programVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntryName));
    installFontSubstitutes();
    installQtFrenchTranslations();

    return *answer.launch == Launch::rulesViewer ? runRulesViewer() : playGame();
}
