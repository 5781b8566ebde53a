// The replay question as the real program asks it: a modal box with Oui
// and Non only, placed clear of the banner and the dice.
#include "question_box.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

// Runs `action` on the question box from inside its own event loop; the
// action must answer the question, or the test would wait forever.
void whenTheQuestionShows(std::function<void(QMessageBox *)> action)
{
    // Call this before the click that wins, since that click returns only once the box is
    // answered. For the same reason an action may capture the test's local variables by reference.
    QTimer::singleShot(0, [action] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no question box";
        action(box);
        if (box->isVisible()) {
            ADD_FAILURE() << "the question is still open";
            // Ends the box's event loop so that a forgotten answer becomes a failed test, not one
            // that hangs.
            box->done(QDialog::Rejected);
        }
    });
}

// The caption must include its "&". The result is null when no button matches, and callers use it
// unchecked.
QAbstractButton *buttonCaptioned(QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == caption)
            return button;
    return nullptr;
}

class QuestionBoxTest : public WindowTest
{
protected:
    // Command17 with Text2 at "0" puts every die on 6: won at once.
    void winWithDealAfterwards(int a, int b, int c)
    {
        // The real box and the next deal are both set up before the click, because the question
        // and any new game happen inside it.
        platform.realQuestionBox = true;
        platform.dealNext(a, b, c);
        click(QStringLiteral("Command17"));
    }

    // Suits only deals of three equal codes, such as 2, 2, 2, as it expects the same picture on
    // each die.
    void expectNewGameOn(int code)
    {
        EXPECT_FALSE(platform.exitStatus.has_value()) << "the program must go on";
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->hasEnded());
        EXPECT_EQ(text(QStringLiteral("Label4")), "");
        for (int die = 1; die <= 3; ++die)
            EXPECT_EQ(shownPicture(die), pictureFile(code)) << "die " << die;
    }

    QRect onScreen(const QString &name) const
    {
        const QWidget *widget = control(name);
        // The box is a window of its own with a frame in screen coordinates, so the widget's place
        // is converted before the two are compared.
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }

    // Wins, notes where the question box stands once shown, then closes it.
    QRect questionBoxPlace()
    {
        QRect box;
        whenTheQuestionShows([&](QMessageBox *question) {
            // Read while the box is still shown, with its title bar and borders included. Closing
            // it counts as a wish to replay, which is why a deal is queued.
            box = question->frameGeometry();
            question->close();
        });
        winWithDealAfterwards(2, 2, 2);
        return box;
    }

    void expectClearOfBannerAndDice(const QRect &box) const
    {
        for (const char *name : {"Label4", "Image1", "Image2", "Image3"})
            EXPECT_FALSE(box.intersects(onScreen(QString::fromUtf8(name))))
                << "the question box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                << " hides " << name;
    }
};

TEST_F(QuestionBoxTest, OffersOuiAndNonWithOuiAsDefault)
{
    startOn(3, 6, 12);
    QStringList captions;
    QString title;
    QString prompt;
    QString defaultButton;
    // Starts from a value the check below rejects, so the test fails if the action never ran.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenTheQuestionShows([&](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            captions << button->text();
        title = box->windowTitle();
        prompt = box->text();
        defaultButton = box->defaultButton()->text();
        icon = box->icon();
        buttonCaptioned(box, QStringLiteral("&Oui"))->click();
    });
    winWithDealAfterwards(2, 2, 2);
    // Button order depends on the platform's style, so the captions are sorted before comparison.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Non", "&Oui"}));
    EXPECT_EQ(title, "bravo");
    EXPECT_EQ(prompt, "voulez vous rejouer");
    EXPECT_EQ(defaultButton, "&Oui");
    EXPECT_EQ(icon, QMessageBox::Question);
    expectNewGameOn(2);
}

TEST_F(QuestionBoxTest, EscapeLeavesTheQuestionOpen)
{
    startOn(3, 6, 12);
    bool openAfterEscapeOnTheBox = false;
    bool openAfterEscapeOnTheFocusedButton = false;
    whenTheQuestionShows([&](QMessageBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
        openAfterEscapeOnTheBox = box->isVisible();
        // A key normally reaches the focused button first and passes to the box only if the button
        // ignores it, so Escape is tried at both places.
        QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
        openAfterEscapeOnTheFocusedButton = box->isVisible() && QApplication::activeModalWidget() == box;
        buttonCaptioned(box, QStringLiteral("&Oui"))->click();
    });
    winWithDealAfterwards(2, 2, 2);
    EXPECT_TRUE(openAfterEscapeOnTheBox);
    EXPECT_TRUE(openAfterEscapeOnTheFocusedButton);
    expectNewGameOn(2);
}

// A window manager's close command arrives as a close event; the program's
// own close() takes the same road.
TEST_F(QuestionBoxTest, ClosingTheQuestionStartsANewGame)
{
    struct Way
    {
        const char *name;
        std::function<void(QMessageBox *)> close;
    };
    const std::array ways{
        Way{"close()", [](QMessageBox *box) { box->close(); }},
        Way{"a close event from the window system",
            [](QMessageBox *box) {
                QCloseEvent event;
                // Sent to the native window rather than the widget, which is where the window
                // system delivers it. The handle exists because the box is already shown.
                QApplication::sendEvent(box->windowHandle(), &event);
            }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        startOn(3, 6, 12);
        whenTheQuestionShows(way.close);
        winWithDealAfterwards(4, 4, 4);
        expectNewGameOn(4);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the question box is gone";
    }
}

// The captions' "&" letters show underlined; each answers, alone or with
// Alt, wherever the focus stands in the box. Enter answers the button that
// has the focus: Oui, the default, unless the player moved it.
TEST_F(QuestionBoxTest, AccessKeysAndEnterAnswer)
{
    struct Case
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Moves the focus to Non before the key is sent; otherwise it stays on the default, Oui.
        bool focusOnNon;
        bool answersOui;
    };
    const std::array cases{
        Case{"O", Qt::Key_O, Qt::NoModifier, false, true},
        Case{"Alt+O from Non", Qt::Key_O, Qt::AltModifier, true, true},
        Case{"N", Qt::Key_N, Qt::NoModifier, false, false},
        Case{"Alt+N", Qt::Key_N, Qt::AltModifier, false, false},
        Case{"Enter", Qt::Key_Return, Qt::NoModifier, false, true},
        Case{"Enter on Non", Qt::Key_Return, Qt::NoModifier, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cases answered with Non leave 0 behind. Uncleared, it would make the next Non case pass
        // without an answer and the next Oui case fail.
        platform.exitStatus.reset();
        startOn(3, 6, 12);
        bool underlined = false;
        whenTheQuestionShows([&](QMessageBox *box) {
            // Asked of the box's own style, with the box passed along, since a style may answer
            // differently for each widget.
            underlined = box->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, box) != 0;
            // Alt and a letter is a shortcut of the active window.
            box->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            if (c.focusOnNon)
                buttonCaptioned(box, QStringLiteral("&Non"))->setFocus();
            // Sent to the focused widget, so that Enter answers whichever button holds the focus.
            QTest::keyClick(box->focusWidget(), c.key, c.modifiers);
            // A button pressed by a key shows itself pressed for a moment.
            EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); })) << "the key answers";
        });
        winWithDealAfterwards(4, 4, 4);
        EXPECT_TRUE(underlined) << "the access keys show underlined";
        if (c.answersOui)
            expectNewGameOn(4);
        else
            EXPECT_EQ(platform.exitStatus, 0) << "Non ends the program";
    }
}

TEST_F(QuestionBoxTest, NonEndsTheProgram)
{
    startOn(3, 6, 12);
    whenTheQuestionShows(
        [](QMessageBox *box) { QTest::mouseClick(buttonCaptioned(box, QStringLiteral("&Non")), Qt::LeftButton); });
    winWithDealAfterwards(2, 2, 2);
    EXPECT_EQ(platform.exitStatus, 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(QuestionBoxTest, StandsBelowTheWindowClearOfBannerAndDice)
{
    startOn(3, 6, 12);
    const QRect box = questionBoxPlace();
    expectClearOfBannerAndDice(box);
    // bottom() is the frame's last row, so the box starts on the row after it, touching the window
    // without covering it.
    EXPECT_EQ(box.top(), window->frameGeometry().bottom() + 1) << "just below the main window";
    EXPECT_TRUE(window->screen()->availableGeometry().contains(box));
}

TEST_F(QuestionBoxTest, StandsAboveAWindowAtTheBottomOfTheScreen)
{
    startOn(3, 6, 12);
    const QRect screen = window->screen()->availableGeometry();
    // Puts the frame's last row on the last usable row of the screen, which leaves no room below
    // and forces the box above.
    window->move(window->x(), screen.bottom() + 1 - window->frameGeometry().height());
    const QRect box = questionBoxPlace();
    expectClearOfBannerAndDice(box);
    EXPECT_EQ(box.bottom() + 1, window->frameGeometry().top()) << "just above the main window";
    EXPECT_TRUE(screen.contains(box));
}

TEST(QuestionBoxPlace, BelowElseAboveElseLeftToTheToolkit)
{
    const QRect screen(0, 0, 1000, 700);
    const QSize box(200, 100);
    struct Case
    {
        const char *what;
        QRect owner;
        // Empty when the box fits neither below nor above, which leaves the placing to the
        // toolkit.
        std::optional<QPoint> place;
    };
    // The box is centred on its owner: 100 + (600 - 200) / 2 = 300. Below, an owner ending at 600
    // leaves exactly the 100 rows needed up to 700; one ending at 601 does not, so the box goes to
    // 300 - 100 = 200. An owner starting at 99 lacks one row above. Sideways the result is
    // clamped: -200 becomes 0 and 900 becomes 800.
    const std::array cases{
        Case{"room below", {100, 100, 600, 300}, QPoint(300, 400)},
        Case{"exactly room below", {100, 100, 600, 500}, QPoint(300, 600)},
        Case{"no room below", {100, 300, 600, 301}, QPoint(300, 200)},
        Case{"exactly room above", {100, 100, 600, 550}, QPoint(300, 0)},
        Case{"room on neither side", {100, 99, 600, 550}, std::nullopt},
        Case{"kept on screen at the left", {-300, 100, 400, 300}, QPoint(0, 400)},
        Case{"kept on screen at the right", {800, 100, 400, 300}, QPoint(800, 400)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeClearOf(c.owner, box, screen), c.place) << c.what;
    // The height would fit below the owner, so the width alone must be enough to refuse a place.
    EXPECT_EQ(placeClearOf({0, 0, 100, 100}, {1200, 50}, screen), std::nullopt) << "wider than the screen";
}

}  // namespace
