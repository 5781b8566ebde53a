/*
 * Sets up the Qt application with its identity, fonts and translations, then builds the window on
 * the platform object and runs the event loop.
 */
#include "fonts.h"
#include "main_window.h"
#include "platform.h"
#include "program_info.h"
#include "qt_translations.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("les-torvanes"));
    // No application display name: Qt would append it to every window title.
    QApplication::setApplicationVersion(QString::fromLatin1(programVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntryName));
    installFontSubstitutes();
    installQtFrenchTranslations();

    Platform platform;
    MainWindow window(platform);
    // A zero delay queues start until the event loop is running.
    QTimer::singleShot(0, &window, &MainWindow::start);
    return QApplication::exec();
}
