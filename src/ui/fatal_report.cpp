/*
 * Puts a handler in front of Qt's own that ends the program on a fatal message and passes the
 * others on.
 */
#include "fatal_report.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

void reportFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "les torvanes : le programme ne peut pas continuer : %s\n", qUtf8Printable(message));
    std::fflush(stderr);
    // Returning would let Qt abort; _Exit runs no destructors or exit handlers.
    std::_Exit(1);
}

} // namespace

void reportQtFatalErrorsInFrench()
{
    qtHandler = qInstallMessageHandler(reportFatal);
}
