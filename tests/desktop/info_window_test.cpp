// The info window and its opener, driven as the main window drives them.
#include "info_window.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Checks how an InfoWindowOpener creates, reuses and forgets its window, then how that window
// looks. openWindow asks the opener to open and returns the window it holds; once closed, that
// window goes away by deferred deletion, so the tests call destroyClosedWindows before expecting a
// null pointer or a count of zero. The rectangle below is the client area in screen coordinates,
// and its size is also the fixed size of the window. The later tests compare flags, fonts, labels
// and focus with literal values, and the last ones compare pixels with the built-in picture.
constexpr QRect storedClientArea{18, 329, 639, 396};

void destroyClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class InfoWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (opener.window())
            opener.window()->close();
        destroyClosedWindows();
    }

    // The pointer is good only until the window is closed and its deletion delivered; ask again
    // after that.
    InfoWindow *openWindow()
    {
        opener.open();
        return opener.window();
    }

    InfoWindowOpener opener;
};

int infoWindowCount()
{
    int count = 0;
    // Counts by object name, hidden windows included, so a second window would show up even if it
    // were never visible.
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QStringLiteral("vok12") ? 1 : 0;
    return count;
}

TEST_F(InfoWindowTest, SecondOpenBringsTheSameWindowToTheFront)
{
    InfoWindow *first = openWindow();
    ASSERT_NE(first, nullptr);

    QWidget cover;  // stands for the main window, activated over the info window
    cover.show();
    cover.activateWindow();
    // Activation is asynchronous. Without this wait the info window might still be the active one,
    // and the last check would pass without the second open doing anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cover));

    InfoWindow *second = openWindow();
    EXPECT_EQ(second, first);
    EXPECT_EQ(infoWindowCount(), 1);
    EXPECT_TRUE(second->isVisible());
    // Visibility alone would also hold for a window behind the cover; becoming active shows that
    // it was raised.
    EXPECT_TRUE(QTest::qWaitForWindowActive(second));
}

TEST_F(InfoWindowTest, OpensAtItsStoredPlaceAndStaysWhereMoved)
{
    InfoWindow *window = openWindow();
    EXPECT_EQ(window->geometry(), storedClientArea);

    window->move(100, 120);
    // move places the frame while geometry leaves the frame out, so the position is read back
    // rather than assumed to be 100, 120.
    const QRect moved = window->geometry();
    openWindow();
    EXPECT_EQ(window->geometry(), moved);
}

TEST_F(InfoWindowTest, OkDestroysTheWindowAndTheNextOpenBuildsItAtItsStoredPlace)
{
    InfoWindow *window = openWindow();
    // Moved away first, so that finding the stored place at the end proves a new window was built
    // there.
    window->move(100, 120);

    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    destroyClosedWindows();
    EXPECT_EQ(opener.window(), nullptr);
    EXPECT_EQ(infoWindowCount(), 0);

    EXPECT_EQ(openWindow()->geometry(), storedClientArea);
}

TEST_F(InfoWindowTest, CloseRequestFromTheWindowSystemActsAsOk)
{
    InfoWindow *window = openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Closes the native window, the route a window manager takes, without touching the button. The
    // result must be the same even though the title bar offers no close button.
    window->windowHandle()->close();
    destroyClosedWindows();
    EXPECT_EQ(opener.window(), nullptr);
}

TEST_F(InfoWindowTest, OkOnTheLastWindowLeftEndsTheProgram)
{
    InfoWindow *window = openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Queued, so the click arrives once exec is running; closing the window before that would give
    // the loop nothing to end. With the button as context, the call is dropped if the button is
    // destroyed first.
    QTimer::singleShot(0, window->okButton(), [window] { QTest::mouseClick(window->okButton(), Qt::LeftButton); });
    // Guards against a hang should the program fail to end.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 makes exec return something other than 0, so a timeout fails the check below
    // instead of blocking the run.
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(10'000);

    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(InfoWindowTest, QuittingTheGameClosesTheInfoWindow)
{
    openWindow();

    QApplication::closeAllWindows();
    destroyClosedWindows();
    EXPECT_EQ(opener.window(), nullptr);
}

TEST_F(InfoWindowTest, TitleBarCarriesTheTitleAlone)
{
    const InfoWindow *window = openWindow();
    const Qt::WindowFlags flags = window->windowFlags();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("info"));
    // With this hint Qt leaves out its default title-bar buttons and keeps just those asked for,
    // which is why each button flag is checked as absent.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << "window flag " << int(button);
    EXPECT_EQ(window->parentWidget(), nullptr);
    // Equal minimum and maximum sizes keep the player from resizing the window.
    EXPECT_EQ(window->minimumSize(), storedClientArea.size());
    EXPECT_EQ(window->maximumSize(), storedClientArea.size());
}

TEST_F(InfoWindowTest, WindowAndOkButtonUseTheWindowFont)
{
    const InfoWindow *window = openWindow();
    const QFont font = window->font();

    // This is the family asked for, not the one the system substitutes, so the check holds on
    // machines without that font.
    EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(window->okButton()->font(), font);
    EXPECT_EQ(window->okButton()->text(), QStringLiteral("Ok"));
    EXPECT_EQ(window->okButton()->geometry(), QRect(96, 296, 41, 33));
}

TEST_F(InfoWindowTest, NoticeIsOneSentenceOfSixtyTwoCharacters)
{
    const QString notice = openWindow()->noticeLabel()->text();

    // The size counts UTF-16 units; the accented é in "édition" is one of them.
    EXPECT_EQ(notice.size(), 62) << notice.toStdString();
    EXPECT_FALSE(notice.contains(u'\n'));
    EXPECT_TRUE(notice.contains(QStringLiteral("les auteurs des torvanes")));
    EXPECT_TRUE(notice.contains(QStringLiteral("2026")));
    EXPECT_TRUE(notice.contains(QStringLiteral("édition 1.00")));
}

// What one label must look like. The name is the object name used to find it, and the place is
// relative to the window, not to the screen.
struct LabelCase
{
    const char *name;
    qreal pointSize;
    QColor colour;
    Qt::Alignment alignment;
    QRect place;
};

const LabelCase labelCases[] = {
    {"Etiquette1", 24, QColor(0, 0, 192), Qt::AlignHCenter | Qt::AlignTop, QRect(40, 48, 481, 41)},
    {"Etiquette2", 13.5, QColor(0, 0, 255), Qt::AlignLeft | Qt::AlignTop, QRect(272, 264, 329, 89)},
};

TEST_F(InfoWindowTest, LabelsDrawTheirOwnFontAndColourStraightOnThePicture)
{
    const InfoWindow *window = openWindow();
    for (const LabelCase &expected : labelCases) {
        SCOPED_TRACE(expected.name);
        const auto *label = window->findChild<QLabel *>(QString::fromLatin1(expected.name));
        ASSERT_NE(label, nullptr);
        // Again the requested name: the face actually drawn may be another.
        EXPECT_EQ(label->font().family(), QStringLiteral("Artist"));
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), expected.pointSize);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), expected.colour);
        EXPECT_EQ(label->alignment(), expected.alignment);
        EXPECT_EQ(label->geometry(), expected.place);
        EXPECT_TRUE(label->wordWrap());
        // A filled background would hide the picture behind the text.
        EXPECT_FALSE(label->autoFillBackground());
    }
    EXPECT_EQ(window->titleLabel()->text(), QStringLiteral("Les torvanes"));
}

TEST_F(InfoWindowTest, OkIsTheOnlyControlThatTakesTheFocus)
{
    InfoWindow *window = openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The search is recursive, so children nested inside other widgets are checked too.
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (child != window->okButton()) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), window->okButton());
    // With a single focusable widget, Tab has nowhere else to go and must leave the focus on Ok.
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->okButton());
}

TEST_F(InfoWindowTest, OkButtonShowsRed)
{
    QPushButton *ok = openWindow()->okButton();
    const QImage face = ok->grab().toImage();

    EXPECT_EQ(face.pixelColor(6, 6), QColor(255, 0, 0));
    // Mirrors the first point: on the 41 by 33 button it is (34, 26), which like (6, 6) has six
    // pixels between it and the nearest edges, clear of the border and of the centred text.
    EXPECT_EQ(face.pixelColor(face.width() - 7, face.height() - 7), QColor(255, 0, 0));
}

// Gives a null image when the resource is not built in, so callers test for the file first and
// skip.
QImage infoPicture()
{
    return QImage(QStringLiteral(":/artwork/info.bmp"));
}

TEST(InfoPictureTest, IsAnEightBitPictureOf640By398With256Colours)
{
    if (!QFile::exists(QStringLiteral(":/artwork/info.bmp")))
        GTEST_SKIP() << "the info picture is not built into the program";
    // Taken as loaded: converting it first would lose the 8-bit depth and the colour table checked
    // here.
    const QImage picture = infoPicture();

    EXPECT_EQ(picture.size(), QSize(640, 398));
    EXPECT_EQ(picture.depth(), 8);
    EXPECT_EQ(picture.colorCount(), 256);
}

TEST_F(InfoWindowTest, PictureIsDrawnUnscaledFromTheTopLeftCorner)
{
    if (!QFile::exists(QStringLiteral(":/artwork/info.bmp")))
        GTEST_SKIP() << "the info picture is not built into the program";
    // Both images go to the same 32-bit format, so that palette colours and screen pixels compare
    // as plain values.
    const QImage picture = infoPicture().convertToFormat(QImage::Format_RGB32);
    // The window is 639 by 396 and the picture 640 by 398, so one column and two rows are cut off.
    // Point (638, 395), the window's last pixel, must equal the picture's own (638, 395); a
    // picture squeezed to fit would show its corner (639, 397) there.
    const QImage shown = openWindow()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Corners and edges of the client area, away from the controls.
    for (const QPoint point :
         {QPoint(0, 0), QPoint(638, 0), QPoint(0, 395), QPoint(638, 395), QPoint(319, 150), QPoint(20, 200)})
        EXPECT_EQ(shown.pixel(point), picture.pixel(point)) << point.x() << ", " << point.y();
}

}  // namespace
