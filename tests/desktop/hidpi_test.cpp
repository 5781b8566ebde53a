// Run with QT_SCALE_FACTOR=2: every logical pixel is two device pixels.
#include "main_window_layout.h"
#include "twips_rect.h"
#include "window_fixture.h"

#include <QApplication>

namespace {

constexpr qreal doubleRatio = 2;

class DoubleRatioWindow : public WindowTest
{
protected:
    void SetUp() override { ASSERT_EQ(qApp->devicePixelRatio(), doubleRatio) << "run with QT_SCALE_FACTOR=2"; }

    static QImage doubleSizePictureFile(int code)
    {
        return QImage(QStringLiteral(TORVANES_APP_DIR "/vok%1@2x.bmp").arg(code)).convertToFormat(QImage::Format_RGB32);
    }

    // What the client area puts on screen, in device pixels.
    QImage renderedClientArea() const
    {
        return window->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(DoubleRatioWindow, WindowScalesAsAWhole)
{
    startOn(3, 6, 12);

    EXPECT_EQ(window->devicePixelRatio(), doubleRatio);
    const QWidget *client = window->centralWidget();
    EXPECT_EQ(client->size(), QSize(565, 236)) << "the same logical size as at ratio 1";
    EXPECT_GE(client->y(), window->menuBar()->geometry().bottom() + 1) << "the menu bar covers the dice";
    EXPECT_EQ(window->grab().size(), window->size() * 2);
}

// At ratio 1 every control stands on its layout rectangle; at ratio 2 the
// logical geometry must not move, so controls overlap only where the layout
// makes them (a hint marker overlaps its arrow by one pixel).
TEST_F(DoubleRatioWindow, ControlsKeepTheirRatioOneGeometry)
{
    startOn(3, 6, 12);
    choose(QStringLiteral("afficheaide"));

    for (const ControlLayout &layout : mainWindowLayout) {
        const QWidget *widget = control(QString::fromUtf8(layout.name));
        EXPECT_EQ(widget->geometry(), twipsRect(layout.left, layout.top, layout.width, layout.height)) << layout.name;
    }
}

// Eight deals put each of the 24 orientations on a die once.
TEST_F(DoubleRatioWindow, DiceShowTheirDoubleSizeRendersPixelForPixel)
{
    for (int first = 1; first <= 24; first += 3) {
        startOn(first, first + 1, first + 2);
        const QImage screen = renderedClientArea();
        for (int die = 1; die <= 3; ++die) {
            const int code = first + die - 1;
            const auto *box = control<QLabel>(QStringLiteral("Image%1").arg(die));
            const QPixmap shown = box->pixmap();
            EXPECT_EQ(shown.size(), QSize(170, 170)) << "code " << code;
            EXPECT_EQ(shown.devicePixelRatio(), doubleRatio) << "code " << code;

            const QRect devicePlace(box->pos() * 2, QSize(170, 170));
            EXPECT_EQ(screen.copy(devicePlace), doubleSizePictureFile(code))
                << "die " << die << " must show vok" << code << "@2x.bmp unscaled";
        }
    }
}

// The info window's picture: its double-size render, one picture pixel to
// one device pixel, where no label or button covers it (the top-left
// corner and the strip below the title).
TEST_F(DoubleRatioWindow, InfoPictureShowsItsDoubleSizeRenderPixelForPixel)
{
    startOn(3, 6, 12);
    choose(QStringLiteral("menuinfo"));
    QWidget *info = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("vok12"))
            info = widget;
    ASSERT_NE(info, nullptr);

    const QImage screen = info->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QStringLiteral(":/artwork/info@2x.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(1280, 796));
    for (const QRect devicePlace : {QRect(0, 0, 80, 80), QRect(0, 200, 1000, 40)})
        EXPECT_EQ(screen.copy(devicePlace), picture.copy(devicePlace))
            << "the info window must show info@2x.bmp unscaled at " << devicePlace.x() << ", " << devicePlace.y();
    info->close();
}

}  // namespace
