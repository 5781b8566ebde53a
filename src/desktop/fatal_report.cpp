/*
 * Makes a fatal Qt message end the process with a French line on standard error. Between
 * reportQtFatalErrorsInFrench and qtStarted, which must be called in that order, other messages
 * are held back, because a fatal one is explained by searching them for a plugin name. qtStarted
 * replays them through the previous handler; a fatal end drops them.
 */
#include "fatal_report.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

struct HeldMessage
{
    QtMsgType type;
    // Copied, since the context only points to its category and may not outlive the handler call.
    QString category;
    QString text;
};

QtMessageHandler qtHandler = nullptr;
bool starting = false;
std::vector<HeldMessage> heldMessages;

// The platform plugin that Qt's own lines name, such as "xcb".
QString failedPlatform()
{
    // Needs at least one character between the quotes, so an empty result means that no held
    // message names a plugin.
    static const QRegularExpression pluginName(QStringLiteral("platform plugin \"([^\"]+)\""));
    for (const HeldMessage &message : heldMessages)
        if (const QRegularExpressionMatch match = pluginName.match(message.text); match.hasMatch())
            return match.captured(1);
    return {};
}

[[noreturn]] void endWith(const QString &report)
{
    std::fprintf(stderr, "les torvanes : %s\n", qUtf8Printable(report));
    std::fflush(stderr);
    // Skips exit handlers and static destructors, and stdio flushing too, hence the flush above.
    std::_Exit(1);
}

void reportFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && starting) {
        const QString platform = failedPlatform();
        endWith(platform.isEmpty()
                    ? QStringLiteral("aucune fenêtre ne peut s’ouvrir : l’affichage n’a pas pu être ouvert "
                                     "(les variables DISPLAY et WAYLAND_DISPLAY sont-elles définies ?)")
                    : QStringLiteral("aucune fenêtre ne peut s’ouvrir : la plateforme graphique « %1 » n’a "
                                     "pas pu démarrer (les variables DISPLAY et WAYLAND_DISPLAY "
                                     "sont-elles définies ?)")
                          .arg(platform));
    }
    if (type == QtFatalMsg)
        endWith(QStringLiteral("le programme ne peut pas continuer : %1").arg(message));
    if (starting)
        heldMessages.push_back({type, QString::fromUtf8(context.category), message});
    else
        qtHandler(type, context, message);
}

}  // namespace

void reportQtFatalErrorsInFrench()
{
    // Set before the install, so that a message arriving before qtHandler is assigned is held
    // instead of passed to a null handler.
    starting = true;
    qtHandler = qInstallMessageHandler(reportFatal);
}

void qtStarted()
{
    // Cleared first, so that messages raised during the replay go straight to qtHandler.
    starting = false;
    for (const HeldMessage &held : std::exchange(heldMessages, {})) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qtHandler(held.type, context, held.text);
    }
}
