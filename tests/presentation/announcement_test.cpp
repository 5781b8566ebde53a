// What screen readers are told after each handler of the game, in the words
// both editions share: first the composition rules, case by case, then the
// real controller played through a window that announces as the front ends
// do.
#include "accessible_names.h"
#include "announcement.h"
#include "controller.h"
#include "coupling.h"
#include "request_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string left5 = "Dé de gauche : face 5 (cyan) devant";     // orientation 5
const std::string middle2 = "Dé du milieu : face 2 (rouge) devant";  // orientation 2
const std::string right6 = "Dé de droite : face 6 (jaune) devant";   // orientation 6
const std::string bravo = "Bravo , vous avez gagné !!!";
const std::string victory = "  ... Bravo , vous avez gagné !!!";

TEST(Announcement, SaysWhatChangedInItsOrder)
{
    struct Case
    {
        const char *what;
        std::function<void(Announcement &)> requests;
        std::string said;
    };
    const std::vector<Case> cases{
        {"nothing", [](Announcement &) {}, ""},
        {"the dice from left to right, whatever order they were shown in",
         [](Announcement &a) {
             a.dieShown(3, 6);
             a.dieShown(1, 5);
             a.dieShown(2, 2);
         },
         left5 + ". " + middle2 + ". " + right6},
        {"only the dice shown",
         [](Announcement &a) {
             a.dieShown(2, 2);
             a.dieShown(3, 6);
         },
         middle2 + ". " + right6},
        {"a die shown twice, as it shows last",
         [](Announcement &a) {
             a.dieShown(1, 1);
             a.dieShown(1, 5);
         },
         left5},
        {"the counter hidden", [](Announcement &a) { a.captionSet(Label::Label5, "7"); }, ""},
        {"the counter shown",
         [](Announcement &a) {
             a.counterShown(true);
             a.captionSet(Label::Label5, "7");
         },
         "Coups restants : 7"},
        {"the counter set, then shown (help comes on)",
         [](Announcement &a) {
             a.captionSet(Label::Label5, "7");
             a.counterShown(true);
         },
         "Coups restants : 7"},
        {"the counter set, then hidden (help goes off)",
         [](Announcement &a) {
             a.counterShown(true);
             a.captionSet(Label::Label5, "7");
             a.counterShown(false);
         },
         ""},
        {"the counter shown but not set", [](Announcement &a) { a.counterShown(true); }, ""},
        {"the counter set twice, as it shows last",
         [](Announcement &a) {
             a.counterShown(true);
             a.captionSet(Label::Label5, "1");
             a.captionSet(Label::Label5, "0");
         },
         "Coups restants : 0"},
        {"the dice before the counter",
         [](Announcement &a) {
             a.counterShown(true);
             a.captionSet(Label::Label5, "6");
             a.dieShown(2, 2);
         },
         middle2 + ". Coups restants : 6"},
        {"the banner cleared", [](Announcement &a) { a.captionSet(Label::Label4, ""); }, ""},
        {"the banner without its dots, after the dice and the counter",
         [](Announcement &a) {
             a.counterShown(true);
             a.captionSet(Label::Label4, victory);
             a.captionSet(Label::Label5, "0");
             a.dieShown(3, 6);
         },
         right6 + ". Coups restants : 0. " + bravo},
        {"a banner of dots alone", [](Announcement &a) { a.captionSet(Label::Label4, " ... "); }, ""},
        {"the codes of the diagnostic strip",
         [](Announcement &a) {
             a.captionSet(Label::Label1, "5");
             a.captionSet(Label::Label2, "2");
             a.captionSet(Label::Label3, "6");
         },
         ""},
    };
    for (const Case &c : cases) {
        Announcement announcement;
        c.requests(announcement);
        EXPECT_EQ(announcement.take(), c.said) << c.what;
        EXPECT_EQ(announcement.take(), "") << c.what << ": said once";
    }
}

// Only a banner with text is to be said at once.
TEST(Announcement, TheBannerIsToBeSaidAtOnce)
{
    struct Case
    {
        Label label;
        const char *text;
        bool atOnce;
    };
    for (const Case &c :
         {Case{Label::Label4, "  ... Bravo , vous avez gagné !!!", true}, Case{Label::Label4, "", false},
          Case{Label::Label4, "   ", false}, Case{Label::Label5, "0", false}, Case{Label::Label1, "6", false}}) {
        Announcement announcement;
        EXPECT_EQ(announcement.captionSet(c.label, c.text), c.atOnce)
            << static_cast<int>(c.label) << " \"" << c.text << '"';
    }
}

// Whether help mode shows the counter lasts from one message to the next.
TEST(Announcement, TheCounterStaysShownUntilHidden)
{
    Announcement announcement;
    announcement.counterShown(true);
    announcement.take();
    announcement.captionSet(Label::Label5, "3");
    EXPECT_EQ(announcement.take(), "Coups restants : 3");
    announcement.counterShown(false);
    announcement.captionSet(Label::Label5, "2");
    EXPECT_EQ(announcement.take(), "");
}

// The real controller, played through a window that announces as both
// front ends do: what changed, when each handler ends, and the banner at
// once, before the question is asked.
class SpeakingRecorder : public RequestRecorder
{
public:
    Announcement announcement;
    std::vector<std::string> said;
    std::string counter;                 // as the counter shows
    int marker = 0;                      // the marker ticked
    std::array<Orientation, 3> shown{};  // as the dice show

    void showDie(int die, Orientation code) override
    {
        RequestRecorder::showDie(die, code);
        shown[static_cast<std::size_t>(die - 1)] = code;
        announcement.dieShown(die, code);
    }
    void setCaption(Label label, const std::string &text) override
    {
        RequestRecorder::setCaption(label, text);
        if (label == Label::Label5)
            counter = text;
        if (announcement.captionSet(label, text))
            speak();
    }
    void setCounterVisible(bool visible) override
    {
        RequestRecorder::setCounterVisible(visible);
        announcement.counterShown(visible);
    }
    void selectMarker(int k) override
    {
        RequestRecorder::selectMarker(k);
        marker = k;
    }
    bool askYesNo(const std::string &prompt, const std::string &title) override
    {
        said.push_back("? " + prompt);
        return RequestRecorder::askYesNo(prompt, title);
    }

    void speak()
    {
        if (std::string message = announcement.take(); !message.empty())
            said.push_back(std::move(message));
    }
};

class AnnouncedGame : public ::testing::Test
{
protected:
    SpeakingRecorder recorder;
    Controller game{recorder, recorder};

    template <typename Handler>
    std::vector<std::string> handle(Handler handler)
    {
        recorder.said.clear();
        handler();
        recorder.speak();
        return recorder.said;
    }

    std::string dieName(int die) const
    {
        return dieAccessibleName(die, recorder.shown[static_cast<std::size_t>(die - 1)]);
    }
    std::string counter() const { return counterAccessibleName(recorder.counter); }
    std::string allDice() const { return dieName(1) + ". " + dieName(2) + ". " + dieName(3); }
};

using Said = std::vector<std::string>;

// Every arrow from every position of the three dice: the faces of the dice
// it turned, from left to right, and nothing else while help is off.
TEST_F(AnnouncedGame, EveryMoveSaysTheDiceThatTurnedFromLeftToRight)
{
    recorder.dealNext(3, 6, 12);
    handle([&] { game.load(); });
    for (Orientation a = 1; a <= orientationCount; ++a)
        for (Orientation b = 1; b <= orientationCount; ++b)
            for (Orientation c = 1; c <= orientationCount; ++c)
                for (int button = 1; button <= buttonCount; ++button) {
                    game.board().pos1 = a;
                    game.board().pos2 = b;
                    game.board().pos3 = c;
                    const Said heard = handle([&] { game.press(button); });
                    std::string expected;
                    for (int die = 1; die <= 3; ++die)
                        for (int turned : coupling(button).dice)
                            if (turned == die)
                                expected += (expected.empty() ? "" : ". ") + dieName(die);
                    if (heard.size() > 1)
                        continue;  // a win, and a new deal after it: played below
                    ASSERT_EQ(heard, Said{expected}) << "button " << button << " from " << a << ", " << b << ", " << c;
                }
}

// A game as the suite's screen-reader tests play it: a move, help on, the
// plan followed to the win, Oui, then Jeu > Rejouer with help on and off.
TEST_F(AnnouncedGame, AWholeGameIsSaidOnceInOrder)
{
    recorder.dealNext(3, 6, 12);
    Said heard = handle([&] { game.load(); });
    EXPECT_EQ(heard, Said{allDice()}) << "the first deal";
    heard = handle([&] { game.press(2); });
    EXPECT_EQ(heard, Said{dieName(1) + ". " + dieName(2)}) << "help off: no counter";
    heard = handle([&] { game.helpOff(); });
    EXPECT_EQ(heard, Said{}) << "hiding what is hidden says nothing";
    heard = handle([&] { game.helpOn(); });
    EXPECT_EQ(heard, Said{counter()}) << "help on: the counter alone";
    ASSERT_NE(recorder.marker, 0);

    recorder.dealNext(2, 2, 2);
    for (int steps = 0;; ++steps) {
        ASSERT_LT(steps, 20) << "the plan never ends";
        const int button = recorder.marker;
        heard = handle([&] { game.press(button); });
        if (heard.size() == 1) {
            EXPECT_TRUE(heard[0].ends_with(". " + counter())) << heard[0];
            continue;
        }
        // The winning move: its faces, the counter at 0 and the banner before
        // the question, then the new deal's faces, help being off again.
        ASSERT_EQ(heard.size(), 3u);
        EXPECT_TRUE(heard[0].ends_with("Dé de droite : face 6 (jaune) devant. Coups restants : 0. " + bravo))
            << heard[0];
        EXPECT_EQ(heard[1], "? voulez vous rejouer");
        EXPECT_EQ(heard[2], allDice());
        EXPECT_EQ(dieName(1), "Dé de gauche : face 2 (rouge) devant") << "the new deal";
        break;
    }
    recorder.dealNext(5, 6, 12);
    heard = handle([&] { game.replay(); });
    EXPECT_EQ(heard, Said{allDice()}) << "Rejouer, help off";
    heard = handle([&] { game.helpOn(); });
    EXPECT_EQ(heard, Said{counter()});
    recorder.dealNext(3, 6, 12);
    heard = handle([&] { game.replay(); });
    EXPECT_EQ(heard, Said{allDice() + ". " + counter()}) << "Rejouer keeps help on";
}

}  // namespace
