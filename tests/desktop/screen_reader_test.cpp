// What a screen reader hears, through Qt's accessibility interfaces of the
// real windows, and Qt's own texts in French.
#include "info_window.h"
#include "main_window_layout.h"
#include "qt_translations.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// The object must have an accessible interface, as widgets do.
QString heardName(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// Every text of an accessible object's subtree, its own name first.
QStringList heardTexts(QAccessibleInterface *interface)
{
    // Goes depth first, so a parent's name comes before those of its children, and empty names
    // stay in the list.
    QStringList texts{interface->text(QAccessible::Name)};
    for (int i = 0; i < interface->childCount(); ++i)
        texts += heardTexts(interface->child(i));
    return texts;
}

// An empty subclass gives these tests a suite name of their own while they keep the fixture's
// window and helpers.
class ScreenReaderTest : public WindowTest
{};

// What screen readers are told: every message is the notification
// "announcement" shown anew with the message as its name.
class Announcements : public QObject
{
public:
    // Messages shown before this object exists are not recorded, so it has to be made before the
    // action under test.
    explicit Announcements(QWidget *notice) { notice->installEventFilter(this); }

    QStringList said;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget that is already visible gets no new Show event: a message counts only if the
        // notice was hidden since the last one. The name is read at that moment, so it must be set
        // before the notice is shown. The cast holds because the filter is installed on a QWidget
        // alone.
        if (event->type() == QEvent::Show)
            said << static_cast<QWidget *>(watched)->accessibleName();
        // Lets the event go on to the notice, which is then shown as usual.
        return false;
    }
};

TEST_F(ScreenReaderTest, MovesHelpTheWinAndNewGamesAreAnnounced)
{
    startOn(3, 6, 12);
    // Asks for the name at each call, so the expectations below follow the dice as they turn.
    auto dieName = [this](int die) { return heardName(control(QStringLiteral("Image%1").arg(die))); };
    QWidget *notice = control(QStringLiteral("announcement"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice->parentWidget())->role(), QAccessible::StatusBar);
    Announcements heard(notice);
    // The first deal's faces wait for the focus to come into the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.said.size() == 1; }));
    EXPECT_EQ(heard.said.last(), dieName(1) + ". " + dieName(2) + ". " + dieName(3));

    click(QStringLiteral("Command11"));  // the right die's left arrow turns it and the middle one
    // By the turn table of the soak test, a left turn takes the middle die from 6 to 16 and the
    // right one from 12 to 11. Code 16 shows face 4, its remainder by 6, as checked below.
    ASSERT_EQ(heard.said.size(), 2);
    EXPECT_EQ(heard.said.last(), dieName(2) + ". " + dieName(3)) << "the faces that turned, no counter without help";
    EXPECT_EQ(dieName(2), "Dé du milieu : face 4 (bleu) devant");

    choose(QStringLiteral("afficheaide"));  // a new plan, counted
    EXPECT_EQ(heard.said.last(), heardName(control(QStringLiteral("Label5"))));
    click(QStringLiteral("Command1"));  // off the plan: the left die and the middle one turn
    EXPECT_EQ(heard.said.last().toStdString(),
              (dieName(1) + ". " + dieName(2) + ". " + heardName(control(QStringLiteral("Label5")))).toStdString());

    platform.realQuestionBox = true;
    QStringList saidDuringQuestion;
    // The click below does not return while the question box is open. The timer is therefore set
    // beforehand and fires in the box's own event loop, where it copies what was said so far and
    // closes the box.
    QTimer::singleShot(0, [&] {
        saidDuringQuestion = heard.said;
        QApplication::activeModalWidget()->close();  // counts as Oui
    });
    // Queued before the click, since the new game is dealt before that click returns. Each 2
    // becomes the draw 1.5 / 24 = 0.0625, the middle of that code's share of the range.
    platform.dealNext(2, 2, 2);
    click(QStringLiteral("Command17"));  // the diagnostic setting that puts every die on 6
    // Also stops the test if the box never appeared, before last() is called on an empty list.
    ASSERT_FALSE(saidDuringQuestion.isEmpty());
    EXPECT_EQ(saidDuringQuestion.last().toStdString(),
              "Dé de gauche : face 6 (jaune) devant. Dé du milieu : face 6 (jaune) devant. "
              "Dé de droite : face 6 (jaune) devant. Coups restants : 0. Bravo , vous avez gagné !!!");

    // The new game's faces wait for the focus to come back from the box,
    // as the window manager gives it back.
    EXPECT_EQ(heard.said.size(), saidDuringQuestion.size());
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.said.size() == saidDuringQuestion.size() + 1; }));
    EXPECT_EQ(heard.said.last(), dieName(1) + ". " + dieName(2) + ". " + dieName(3));
    EXPECT_EQ(dieName(1), "Dé de gauche : face 2 (rouge) devant") << "the new game's dice";

    choose(QStringLiteral("menurejouer"));
    // No draws are queued here, so the platform gives 0.3 for each die. That is 7.2 / 24, in the
    // share of code 8, which shows face 2 just as code 2 did. The message can thus read the same
    // as the one before, and the count is what proves that it was said again.
    EXPECT_EQ(heard.said.size(), saidDuringQuestion.size() + 2);
    EXPECT_EQ(heard.said.last(), dieName(1) + ". " + dieName(2) + ". " + dieName(3));
}

// Flat review reads a label's text: the counter must give its name only.
TEST_F(ScreenReaderTest, CounterHasNoBareNumberToRead)
{
    startOn(3, 6, 12);
    QAccessibleInterface *counter = QAccessible::queryAccessibleInterface(control(QStringLiteral("Label5")));
    EXPECT_EQ(counter->role(), QAccessible::StaticText);
    // With no text interface, a reader is left with the name, where the number comes with its
    // words.
    EXPECT_EQ(counter->textInterface(), nullptr);
    EXPECT_EQ(counter->text(QAccessible::Name), "Coups restants : 2");
}

TEST_F(ScreenReaderTest, CounterAndBannerAreHeardWithTheirText)
{
    startOn(3, 6, 12);
    QLabel *counter = control<QLabel>(QStringLiteral("Label5"));
    QLabel *banner = control<QLabel>(QStringLiteral("Label4"));
    EXPECT_EQ(heardName(counter), "Coups restants : 2");
    // An empty banner still has a name to be heard; once it has text, that text is its name.
    EXPECT_EQ(heardName(banner), "Bandeau");
    click(QStringLiteral("Command11"));
    EXPECT_EQ(heardName(counter), "Coups restants : 1");

    platform.realQuestionBox = true;
    QString counterDuringQuestion;
    QString bannerDuringQuestion;
    QStringList question;
    QAccessible::Role questionRole = QAccessible::NoRole;
    // Names and roles are read while the box is open, because its answer starts a new game that
    // empties the banner. Closing comes last, after the box's interface has been used. The locals
    // captured by reference outlive the call, which runs inside the click below.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        counterDuringQuestion = heardName(counter);
        bannerDuringQuestion = heardName(banner);
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(box);
        questionRole = heard->role();
        question = heardTexts(heard);
        box->close();
    });
    // Code 2 is not a solved position (those are the multiples of 6), so the new game is not won
    // at once and no second question opens.
    platform.dealNext(2, 2, 2);
    // This arrow turns all three dice to the right. By the soak test's table, 3, 16 and 11 become
    // 18, 6 and 12, all multiples of 6, which wins the game.
    click(QStringLiteral("Command6"));
    EXPECT_EQ(counterDuringQuestion, "Coups restants : 0");
    EXPECT_EQ(bannerDuringQuestion, "... Bravo , vous avez gagné !!!");
    // Either role is accepted for the box; what counts is that it is heard as a message or a
    // dialog.
    EXPECT_TRUE(questionRole == QAccessible::AlertMessage || questionRole == QAccessible::Dialog);
    EXPECT_TRUE(question.contains("bravo")) << question.join('|').toStdString();
    EXPECT_TRUE(question.contains("voulez vous rejouer")) << question.join('|').toStdString();
    EXPECT_TRUE(question.contains("Oui")) << question.join('|').toStdString();
    EXPECT_TRUE(question.contains("Non")) << question.join('|').toStdString();
    EXPECT_EQ(heardName(banner), "Bandeau") << "the new game empties the banner";
}

// No stop of the focus order is heard as its caption or its control's
// name: "Command18", "Text1" or a bare digit say nothing to a player.
TEST_F(ScreenReaderTest, EveryStopOfTheFocusOrderSaysWhatItDoes)
{
    startOn(3, 6, 12);
    // The anchors make the pattern cover the whole name, so a caption inside a longer sentence is
    // allowed. The last alternative catches an empty name and one made of punctuation alone.
    const QRegularExpression meaningless(QStringLiteral("^(Command\\d+|Text\\d|Label\\d|Option\\d.*|\\d+|\\W*)$"));
    for (const char *name : focusOrder) {
        QWidget *widget = control(QString::fromUtf8(name));
        const QString heard = heardName(widget);
        EXPECT_FALSE(meaningless.match(heard).hasMatch()) << name << " is heard as \"" << heard.toStdString() << "\"";
    }
    for (const char *label : {"Label1", "Label2", "Label3"})
        EXPECT_FALSE(meaningless.match(heardName(control(QString::fromUtf8(label)))).hasMatch()) << label;

    struct Heard
    {
        const char *control;
        const char *name;
    };
    // Naming the type in each element lets the loop deduce an initializer list of Heard. The
    // strings are UTF-8 bytes, hence fromUtf8 before comparing. The offset in the first two names
    // is added to the setting's number: with 3 in Text2, Command17 gives position 9.
    for (const Heard &expected :
         {Heard{"Command17", "Réglage de diagnostic 6 : mettre les trois dés sur la position 6 plus le décalage"},
          Heard{"alea", "Réglage de diagnostic 1 : mettre les trois dés sur la position 1 plus le décalage"},
          Heard{"Command18", "Quitter immédiatement"}, Heard{"Text2", "Décalage de diagnostic"},
          Heard{"Text1", "Copie du plan de solution"}, Heard{"Label1", "Position du dé de gauche"},
          Heard{"Option1(0)", "Aucun coup indiqué"}}) {
        QWidget *widget = control(QString::fromUtf8(expected.control));
        EXPECT_EQ(heardName(widget), QString::fromUtf8(expected.name));
        // The name says what the control does, while the description has to say that it lies
        // outside the visible part.
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(widget)
                        ->text(QAccessible::Description)
                        .contains(QStringLiteral("hors de la partie visible")))
            << expected.control;
    }
}

TEST(InfoWindowHeard, AsADialogWithItsTitleTextsAndOk)
{
    InfoWindowOpener opener;
    opener.open();
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(opener.window());
    EXPECT_EQ(heard->role(), QAccessible::Dialog);
    EXPECT_EQ(heard->text(QAccessible::Name), "info");
    const QStringList texts = heardTexts(heard);
    EXPECT_TRUE(texts.contains("Les torvanes")) << texts.join('|').toStdString();
    // Compared with the label's own text, so the notice can be reworded without changing this
    // test.
    EXPECT_TRUE(texts.contains(opener.window()->noticeLabel()->text()));
    EXPECT_TRUE(texts.contains("Ok"));
    opener.window()->close();
    // Carries out deletions left pending by the close before the opener goes out of scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ScreenReaderTest, QtsOwnTextsAreFrench)
{
    // Installed before the menus are made, because their items are translated when they are
    // created.
    ASSERT_TRUE(installQtFrenchTranslations()) << "qtbase_fr.qm is missing (Debian qt6-translations-l10n)";
    startOn(3, 6, 12);
    QStringList menus;
    for (const char *name : {"Text2", "Text1"}) {
        // createStandardContextMenu hands the menu over to the caller, so the unique_ptr deletes
        // it.
        const std::unique_ptr<QMenu> menu(control<QLineEdit>(QString::fromUtf8(name))->createStandardContextMenu());
        QStringList items;
        // Separators are skipped, and the part after a tab, where the shortcut stands, is cut off:
        // "&Annuler\tCtrl+Z" gives "&Annuler".
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                items << action->text().section(u'\t', 0, 0);
        menus << items.join(u'|');
    }
    // Later tests get Qt's English texts back.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        // findChildren returns a list of its own, so deleting a translator does not disturb the
        // loop. It finds those that have the application as an ancestor.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    for (const QString &menu : menus) {
        // The bars between items make these checks match whole items: the first, the last and one
        // in the middle.
        EXPECT_TRUE(menu.startsWith("&Annuler|")) << menu.toStdString();
        EXPECT_TRUE(menu.endsWith("|Tout sélectionner")) << menu.toStdString();
        EXPECT_TRUE(menu.contains("|Co&uper|")) << menu.toStdString();
    }
}

}  // namespace
