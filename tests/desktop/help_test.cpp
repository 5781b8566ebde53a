// The rules help request and the program's own help viewer, on real files
// written to a temporary directory.
#include "common_dialog.h"
#include "help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Drives one CommonDialog through requests for a rules file and reads the outcome in the viewer it
// opens. SetUp writes two linked pages into a fresh temporary directory; requestRules then sets
// the command and the file before showHelp, and the tests look at the browser, the window title
// and the back and forward actions. The viewer outlives a request, so a second request acts on
// whatever page, scroll position and history the first one left. Closed windows are destroyed by
// deferred deletion, so counts and null checks make sense only after destroyClosedWindows.
constexpr qint16 contentsCommand = 3;

// A contents page long enough to scroll, with a link to a second page and a
// link to a section lower down.
const QByteArray contentsPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Les règles des torvanes</title></head>
<body><h1>Sommaire des règles</h1>
<p><a href="but.html">Le but du jeu</a></p>
<p><a href="#fin">Aller à la fin</a></p>
)" + QByteArray("<p>Ligne de remplissage.</p>\n").repeated(200)
    + R"(
<h2 id="fin">Fin des règles</h2>
</body></html>
)";

// Its relative link names vok.html, so both pages must be written to the same directory under
// exactly these names.
const QByteArray goalPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Le but du jeu</title></head>
<body><h1>Le but</h1><p>Montrer le six en face sur les trois dés.</p>
<p><a href="vok.html">Retour au sommaire</a></p></body></html>
)";

void destroyClosedWindows()
{
    // No event loop runs between the test's steps, so pending deletions are delivered here by
    // hand; the null receiver means those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int helpWindowCount()
{
    int count = 0;
    // Top-level widgets include hidden ones, so a closed viewer still counts until its deletion is
    // delivered.
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<HelpWindow *>(widget) ? 1 : 0;
    return count;
}

// Clicks the link whose text is `linkText`, as the player would.
void clickLink(QTextBrowser *browser, const QString &linkText)
{
    // The search starts at the top of the document and takes the first match, so the text must not
    // occur earlier outside the link. A text that is absent gives a null cursor.
    const QTextCursor found = browser->document()->find(linkText);
    ASSERT_FALSE(found.isNull()) << linkText.toStdString();
    QTextCursor middle(browser->document());
    // Aims at the middle of the link, clear of its edges. "Le but du jeu" follows a 19-character
    // heading and its paragraph break, so it spans positions 20 to 33 and the click goes to 26.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(middle);
    // Scrolling comes before cursorRect, whose result is in viewport coordinates and would be out
    // of date after a scroll. It follows the browser's own cursor, hence setTextCursor first.
    browser->ensureCursorVisible();
    const QPoint where = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, where);
}

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here, or in writeFile below, makes GoogleTest skip the test body;
        // TearDown still runs.
        ASSERT_TRUE(directory.isValid());
        writeFile(QStringLiteral("vok.html"), contentsPage);
        writeFile(QStringLiteral("but.html"), goalPage);
    }

    void TearDown() override
    {
        // Null when no request was made or when the test has already had the viewer destroyed.
        if (dialog.helpWindow())
            dialog.helpWindow()->close();
        destroyClosedWindows();
    }

    void writeFile(const QString &name, const QByteArray &content)
    {
        // Opening for writing truncates, so a second call with the same name replaces the page.
        // The file is closed when this function returns, before a request can read it.
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString rulesFile() const { return directory.path() + QStringLiteral("/vok.html"); }

    // What the main window's rules item does at each click.
    void requestRules(const QString &applicationDirectory)
    {
        // showHelp takes no arguments: it works from these two properties, so they must be set
        // first.
        dialog.setHelpCommand(contentsCommand);
        dialog.setHelpFile(applicationDirectory + QStringLiteral("/vok.html"));
        dialog.showHelp();
    }

    // Needs an open viewer: call it only after a request, since the window pointer is not checked.
    QTextBrowser *browser() const { return dialog.helpWindow()->browser(); }

    // Declared before the dialog and so destroyed after it: the files outlast whatever may be
    // showing them.
    QTemporaryDir directory;
    CommonDialog dialog;
};

TEST_F(HelpTest, RequestKeepsTwoSeparatorsAfterADirectoryEndingInOne)
{
    QSignalSpy requests(&dialog, &CommonDialog::helpRequested);

    // The added slash gives a path such as dir//vok.html. It must reach the property and the
    // signal unsimplified, and still open the file, as the title check shows.
    requestRules(directory.path() + QStringLiteral("/"));

    const QString expected = directory.path() + QStringLiteral("//vok.html");
    EXPECT_EQ(dialog.helpFile(), expected);
    EXPECT_EQ(dialog.helpCommand(), contentsCommand);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toString(), expected);
    EXPECT_EQ(requests.at(0).at(1).value<qint16>(), contentsCommand);
    EXPECT_EQ(dialog.helpWindow()->windowTitle(), QStringLiteral("Les règles des torvanes"));
}

TEST_F(HelpTest, TwoRequestsOpenOneModelessViewer)
{
    QSignalSpy requests(&dialog, &CommonDialog::helpRequested);

    requestRules(directory.path());
    HelpWindow *first = dialog.helpWindow();
    requestRules(directory.path());

    // Each request is signalled, although the second one reuses the window.
    EXPECT_EQ(requests.count(), 2);
    EXPECT_EQ(dialog.helpWindow(), first);
    EXPECT_EQ(helpWindowCount(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(first->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelpTest, ViewerShowsTheDocumentAtItsContents)
{
    requestRules(directory.path());

    EXPECT_EQ(dialog.helpWindow()->windowTitle(), QStringLiteral("Les règles des torvanes"));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Sommaire des règles")));
    EXPECT_EQ(browser()->verticalScrollBar()->value(), 0);
    // Loading the contents must not itself leave a history entry to go back to.
    EXPECT_FALSE(dialog.helpWindow()->backAction()->isEnabled());
    EXPECT_FALSE(dialog.helpWindow()->forwardAction()->isEnabled());
}

TEST_F(HelpTest, FollowedLinksGoBackAndForthThenTheNextRequestReturnsToTheContents)
{
    requestRules(directory.path());
    HelpWindow *viewer = dialog.helpWindow();
    // The click needs a window that is laid out and on screen, or the computed point may miss the
    // link.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));

    clickLink(browser(), QStringLiteral("Le but du jeu"));
    EXPECT_EQ(browser()->source(), QUrl::fromLocalFile(directory.filePath(QStringLiteral("but.html"))));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Le but du jeu"));
    ASSERT_TRUE(viewer->backAction()->isEnabled());

    viewer->backAction()->trigger();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Les règles des torvanes"));
    ASSERT_TRUE(viewer->forwardAction()->isEnabled());
    viewer->forwardAction()->trigger();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Le but du jeu"));

    // Made from the second page with history behind it: the request must load the contents and
    // also drop that history.
    requestRules(directory.path());
    EXPECT_EQ(browser()->source(), QUrl::fromLocalFile(rulesFile()));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Sommaire des règles")));
    EXPECT_FALSE(viewer->backAction()->isEnabled());
}

TEST_F(HelpTest, NextRequestScrollsBackToTheTopAfterAnAnchorLink)
{
    requestRules(directory.path());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.helpWindow()));

    clickLink(browser(), QStringLiteral("Aller à la fin"));
    // Makes sure the link really scrolled; otherwise the final check for 0 would prove nothing.
    // The 200 filler paragraphs push the section below the first screen.
    ASSERT_GT(browser()->verticalScrollBar()->value(), 0);

    requestRules(directory.path());
    EXPECT_EQ(browser()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpTest, NextRequestShowsAnEditedFile)
{
    requestRules(directory.path());
    // The path stays the same and only the content changes, so the second request must read the
    // file again rather than keep the loaded document.
    writeFile(QStringLiteral("vok.html"),
              "<html><head><title>Règles revues</title></head><body><h1>Nouveau sommaire</h1></body></html>");

    requestRules(directory.path());

    EXPECT_EQ(dialog.helpWindow()->windowTitle(), QStringLiteral("Règles revues"));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Nouveau sommaire")));
}

TEST_F(HelpTest, AnyHelpCommandOpensTheContents)
{
    // Zero, a negative number and the largest qint16 are all accepted: the command does not choose
    // the page.
    for (qint16 command : {qint16(0), qint16(1), qint16(-1), qint16(0x7fff)}) {
        SCOPED_TRACE(command);
        dialog.setHelpCommand(command);
        dialog.setHelpFile(rulesFile());
        dialog.showHelp();
        EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Sommaire des règles")));
    }
}

struct UnreadableCase
{
    const char *what;
    // Gets the path of a vok.html that does not exist yet and puts the obstacle there. The lambdas
    // in the table capture nothing, so they convert to this plain function pointer.
    void (*prepare)(const QString &path);
    // Only the start of the message; the test appends the path.
    const char *message;
};

const UnreadableCase unreadableCases[] = {
    {"missing", [](const QString &) {}, "Le fichier des règles est introuvable : "},
    {"a directory", [](const QString &path) { QDir().mkdir(path); }, "Le fichier des règles ne peut pas être lu : "},
    {"too large",
     [](const QString &path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // 64 × 1024 × 1024 is 67,108,864 bytes, a size the viewer must refuse by message instead
         // of loading.
         ASSERT_TRUE(file.resize(qint64(64) * 1024 * 1024));  // sparse: no disk space used
     },
     "Le fichier des règles est trop volumineux : "},
};

TEST_F(HelpTest, UnreadableFileOpensTheViewerWithAFrenchMessageNamingThePath)
{
    for (const UnreadableCase &unreadable : unreadableCases) {
        SCOPED_TRACE(unreadable.what);
        // A new directory for each case keeps one obstacle from affecting the next. The viewer
        // itself stays open from case to case.
        QTemporaryDir applicationDirectory;
        const QString path = applicationDirectory.path() + QStringLiteral("/vok.html");
        unreadable.prepare(path);

        requestRules(applicationDirectory.path());

        EXPECT_TRUE(dialog.helpWindow()->isVisible());
        // Compares the whole text, so the message must end with the path and nothing of an earlier
        // page may remain.
        EXPECT_EQ(browser()->toPlainText(), QString::fromUtf8(unreadable.message) + path);
    }
}

TEST_F(HelpTest, ViewerRecoversOnceTheFileIsThere)
{
    QTemporaryDir emptyDirectory;
    // Leaves the viewer showing the missing-file message, which the next request must replace in
    // full.
    requestRules(emptyDirectory.path());
    requestRules(directory.path());

    EXPECT_EQ(dialog.helpWindow()->windowTitle(), QStringLiteral("Les règles des torvanes"));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Sommaire des règles")));
}

TEST_F(HelpTest, QuittingTheGameClosesTheViewer)
{
    requestRules(directory.path());
    ASSERT_NE(dialog.helpWindow(), nullptr);

    QApplication::closeAllWindows();
    destroyClosedWindows();

    // The dialog must forget a viewer that was destroyed behind its back, not keep a dangling
    // pointer.
    EXPECT_EQ(dialog.helpWindow(), nullptr);
    EXPECT_EQ(helpWindowCount(), 0);
}

}  // namespace
