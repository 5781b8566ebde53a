#include "common_dialog.h"
#include "help_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

const QString rulesFile = QStringLiteral(TORVANES_APP_DIR "/vok.html");

QString rulesText()
{
    QFile file(rulesFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << rulesFile.toStdString();
    return QString::fromUtf8(file.readAll());
}

QSet<QString> captures(const QString &text, const char *pattern)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : QRegularExpression(QString::fromUtf8(pattern)).globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

TEST(RulesDocument, EveryLinkLeadsToASectionAndTheContentsLinkThemAll)
{
    const QString text = rulesText();
    const QSet<QString> anchors = captures(text, R"re(<a name="([^"]+)")re");
    const QSet<QString> links = captures(text, R"re(<a href="#([^"]+)")re");
    EXPECT_TRUE(anchors.contains("sommaire"));
    for (const QString &link : links)
        EXPECT_TRUE(anchors.contains(link)) << link.toStdString();
    for (const QString &anchor : anchors)
        EXPECT_TRUE(anchor == "sommaire" || links.contains(anchor)) << anchor.toStdString() << " is unreachable";
    EXPECT_LT(text.indexOf("Sommaire"), text.indexOf(R"(<a name="but")")) << "the contents come first";
}

TEST(RulesDocument, ShowsInTheProgramsViewerAtItsContents)
{
    CommonDialog dialog;
    dialog.setHelpCommand(CommonDialog::helpContents);
    dialog.setHelpFile(rulesFile);
    dialog.showHelp();
    ASSERT_NE(dialog.helpWindow(), nullptr);
    EXPECT_EQ(dialog.helpWindow()->windowTitle(), "les torvanes — règles du jeu");
    const QTextBrowser *browser = dialog.helpWindow()->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Le but du jeu"));
    EXPECT_TRUE(browser->toPlainText().contains("voulez vous rejouer"));
    dialog.helpWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
