// A long random game on the real main window, checked after every action
// against a model of the game written here on its own: its own coupling,
// its own turn table, its own victory rule.
//
// TORVANES_SOAK_ACTIONS sets the number of actions (100000 by default),
// TORVANES_SOAK_SEED replays a run; the seed is printed.
#include "window_fixture.h"

#include <QCoreApplication>

#include <array>
#include <chrono>
#include <iostream>
#include <random>
#include <string>

namespace {

// The orientation after each turn, one row per code 1..24, in the columns
// up, down, right, left.
constexpr int up = 0, down = 1, right = 2, left = 3;
constexpr std::array<std::array<int, 4>, 24> turned{{
    {5, 2, 3, 4},     {1, 6, 9, 22},    {11, 20, 18, 1}, {23, 8, 1, 18},  {6, 1, 21, 10},  {2, 5, 15, 16},
    {10, 9, 11, 8},   {4, 15, 7, 12},   {7, 24, 17, 2},  {24, 7, 5, 14},  {16, 3, 12, 7},  {22, 21, 8, 11},
    {14, 17, 16, 15}, {18, 13, 10, 21}, {8, 23, 13, 6},  {20, 11, 6, 13}, {13, 18, 22, 9}, {17, 14, 4, 3},
    {21, 22, 20, 23}, {3, 16, 24, 19},  {12, 19, 14, 5}, {19, 12, 2, 17}, {15, 4, 19, 24}, {9, 10, 23, 20},
}};

// The game as the player sees it: dice, the diagnostic labels, help mode,
// and how many times it has asked to play again.
struct Model
{
    std::array<int, 3> dice{};
    std::array<std::string, 3> labels{"Label1", "Label2", "Label3"};
    bool help = false;
    int questions = 0;

    static bool solved(int code) { return code % 6 == 0; }
    bool won() const { return solved(dice[0]) && solved(dice[1]) && solved(dice[2]); }

    // Arrows 1-4 turn the left and the middle die, 5-8 all three, 9-12 the
    // right and the middle die; each group of four runs up, right, left, down.
    void press(int button)
    {
        constexpr std::array directions{up, right, left, down};
        const int own = (button - 1) / 4;
        const int direction = directions[static_cast<std::size_t>((button - 1) % 4)];
        for (int die = 0; die < 3; ++die) {
            if (die != own && die != 1 && own != 1)
                continue;
            int &code = dice[static_cast<std::size_t>(die)];
            code = turned[static_cast<std::size_t>(code - 1)][direction];
            labels[static_cast<std::size_t>(die)] = std::to_string(code);
        }
    }

    void setAll(int code)
    {
        dice = {code, code, code};
        labels.fill(std::to_string(code));
    }
};

// Chance comes from the test: the model deals, and hands the same draws to
// the window's platform. Every question is answered Yes.
class SoakPlatform : public ScriptedPlatform
{
public:
    int questions = 0;

    bool askQuestion(QWidget *, const QString &, const QString &) override
    {
        ++questions;
        return true;
    }
};

long setting(const char *name, long fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : std::stol(value.toStdString());
}

class SoakTest : public WindowTest
{
protected:
    SoakPlatform soakPlatform;
    Model model;
    std::mt19937_64 random;
    std::array<QImage, 24> pictures;
    std::array<QLabel *, 3> dice{};
    std::array<QLabel *, 3> labels{};
    std::array<QRadioButton *, 13> markers{};

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void deal()
    {
        model.dice = {uniform(1, 24), uniform(1, 24), uniform(1, 24)};
        soakPlatform.dealNext(model.dice[0], model.dice[1], model.dice[2]);
    }

    // Whatever ran the victory check: each win asks, is answered Yes and
    // deals a game with help off, which may be won at once again.
    void afterVictoryCheck()
    {
        while (model.won()) {
            ++model.questions;
            deal();
            model.help = false;
        }
    }

    void start()
    {
        for (int code = 1; code <= 24; ++code)
            pictures[static_cast<std::size_t>(code - 1)] = pictureFile(code);
        deal();
        afterVictoryCheck();
        window = std::make_unique<MainWindow>(soakPlatform);
        window->start();
        for (int i = 0; i < 3; ++i) {
            dice[static_cast<std::size_t>(i)] = control<QLabel>(QStringLiteral("Image%1").arg(i + 1));
            labels[static_cast<std::size_t>(i)] = control<QLabel>(QStringLiteral("Label%1").arg(i + 1));
        }
        for (int k = 0; k <= 12; ++k)
            markers[static_cast<std::size_t>(k)] = marker(k);
    }

    // One random action on the window and the model; returns what it was.
    std::string act()
    {
        const int roll = uniform(0, 99);
        if (roll < 70) {
            const int button = uniform(1, 12);
            model.press(button);
            afterVictoryCheck();
            QTest::mouseClick(control<QPushButton>(QStringLiteral("Command%1").arg(button)), Qt::LeftButton);
            return "Command" + std::to_string(button);
        }
        if (roll < 80) {
            constexpr std::array buttons{"alea", "Command13", "Command14", "Command15", "Command16", "Command17"};
            const int k = uniform(1, 6);
            const int code = uniform(1, 24);
            model.setAll(code);
            afterVictoryCheck();
            control<QLineEdit>(QStringLiteral("Text2"))->setText(QString::number(code - k));
            QTest::mouseClick(control<QPushButton>(QString::fromUtf8(buttons[static_cast<std::size_t>(k - 1)])),
                              Qt::LeftButton);
            return "setting " + std::to_string(k) + " with Text2 " + std::to_string(code - k);
        }
        if (roll < 87) {
            afterVictoryCheck();
            model.help = true;
            choose(QStringLiteral("afficheaide"));
            return "help on";
        }
        if (roll < 92) {
            model.help = false;
            choose(QStringLiteral("efface_aide"));
            return "help off";
        }
        deal();
        afterVictoryCheck();
        choose(QStringLiteral("menurejouer"));
        return "new game";
    }

    void expectWindowMatchesModel()
    {
        ASSERT_FALSE(window->hasEnded()) << soakPlatform.failures.join(' ').toStdString();
        ASSERT_EQ(soakPlatform.questions, model.questions) << "a win is announced exactly when all dice are solved";
        ASSERT_TRUE(soakPlatform.draws.empty()) << "the window dealt as often as the model";
        ASSERT_EQ(text(QStringLiteral("Label4")).toStdString(), "");
        int selected = 0;
        for (QRadioButton *marker : markers)
            selected += marker->isChecked() ? 1 : 0;
        ASSERT_EQ(selected, 1) << "exactly one Option1 element is selected";
        ASSERT_EQ(markers[1]->isVisibleTo(window.get()), model.help);
        ASSERT_EQ(markers[12]->isVisibleTo(window.get()), model.help);
        for (std::size_t die = 0; die < 3; ++die) {
            ASSERT_EQ(labels[die]->text().toStdString(), model.labels[die]) << "Label" << die + 1;
            const QImage shown = dice[die]->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown, pictures[static_cast<std::size_t>(model.dice[die] - 1)])
                << "Image" << die + 1 << " should show code " << model.dice[die];
        }
    }
};

TEST_F(SoakTest, RandomActionsKeepTheWindowOnTheModel)
{
    const long actions = setting("TORVANES_SOAK_ACTIONS", 100000);
    const auto seed = static_cast<std::uint64_t>(setting("TORVANES_SOAK_SEED", std::random_device{}()));
    std::cout << "soak: " << actions << " actions, TORVANES_SOAK_SEED=" << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    random.seed(seed);

    const auto begin = std::chrono::steady_clock::now();
    start();
    ASSERT_NO_FATAL_FAILURE(expectWindowMatchesModel()) << "at start";
    for (long action = 1; action <= actions; ++action) {
        const std::string what = act();
        expectWindowMatchesModel();
        if (HasFatalFailure()) {
            ADD_FAILURE() << "after action " << action << " (" << what << "), seed " << seed;
            return;
        }
        // Paint now and then, as the event loop of a real run would.
        if (action % 16 == 0)
            QCoreApplication::processEvents();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    std::cout << "soak: " << model.questions << " wins, " << elapsed.count() << " s" << std::endl;
}

}  // namespace
