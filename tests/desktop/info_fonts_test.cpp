// The info window's "Artist" texts in the face the program chooses: URW's
// Z003 where fonts-urw-base35 is installed (the package only recommends it),
// else Liberation Sans, whatever other fonts the machine has. CTest runs
// this suite once with each fontconfig setting of fontconfig/.
#include "info_window.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class InfoFontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        opener.open();
        window = opener.window();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        if (window)
            window->close();
    }

    InfoWindowOpener opener;
    InfoWindow *window = nullptr;
};

// TORVANES_ARTIST_FACE names the face expected.
TEST_F(InfoFontsTest, ArtistTextsUseTheExpectedFace)
{
    const QString expected = qEnvironmentVariable("TORVANES_ARTIST_FACE");
    ASSERT_FALSE(expected.isEmpty()) << "the run names the face it expects";
    for (const QLabel *label : {window->titleLabel(), window->noticeLabel()}) {
        // Qt names the foundry after the family where two foundries share it.
        const std::string face = QFontInfo(label->font()).family().section(QStringLiteral(" ["), 0, 0).toStdString();
        EXPECT_EQ(face, expected.toStdString()) << label->objectName().toStdString();
    }
}

// Word-wrapped in its box, each text needs no more room than the box has:
// nothing is cut off at the bottom or the right. The window is left as a
// screenshot for a look.
TEST_F(InfoFontsTest, EachTextFitsItsBox)
{
    for (const QLabel *label : {window->titleLabel(), window->noticeLabel()}) {
        const QRect box = label->contentsRect();
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(box, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
        EXPECT_TRUE(box.contains(needed)) << label->objectName().toStdString() << " needs " << needed.width() << "x"
                                          << needed.height() << " in " << box.width() << "x" << box.height();
    }
    const QString file = QStringLiteral("%1/info-window-%2.png")
                             .arg(QStringLiteral(TORVANES_SCREENSHOT_DIR), qEnvironmentVariable("TORVANES_FONT_CASE"));
    EXPECT_TRUE(window->grab().toImage().save(file)) << file.toStdString();
}

}  // namespace
