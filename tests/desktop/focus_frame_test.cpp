// The keyboard focus shows on every kind of control of the main window and
// on the info window's Ok, by pixels: the focused control against itself
// unfocused.
#include "info_window.h"
#include "window_fixture.h"

#include <QApplication>

#include <cstdlib>
#include <vector>

namespace {

int luminance(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// The pixels of the 1-pixel rectangle drawn `inset` pixels inside `size`.
std::vector<QPoint> innerOutline(QSize size, int inset)
{
    const QRect frame = QRect(QPoint(0, 0), size).adjusted(inset, inset, -inset, -inset);
    std::vector<QPoint> points;
    for (int x = frame.left(); x <= frame.right(); ++x)
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            if (x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom())
                points.emplace_back(x, y);
    return points;
}

// The focus must read: along a rectangle just inside the control, at
// least every other pixel stands out from what lay there unfocused.
void expectFocusReads(const QImage &unfocused, const QImage &focused, const char *what)
{
    ASSERT_EQ(unfocused.size(), focused.size()) << what;
    ASSERT_NE(unfocused, focused) << what << ": the focus does not show";
    const std::vector<QPoint> outline = innerOutline(focused.size(), 2);
    int standingOut = 0;
    for (const QPoint &point : outline)
        if (std::abs(luminance(focused.pixel(point)) - luminance(unfocused.pixel(point))) >= 100)
            ++standingOut;
    EXPECT_GE(standingOut * 2, static_cast<int>(outline.size()) - 2)
        << what << ": " << standingOut << " of " << outline.size() << " pixels of the frame stand out";
}

QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class FocusFrameTest : public WindowTest
{
protected:
    void startActive()
    {
        startOn(3, 6, 12);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

TEST_F(FocusFrameTest, ShowsOnCommand2FromTheFirstFrame)
{
    startActive();
    QWidget *first = control(QStringLiteral("Command2"));
    ASSERT_TRUE(first->hasFocus());
    const QImage focused = grabbed(first);
    control(QStringLiteral("Command9"))->setFocus();
    expectFocusReads(grabbed(first), focused, "Command2");
}

TEST_F(FocusFrameTest, ReadsOnEveryKindOfControl)
{
    startActive();
    choose(QStringLiteral("afficheaide"));  // shows the markers; Option1(11) is selected, so a tab stop
    ASSERT_EQ(selectedMarker(), 11);
    for (const char *name : {"Command2", "Command3", "Command5", "Command12", "Option1(11)"}) {
        QWidget *widget = control(QString::fromUtf8(name));
        control(QStringLiteral("Command9"))->setFocus();
        const QImage unfocused = grabbed(widget);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus()) << name;
        expectFocusReads(unfocused, grabbed(widget), name);
    }
}

TEST_F(FocusFrameTest, TabMovesTheFrameFromArrowToArrow)
{
    startActive();
    QWidget *command2 = control(QStringLiteral("Command2"));
    QWidget *command3 = control(QStringLiteral("Command3"));
    const QImage command2Focused = grabbed(command2);
    const QImage command3Unfocused = grabbed(command3);
    QTest::keyClick(command2, Qt::Key_Tab);
    ASSERT_TRUE(command3->hasFocus());
    expectFocusReads(grabbed(command2), command2Focused, "Command2 after Tab");
    expectFocusReads(command3Unfocused, grabbed(command3), "Command3 after Tab");
}

TEST(InfoFocusFrame, ShowsOnTheRedOk)
{
    InfoWindowOpener opener;
    opener.open();
    InfoWindow *info = opener.window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(info));
    QPushButton *ok = info->okButton();
    ASSERT_TRUE(ok->hasFocus());
    const QImage focused = grabbed(ok);
    ok->clearFocus();
    expectFocusReads(grabbed(ok), focused, "Ok");
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
