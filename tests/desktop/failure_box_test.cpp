// The failure box shows its message word for word, whatever markup the
// text of Text2 or the program's directory holds: the real main window,
// the real box.
#include "picture_copy.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace {

// What a failure box showed, read while it is open; the box is then closed.
struct ShownBox
{
    QString text;       // the message given to the box
    QString displayed;  // the text its label shows, as a reader would select it
    Qt::TextFormat format = Qt::AutoText;
};

// The text a label shows: all of it selected, as the player would select it
// with the mouse (the label's own document, markup already rendered).
QString displayedText(QLabel *label)
{
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    label->setSelection(0, static_cast<int>(label->text().size()));
    return label->selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// Watches for the modal failure box from now on; once it is open, reads it
// and closes it. `shown` is set then.
void readFailureBoxWhenOpen(std::optional<ShownBox> &shown)
{
    auto *poll = new QTimer;
    auto *waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, &shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            shown = ShownBox{box->text(), label ? displayedText(label) : QString(), box->textFormat()};
            box->done(QMessageBox::Ok);
        }
        if (box || waited->hasExpired(20000)) {
            poll->deleteLater();
            delete waited;
        }
    });
    poll->start(10);
}

class FailureBoxTest : public WindowTest
{
protected:
    void SetUp() override { platform.realFailureBox = true; }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Clicks the diagnostic button "alea" with `text2` in Text2: the
    // failure it reports, as the box showed it.
    std::optional<ShownBox> failWith(const QString &text2)
    {
        platform.failures.clear();
        startOn(3, 6, 12);
        control<QLineEdit>(QStringLiteral("Text2"))->setText(text2);
        std::optional<ShownBox> shown;
        readFailureBoxWhenOpen(shown);
        click(QStringLiteral("alea"));
        return shown;
    }

    void expectShownWordForWord(const std::optional<ShownBox> &shown, const QString &quoted)
    {
        ASSERT_EQ(platform.failures.size(), 1);
        const QString message = platform.failures.front();
        EXPECT_TRUE(message.contains(quoted)) << message.toStdString();
        ASSERT_TRUE(shown.has_value()) << "no failure box opened";
        EXPECT_EQ(shown->text, message);
        EXPECT_EQ(shown->displayed.toStdString(), message.toStdString());
        EXPECT_EQ(shown->format, Qt::PlainText);
    }
};

// Each short enough for the message to quote it whole.
const QStringList hostileTexts{
    QStringLiteral("<b>gras</b><a href=\"#x\">lien</a>"),
    QStringLiteral("<img src=\"vok1.bmp\">"),
    QStringLiteral("&lt;b&gt;entité&lt;/b&gt;"),
    QStringLiteral("<!-- caché -->reste"),
    QStringLiteral("<p>un</p><p>deux</p>"),
    QStringLiteral("x<b y"),
};

TEST_F(FailureBoxTest, ShowsAHostileText2WordForWord)
{
    QLocale::setDefault(QLocale::c());
    for (const QString &text2 : hostileTexts) {
        SCOPED_TRACE(text2.toStdString());
        expectShownWordForWord(failWith(text2), QStringLiteral("« ") + text2 + QStringLiteral(" »"));
    }
}

// The program's directory holds every picture but vok7.bmp: Text2 at "6"
// and setting "1" put every die on 7, whose path the message quotes.
TEST_F(FailureBoxTest, ShowsAHostileDirectoryNameWordForWord)
{
    QLocale::setDefault(QLocale::c());
    for (const QString &name : hostileTexts) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir parent;
        ASSERT_TRUE(parent.isValid());
        const QString directory = parent.filePath(name);
        ASSERT_TRUE(QDir().mkpath(directory));
        for (int code = 1; code <= 24; ++code)
            if (code != 7) {
                ASSERT_TRUE(
                    QFile::copy(PictureCopy::original(code), directory + QStringLiteral("/vok%1.bmp").arg(code)));
            }
        platform.directory = directory;
        expectShownWordForWord(failWith(QStringLiteral("6")), directory + QStringLiteral("/vok7.bmp"));
    }
}

}  // namespace
