// Odd texts in the diagnostic box Text2, through the real main window: a
// diagnostic button either puts all three dice on one defined value or
// reports the failure with no die changed; nothing else.
#include "picture_copy.h"
#include "window_fixture.h"

#include <QLocale>

#include <array>
#include <optional>
#include <string>

namespace {

// One text typed into Text2 and the button pressed with it. The expected value is the number plus
// the setting, rounded to the nearest integer with halves going to the even one: 1.5 gives 2 with
// setting 1 (from 2.5) and 4 with setting 2 (from 3.5).
struct Text2Case
{
    QLocale locale;
    QString text;
    // From 1 to 6, the position in settingButtons counted from one: 1 presses alea, 6 presses
    // Command17.
    int setting;
    std::optional<int> value;  // none: the setting must fail
};

// These locales differ in decimal separator or digits, so one text can be a number here and not
// there: 1,5 is accepted in French and refused in C.
const QLocale french(QLocale::French, QLocale::France);
const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
const QLocale persian(QLocale::Persian, QLocale::Iran);
const QLocale marathi(QLocale::Marathi, QLocale::India);  // Devanagari digits

// The 16-bit limit holds for the sum, not for the text: -32769 with setting 1 gives -32768 and
// passes, while 32767 with setting 1 gives 32768 and fails. A number too small for a double counts
// as zero, so 1e-400 with setting 1 gives 1.
std::vector<Text2Case> text2Cases()
{
    const QLocale c = QLocale::c();
    // The text box keeps the first 32767 characters of a longer text.
    const QString longNumber = QString(99999, u'0') + u'4';
    // Cut to 32767 characters, longNumber loses its final 4 and is all zeros, hence 1 with setting
    // 1; the 4 followed by spaces keeps its digit and gives 5.
    return {
        {c, "", 1, std::nullopt},
        {c, "   ", 1, std::nullopt},
        {c, "douze", 1, std::nullopt},
        {c, "0x10", 1, std::nullopt},
        {c, " 12 ", 1, 13},
        {c, "1e3", 1, 1001},
        {french, "1e3", 1, 1001},
        {french, "1,5", 1, 2},
        {french, "1,5", 2, 4},
        {french, "1.5", 1, std::nullopt},
        {c, "1.5", 1, 2},
        {c, "1.5", 2, 4},
        {c, "1,5", 1, std::nullopt},
        {c, "-32769", 1, -32768},
        {c, "-32770", 1, std::nullopt},
        {c, "32766", 1, 32767},
        {c, "32767", 1, std::nullopt},
        {c, "32767", 6, std::nullopt},
        {c, "NaN", 1, std::nullopt},
        {c, "inf", 1, std::nullopt},
        {c, "-inf", 3, std::nullopt},
        {c, QString(100000, u'7'), 1, std::nullopt},
        {c, longNumber, 1, 1},
        {c, QStringLiteral("4") + QString(99999, u' '), 1, 5},
        {c, QStringLiteral("١٢"), 1, std::nullopt},
        {french, QStringLiteral("١٢"), 1, std::nullopt},
        {arabic, QStringLiteral("١٢"), 1, 13},
        // The browser's language-tag table has the same texts.
        {arabic, QStringLiteral("١٫٥"), 2, 4},
        {arabic, QStringLiteral("1٫5"), 2, 4},
        {persian, QStringLiteral("۱٫۵"), 2, 4},
        {persian, QStringLiteral("1٫5"), 2, 4},
        {marathi, QStringLiteral("१.५"), 2, 4},
        {marathi, "1.5", 2, 4},
        {c, "1e-400", 1, 1},
        {c, "-1e-400", 3, 3},
        {french, QStringLiteral("0,") + QString(400, u'0') + u'1', 2, 2},
        {c, "1e400", 1, std::nullopt},
        {french, "-1E400", 1, std::nullopt},
    };
}

class DiagnosticTextTest : public WindowTest
{
protected:
    // The default locale belongs to the whole process and both tests change it, so it is put back
    // for the tests that run afterwards.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void expectAllDiceOn(int value, const PictureCopy &pictures)
    {
        EXPECT_TRUE(platform.failures.isEmpty()) << platform.failures.join(' ').toStdString();
        // QImage equality also compares the pixel format, so the file is brought to RGB32 first.
        const QImage inFile = QImage(pictures.path(value)).convertToFormat(QImage::Format_RGB32);
        for (int die = 1; die <= 3; ++die) {
            EXPECT_EQ(text(QStringLiteral("Label%1").arg(die)).toStdString(), std::to_string(value));
            EXPECT_EQ(shownPicture(die), inFile) << "die " << die;
        }
    }

    // Looks for the first ten characters of the typed text only, since a text of 100000 characters
    // must not be repeated whole in a message kept under 200.
    void expectReportedWithNoDieChanged(const QString &text2)
    {
        ASSERT_EQ(platform.failures.size(), 1);
        const QString message = platform.failures.front();
        EXPECT_TRUE(message.contains(QStringLiteral("« ") + text2.left(10))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral(".bmp"))) << "the text fails, not a picture";
        EXPECT_LT(message.size(), 200);
        EXPECT_EQ(platform.exitStatus, 1);
        // The codes given to startOn. The labels must still read Label1 to Label3 and the dice
        // still show these pictures, so a setting has to fail before it touches the first die.
        const std::array dealt{3, 6, 12};
        for (int die = 1; die <= 3; ++die) {
            EXPECT_EQ(text(QStringLiteral("Label%1").arg(die)).toStdString(), "Label" + std::to_string(die));
            EXPECT_EQ(shownPicture(die), pictureFile(dealt[static_cast<std::size_t>(die - 1)])) << "die " << die;
        }
    }
};

TEST_F(DiagnosticTextTest, GivesADefinedValueOrReportsTheFailure)
{
    const std::array settingButtons{"alea", "Command13", "Command14", "Command15", "Command16", "Command17"};
    for (const Text2Case &c : text2Cases()) {
        SCOPED_TRACE(QStringLiteral("%1 « %2 » with setting %3")
                         .arg(c.locale.name(), c.text.left(12))
                         .arg(c.setting)
                         .toStdString());
        QLocale::setDefault(c.locale);
        PictureCopy pictures;
        // Every defined value, inside 1..24 or not, gets a picture file.
        if (c.value && (*c.value < 1 || *c.value > 24)) {
            // A value such as 1001 or -32768 would otherwise fail for want of a picture, although
            // its text was accepted. Values in 1..24 are left out because QFile::copy does not
            // overwrite an existing file.
            ASSERT_TRUE(QFile::copy(PictureCopy::original(1), pictures.path(*c.value)));
        }
        platform.directory = pictures.directory();
        // The same platform object serves the whole loop, so a failure left from the previous case
        // would be counted in this one.
        platform.failures.clear();
        platform.exitStatus.reset();
        startOn(3, 6, 12);

        control<QLineEdit>(QStringLiteral("Text2"))->setText(c.text);
        click(QString::fromUtf8(settingButtons[static_cast<std::size_t>(c.setting - 1)]));

        if (c.value)
            expectAllDiceOn(*c.value, pictures);
        else
            expectReportedWithNoDieChanged(c.text);
    }
}

// A number too large for 16 bits, however large, is out of range; only a
// text that is no number at all is "not a number".
TEST_F(DiagnosticTextTest, SaysWhetherTheTextIsNoNumberOrOutOfRange)
{
    const QString outOfRange = QStringLiteral("sort des entiers de 16 bits");
    const QString notANumber = QStringLiteral("n’est pas un nombre");
    struct Case
    {
        QLocale locale;
        QString text;
        QString message;
    };
    // The French 1.5e400 is no number because the separator there is a comma, whatever its size;
    // 1e lacks the digits of its exponent. A 1 followed by 400 zeros exceeds what a double can
    // hold, yet must be reported as out of range.
    const std::array cases{
        Case{QLocale::c(), "1e400", outOfRange},
        Case{QLocale::c(), "-1e400", outOfRange},
        Case{french, QStringLiteral("1") + QString(400, u'0'), outOfRange},
        Case{QLocale::c(), "40000", outOfRange},
        Case{QLocale::c(), "1e", notANumber},
        Case{french, "1.5e400", notANumber},
        Case{QLocale::c(), "douze", notANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(12).toStdString());
        QLocale::setDefault(c.locale);
        platform.failures.clear();
        startOn(3, 6, 12);
        control<QLineEdit>(QStringLiteral("Text2"))->setText(c.text);
        click(QStringLiteral("alea"));
        ASSERT_EQ(platform.failures.size(), 1);
        EXPECT_TRUE(platform.failures.front().contains(c.message)) << platform.failures.front().toStdString();
    }
}

}  // namespace
