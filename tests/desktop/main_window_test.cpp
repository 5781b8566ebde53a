/*
 * Drives the game's main window through its real widgets and checks what a player sees and how the
 * program ends. A test calls startOn with three picture codes, acts through click, choose or
 * simulated keys, then reads labels, pictures and the selected marker back. The platform object
 * stands between the window and the system: deals, replies and the picture directory are set on it
 * before the step that uses them, and exitStatus and failures are read from it afterwards. All
 * tests but one start on 3, 6, 12, a deal that Command11 followed by Command6 wins.
 */
#include "twips_rect.h"
#include "window_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <array>

namespace {

TEST_F(WindowTest, ControlsStandWhereTheDesignerPutThem)
{
    startOn(3, 6, 12);
    struct Place
    {
        // Object name by which the fixture finds the widget; array members such as "Option1(5)"
        // carry their index in it.
        const char *name;
        // Left, top, width and height in pixels, relative to the parent widget as geometry()
        // reports them.
        QRect pixels;
    };
    const std::array places{
        Place{"Image1", {48, 88, 85, 85}},      Place{"Image2", {240, 88, 85, 85}},
        Place{"Image3", {416, 88, 85, 85}},     Place{"Command1", {80, 64, 17, 17}},
        Place{"Command3", {24, 120, 17, 17}},   Place{"Command5", {272, 64, 17, 17}},
        Place{"Command10", {512, 120, 17, 17}}, Place{"Command12", {448, 184, 17, 17}},
        Place{"Option1(1)", {80, 40, 17, 17}},  Place{"Option1(5)", {272, 40, 17, 13}},
        Place{"Option1(9)", {448, 40, 17, 21}}, Place{"Option1(12)", {448, 200, 17, 17}},
        Place{"Label4", {8, 0, 537, 41}},       Place{"Label5", {496, 200, 57, 33}},
        Place{"Text2", {336, 248, 65, 25}},     Place{"Command18", {480, 248, 65, 25}},
        Place{"Label3", {424, 248, 57, 25}},    Place{"Option1(0)", {520, 280, 25, 25}},
        Place{"alea", {0, 416, 33, 33}},        Place{"Command17", {184, 416, 33, 33}},
    };
    // EXPECT rather than ASSERT lets one run list each misplaced control by name.
    for (const Place &place : places)
        EXPECT_EQ(control(QString::fromUtf8(place.name))->geometry(), place.pixels) << place.name;

    // The client area is 236 pixels high, and that height is what hides the controls listed below:
    // Text2 starts at y 248 and alea at y 416, past the last visible row. Making the client taller
    // would bring them into view.
    const QWidget *client = window->centralWidget();
    EXPECT_EQ(client->size(), QSize(565, 236));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the player cannot resize the window";
    EXPECT_EQ(window->windowTitle(), "les torvanes");
    for (const char *strip : {"Text2", "Command18", "Label1", "Label2", "Label3", "Text1", "Option1(0)", "Image4",
                              "Image11", "alea", "Command13", "Command17"}) {
        // These widgets are clipped by the parent, not hidden. They keep their text and can hold
        // the focus, which other tests rely on when they tab to alea or read Label1.
        const QWidget *widget = control(QString::fromUtf8(strip));
        EXPECT_FALSE(client->rect().intersects(widget->geometry())) << strip << " must never show";
        EXPECT_TRUE(widget->visibleRegion().isEmpty()) << strip;
    }
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge: 200 +
    // 33 = 233, against a client height of 236.
    EXPECT_EQ(control(QStringLiteral("Label5"))->geometry().bottom() + 1, 233) << "3 pixels above the edge";
}

TEST_F(WindowTest, CaptionsColoursAndFonts)
{
    startOn(3, 6, 12);
    struct Caption
    {
        const char *name;
        const char *caption;
    };
    // The captions double as a key to the setting buttons: alea sets 1 and Command17 sets 6, each
    // added to the number in Text2.
    for (const Caption &c :
         {Caption{"Command1", "^"}, Caption{"Command2", ">"}, Caption{"Command7", "<"}, Caption{"Command12", "v"},
          Caption{"Command18", "Command18"}, Caption{"alea", "1"}, Caption{"Command17", "6"}})
        EXPECT_EQ(control<QPushButton>(QString::fromUtf8(c.name))->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(marker(1)->text(), "Option1");
    EXPECT_EQ(marker(3)->text(), "Option2");

    const QLabel *banner = control<QLabel>(QStringLiteral("Label4"));
    EXPECT_EQ(banner->palette().color(QPalette::WindowText), QColor(128, 255, 255));
    EXPECT_EQ(banner->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(banner->font().pointSizeF(), 24);
    EXPECT_TRUE(banner->font().bold());
    const QLabel *counter = control<QLabel>(QStringLiteral("Label5"));
    EXPECT_EQ(counter->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(control(QStringLiteral("Label2"))->font().pointSizeF(), 14.25);
    EXPECT_EQ(window->font().pointSizeF(), 8.25);
    EXPECT_TRUE(window->font().bold());
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), QColor(Qt::black));
    // Help is off here, so the markers are hidden; grab() renders a widget all the same. Two
    // opposite corners are sampled because a mark drawn in the middle leaves them showing the
    // background.
    for (int k = 1; k <= 12; ++k) {
        const QImage drawn = marker(k)->grab().toImage();
        EXPECT_EQ(QColor(drawn.pixel(0, 0)), QColor(Qt::black)) << "marker " << k << " shows its mark on black";
        EXPECT_EQ(QColor(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), QColor(Qt::black)) << k;
    }
    // The client is black, and a child widget can inherit its parent's palette. This holds the
    // arrow buttons to the application's ordinary window colour instead.
    EXPECT_EQ(control(QStringLiteral("Command2"))->palette().color(QPalette::Button),
              QApplication::palette().color(QPalette::Window));
}

TEST_F(WindowTest, MenuBarOffersTheGameMenus)
{
    startOn(3, 6, 12);
    QStringList bar;
    for (const QAction *action : window->menuBar()->actions())
        bar << action->text();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The "&" belongs to the compared text, so a changed access key fails here too.
    EXPECT_EQ(bar, (QStringList{"&Jeu", "&Info", "&Aide", "&règles"}));
    const auto submenu = [&](const char *name) {
        QStringList items;
        // Menus are found by object name, and the result is used at once, so renaming menujeu or
        // aide breaks this lookup, not just the comparison.
        for (const QAction *action : window->menuBar()->findChild<QMenu *>(QString::fromUtf8(name))->actions()) {
            items << action->text();
            EXPECT_TRUE(action->shortcut().isEmpty());
        }
        return items;
    };
    EXPECT_EQ(submenu("menujeu"), (QStringList{"&Rejouer", "&Quitter"}));
    EXPECT_EQ(submenu("aide"), (QStringList{"&Afficher l'aide", "&Effacer l'aide"}));
}

TEST_F(WindowTest, TabWalksTheFocusOrderFromCommand2)
{
    startOn(3, 6, 12);
    window->activateWindow();
    // Without an active window there is no focus widget, and the next line would dereference null;
    // ASSERT stops the test before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command2");
    QStringList walked;
    // 21 presses make one full round: the last one must land on Command2 again, where the walk
    // began. Each press goes to whichever widget holds the focus at that moment, as a real key
    // would.
    for (int i = 0; i < 21; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // Help is off, so markers 1 to 12 are hidden, and Option1(0), the only
    // marker left visible, is not the selected one.
    const QStringList expected{"Command3",  "Command4",  "Text1",     "alea",      "Command5",  "Command6",
                               "Command7",  "Command8",  "Command9",  "Command10", "Command11", "Command12",
                               "Command13", "Command14", "Command15", "Command16", "Command17", "Command1",
                               "Command18", "Text2",     "Command2"};
    EXPECT_EQ(walked, expected);
}

TEST_F(WindowTest, SpaceOnTheUnseenAleaRunsItsSetting)
{
    startOn(3, 6, 12);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control(QStringLiteral("alea"))->setFocus();
    // keyClick sends press and release, and a push button fires on the release of Space. No mouse
    // could reach alea, which lies below the visible area, but the keyboard can.
    QTest::keyClick(control(QStringLiteral("alea")), Qt::Key_Space);
    // With Text2 at 0, setting 1 gives 0 + 1 = 1.
    EXPECT_EQ(text(QStringLiteral("Label1")), "1");
    EXPECT_EQ(text(QStringLiteral("Label5")), "14");
    EXPECT_EQ(selectedMarker(), 11);
}

TEST_F(WindowTest, ArrowsTurnTheirDiceAndPictures)
{
    startOn(3, 6, 12);
    EXPECT_EQ(shownPicture(1), pictureFile(3));
    // Command11 turns dice 2 and 3 together, from 6 and 12 to 16 and 11, and leaves die 1 on 3.
    click(QStringLiteral("Command11"));
    EXPECT_EQ(text(QStringLiteral("Label2")), "16");
    EXPECT_EQ(text(QStringLiteral("Label3")), "11");
    // Label1 still holds its caption from the design because a die's label is written only when
    // that die changes; a number here would mean die 1 was touched.
    EXPECT_EQ(text(QStringLiteral("Label1")), "Label1") << "die 1 did not turn";
    EXPECT_EQ(shownPicture(2), pictureFile(16));
    EXPECT_EQ(shownPicture(3), pictureFile(11));
    EXPECT_EQ(shownPicture(1), pictureFile(3));
    EXPECT_EQ(text(QStringLiteral("Text1")), "6,");
    EXPECT_EQ(selectedMarker(), 6);

    // This step starts from 3, 16, 11, the result of the step above, and turns all three dice, so
    // Label1 gets its first number.
    click(QStringLiteral("Command5"));
    EXPECT_EQ(text(QStringLiteral("Label1")), "11");
    EXPECT_EQ(text(QStringLiteral("Label2")), "20");
    EXPECT_EQ(text(QStringLiteral("Label3")), "16");
    EXPECT_EQ(shownPicture(1), pictureFile(11));
}

TEST_F(WindowTest, HelpModeShowsAndHidesMarkersAndCounter)
{
    startOn(3, 6, 12);
    EXPECT_FALSE(control(QStringLiteral("Label5"))->isVisible());
    choose(QStringLiteral("afficheaide"));
    for (int k = 1; k <= 12; ++k)
        EXPECT_TRUE(marker(k)->isVisible()) << k;
    EXPECT_TRUE(control(QStringLiteral("Label5"))->isVisible());
    // Two steps remain from 3, 6, 12, and marker 11 points at Command11, the first of them.
    // Turning help on therefore computes the hint at once, without waiting for a move.
    EXPECT_EQ(text(QStringLiteral("Label5")), "2");
    EXPECT_EQ(selectedMarker(), 11);

    choose(QStringLiteral("efface_aide"));
    for (int k = 1; k <= 12; ++k)
        EXPECT_FALSE(marker(k)->isVisible()) << k;
    EXPECT_FALSE(control(QStringLiteral("Label5"))->isVisible());
    // Selection and visibility are separate states: hiding the markers must not reset which one is
    // selected.
    EXPECT_EQ(selectedMarker(), 11) << "a hidden marker stays selected";
}

TEST_F(WindowTest, ClickOnAVisibleMarkerOnlySelectsIt)
{
    startOn(3, 6, 12);
    choose(QStringLiteral("afficheaide"));
    // The point is given explicitly; without one, mouseClick would aim at the widget's centre.
    QTest::mouseClick(marker(4), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(selectedMarker(), 4);
    // Neither the counter nor the dice may move: a marker is a hint, and clicking it is not a
    // step.
    EXPECT_EQ(text(QStringLiteral("Label5")), "2");
    EXPECT_EQ(shownPicture(1), pictureFile(3));
    click(QStringLiteral("Command11"));
    EXPECT_EQ(selectedMarker(), 6) << "the next step marks by its own rule again";
}

// Answers the real question box from inside its own event loop.
void answerQuestionWith(const QString &button, QString *seenText)
{
    // Must be called before the click that wins. The box runs a nested event loop inside that
    // click, so only a callback queued beforehand can reach it. The captures are copies, but
    // seenText still points into the caller, which is alive because the click returns only after
    // the answer.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *seenText = box->windowTitle() + "|" + box->text() + "|" + box->defaultButton()->text();
        for (QAbstractButton *candidate : box->buttons())
            if (candidate->text() == button)
                QTest::mouseClick(candidate, Qt::LeftButton);
    });
}

TEST_F(WindowTest, VictoryAnsweredYesDealsANewGameWithHelpOff)
{
    startOn(3, 6, 12);
    platform.realQuestionBox = true;
    choose(QStringLiteral("afficheaide"));
    click(QStringLiteral("Command11"));
    // The replay is dealt inside the winning click, so its codes have to be queued before Command6
    // is pressed.
    platform.dealNext(2, 2, 2);
    QString question;
    answerQuestionWith(QStringLiteral("&Oui"), &question);
    click(QStringLiteral("Command6"));
    EXPECT_EQ(question, "bravo|voulez vous rejouer|&Oui");
    EXPECT_EQ(shownPicture(1), pictureFile(2));
    EXPECT_EQ(text(QStringLiteral("Label4")), "");
    // Help was on before the victory; a replay after winning switches it off, while the replay
    // menu leaves it as it was.
    EXPECT_FALSE(marker(1)->isVisible());
    EXPECT_FALSE(platform.exitStatus.has_value());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, VictoryAnsweredNoClosesEverything)
{
    startOn(3, 6, 12);
    platform.realQuestionBox = true;
    click(QStringLiteral("Command11"));
    QString question;
    answerQuestionWith(QStringLiteral("&Non"), &question);
    click(QStringLiteral("Command6"));
    // The window object outlives its closing, so the victory banner and the counter can still be
    // read.
    EXPECT_EQ(text(QStringLiteral("Label4")), "  ... Bravo , vous avez gagné !!!");
    EXPECT_EQ(text(QStringLiteral("Label5")), "0");
    EXPECT_EQ(platform.exitStatus, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->hasEnded());
}

TEST_F(WindowTest, QuitAndCommand18EndTheProgram)
{
    for (const char *way : {"menuquitter", "Command18"}) {
        startOn(3, 6, 12);
        // The first way leaves 0 behind. Clearing it ensures that the 0 checked below comes from
        // the way under test.
        platform.exitStatus.reset();
        if (QString::fromUtf8(way) == "Command18")
            click(QStringLiteral("Command18"));
        else
            choose(QString::fromUtf8(way));
        EXPECT_EQ(platform.exitStatus, 0) << way;
        EXPECT_FALSE(window->isVisible()) << way;
    }
}

TEST_F(WindowTest, SolvedDealAnsweredNoNeverShowsTheWindow)
{
    // The deal 6, 12, 24 is already won, so the question comes up during startOn and its reply
    // must be in place before it.
    platform.replies = {false};
    startOn(6, 12, 24);
    EXPECT_EQ(platform.exitStatus, 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, ReplayMenuKeepsHelpMode)
{
    startOn(3, 6, 12);
    choose(QStringLiteral("afficheaide"));
    platform.dealNext(4, 2, 1);
    choose(QStringLiteral("menurejouer"));
    EXPECT_TRUE(marker(5)->isVisible());
    // The counter is worked out afresh for the new deal 4, 2, 1, and help stays on throughout.
    EXPECT_EQ(text(QStringLiteral("Label5")), "9");
    EXPECT_EQ(shownPicture(3), pictureFile(1));
}

TEST_F(WindowTest, MissingPictureEndsWithItsPath)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The directory is empty, so all three pictures are missing, yet just one failure is expected:
    // loading stops at die 1, whose code 3 gives vok3.bmp.
    platform.directory = directory.path();
    startOn(3, 6, 12);
    ASSERT_EQ(platform.failures.size(), 1);
    EXPECT_TRUE(platform.failures.front().contains(directory.path() + "/vok3.bmp"));
    EXPECT_EQ(platform.exitStatus, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, DiagnosticValueWithoutPictureEndsTheProgram)
{
    startOn(3, 6, 12);
    control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("-4"));
    click(QStringLiteral("Command17"));  // setting 6: -4 + 6 = 2, a real picture
    EXPECT_EQ(text(QStringLiteral("Label3")), "2");
    control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("-9"));
    click(QStringLiteral("Command13"));  // setting 2: -7, no picture
    // A single failure also proves that the earlier click on Command17, which gave 2, reported
    // none. The number goes into the file name as it is, sign included.
    ASSERT_EQ(platform.failures.size(), 1);
    EXPECT_TRUE(platform.failures.front().contains("/vok-7.bmp"));
    EXPECT_EQ(platform.exitStatus, 1);
}

TEST_F(WindowTest, UnreadableText2EndsTheProgramBeforeAnyDieChanges)
{
    startOn(3, 6, 12);
    control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("douze"));
    click(QStringLiteral("alea"));
    ASSERT_EQ(platform.failures.size(), 1);
    EXPECT_TRUE(platform.failures.front().contains("douze"));
    // Text2 is read before any die is set, so the picture of the original deal is still in place.
    EXPECT_EQ(shownPicture(1), pictureFile(3));
    EXPECT_EQ(platform.exitStatus, 1);
}

}  // namespace

namespace {

TEST_F(WindowTest, ScreenReadersHearFrenchNames)
{
    startOn(3, 6, 12);
    EXPECT_EQ(control(QStringLiteral("Command1"))->accessibleName(), "Dé de gauche : tourner vers le haut");
    EXPECT_EQ(control(QStringLiteral("Command7"))->accessibleName(), "Dé du milieu : tourner vers la gauche");
    EXPECT_EQ(control(QStringLiteral("Command12"))->accessibleName(), "Dé de droite : tourner vers le bas");
    EXPECT_EQ(marker(10)->accessibleName(), "Repère : dé de droite, vers la droite");
    // The spoken face is not the picture code: code 3 reads as face 3, 12 as face 6 and 16 as face
    // 4, which fits (code - 1) % 6 + 1.
    EXPECT_EQ(control(QStringLiteral("Image1"))->accessibleName(), "Dé de gauche : face 3 (magenta) devant");
    EXPECT_EQ(control(QStringLiteral("Image3"))->accessibleName(), "Dé de droite : face 6 (jaune) devant");
    click(QStringLiteral("Command11"));
    EXPECT_EQ(control(QStringLiteral("Image2"))->accessibleName(), "Dé du milieu : face 4 (bleu) devant");
    // The counter keeps its value even with help off, when Label5 is hidden: 2 steps less the one
    // just made.
    EXPECT_EQ(control(QStringLiteral("Label5"))->accessibleName(), "Coups restants : 1");
    EXPECT_EQ(control<QPushButton>(QStringLiteral("Command1"))->text(), "^") << "what shows is unchanged";
}

}  // namespace

namespace {

TEST_F(WindowTest, MissingFacesAreReplacedBySameMetricFaces)
{
    startOn(3, 6, 12);
    // QFontInfo reports the face actually matched, where QFont would only repeat the one
    // requested. The test therefore needs Liberation Sans on the machine that runs it.
    EXPECT_EQ(QFontInfo(window->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(control(QStringLiteral("Label4"))->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(control(QStringLiteral("Label2"))->font()).family(), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(control(QStringLiteral("Label4"))->font()).bold());
}

}  // namespace
