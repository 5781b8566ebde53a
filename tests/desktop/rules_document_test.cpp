/*
 * Checks the rules page in two forms: its raw HTML, searched with regular expressions, and the
 * document that a QTextBrowser makes of it in the help window. The raw text gives the set of ids,
 * the set of in-page links and the heading that belongs to each id. The viewer tests open the page
 * through CommonDialog, look headings up by their plain text and send real mouse clicks to the
 * links. A link passes when the whole line of its heading ends up inside the viewport.
 */
#include "common_dialog.h"
#include "help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

const QString rulesFile = QStringLiteral(TORVANES_APP_DIR "/vok.html");

// A file that does not open is recorded as a failure but does not stop the caller, which goes on
// with an empty text.
QString rulesText()
{
    QFile file(rulesFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << rulesFile.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The pattern needs one capture group, whose text is collected. Being a set, the result counts a
// section linked from several places once.
QSet<QString> captures(const QString &text, const char *pattern)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : QRegularExpression(QString::fromUtf8(pattern)).globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

// The text of each section's heading, by the id that the links name.
QMap<QString, QString> headingsById(const QString &text)
{
    QMap<QString, QString> headings;
    // The lazy group ends at the first closing tag, and the dot does not cross a line break, so a
    // heading has to stand on one line of the source. Passing it through fromHtml drops inner tags
    // and decodes entities, which leaves the text that lineOf can compare with a block.
    for (const QRegularExpressionMatch &match :
         QRegularExpression(QStringLiteral(R"re(<h2 id="([^"]+)">(.*?)</h2>)re")).globalMatch(text))
        headings.insert(match.captured(1), QTextDocumentFragment::fromHtml(match.captured(2)).toPlainText());
    return headings;
}

TEST(RulesDocument, EveryLinkLeadsToASectionAndTheContentsLinkThemAll)
{
    const QString text = rulesText();
    const QSet<QString> anchors = captures(text, R"re( id="([^"]+)")re");
    const QSet<QString> links = captures(text, R"re(<a href="#([^"]+)")re");
    EXPECT_TRUE(anchors.contains("sommaire"));
    for (const QString &link : links)
        EXPECT_TRUE(anchors.contains(link)) << link.toStdString();
    // The contents are the one anchor that needs no link to it.
    for (const QString &anchor : anchors)
        EXPECT_TRUE(anchor == "sommaire" || links.contains(anchor)) << anchor.toStdString() << " is unreachable";
    EXPECT_LT(text.indexOf("Sommaire"), text.indexOf(R"(id="but")")) << "the contents come first";
}

// The rules as the rules item shows them, in the program's viewer.
class RulesInTheViewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.setHelpCommand(CommonDialog::helpContents);
        dialog.setHelpFile(rulesFile);
        dialog.showHelp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use browser
        // without a null check.
        ASSERT_NE(dialog.helpWindow(), nullptr);
        browser = dialog.helpWindow()->browser();
    }
    void TearDown() override
    {
        if (dialog.helpWindow())
            dialog.helpWindow()->close();
        // No event loop runs between tests, so pending deleteLater calls are carried out here,
        // while dialog still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Where the line `text` lies in the document, or an empty rectangle;
    // its no-break spaces read as spaces.
    QRectF lineOf(const QString &text) const
    {
        // The whole text of a block has to match, and the first such block wins.
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            if (block.text().replace(QChar::Nbsp, ' ') == text)
                return browser->document()->documentLayout()->blockBoundingRect(block);
        return {};
    }

    bool inView(const QRectF &line) const
    {
        // The scroll bar's value is the document height at the viewport's top edge, so both share
        // the layout's coordinates. At 400 with a viewport 250 high, a line from 630 to 655 is not
        // in view.
        const int top = browser->verticalScrollBar()->value();
        return line.top() >= top && line.bottom() <= top + browser->viewport()->height();
    }

    CommonDialog dialog;
    QTextBrowser *browser = nullptr;
};

TEST_F(RulesInTheViewer, ShowsInTheProgramsViewerAtItsContents)
{
    EXPECT_EQ(dialog.helpWindow()->windowTitle(), "les torvanes — règles du jeu");
    EXPECT_TRUE(browser->toPlainText().contains("Le but du jeu"));
    EXPECT_TRUE(browser->toPlainText().contains("voulez vous rejouer"));
}

// Each link of the document, clicked where it shows, brings the heading
// of its section into view, from wherever the reader was. The window is
// made short, so that no heading is in view already from both ends.
TEST_F(RulesInTheViewer, EveryLinkClickedBringsItsSectionsHeadingIntoView)
{
    const QMap<QString, QString> headings = headingsById(rulesText());
    ASSERT_FALSE(headings.isEmpty());
    // This comes before the first lineOf call, because a new width wraps the text anew and moves
    // the headings.
    dialog.helpWindow()->resize(600, 250);
    int links = 0;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QString href = fragment.fragment().charFormat().anchorHref();
            if (!href.startsWith('#'))
                continue;
            const QString target = href.mid(1);
            ASSERT_TRUE(headings.contains(target)) << href.toStdString();
            const QRectF heading = lineOf(headings.value(target));
            ASSERT_FALSE(heading.isEmpty()) << href.toStdString();
            ++links;
            bool broughtIntoView = false;
            for (const bool fromTheTop : {true, false}) {
                QScrollBar *bar = browser->verticalScrollBar();
                bar->setValue(fromTheTop ? bar->minimum() : bar->maximum());
                QTextCursor link(browser->document());
                // The middle of the fragment keeps the click off the link's edges, where it could
                // land on neighbouring text.
                link.setPosition(fragment.fragment().position() + fragment.fragment().length() / 2);
                browser->setTextCursor(link);
                browser->ensureCursorVisible();
                // Taken after scrolling to the link and before the click, so it tells whether the
                // click had anything to do.
                const bool seenBefore = inView(heading);
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  browser->cursorRect(link).center());
                EXPECT_TRUE(inView(heading)) << href.toStdString() << " in \"" << block.text().toStdString()
                                             << "\", clicked " << (fromTheTop ? "near the top" : "near the end");
                broughtIntoView = broughtIntoView || !seenBefore;
            }
            EXPECT_TRUE(broughtIntoView) << href.toStdString() << ": its heading was always in view already";
        }
    }
    // Keeps the test from passing on a document where the loop met too few links.
    EXPECT_GE(links, headings.size());
}

}  // namespace
