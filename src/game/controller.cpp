/*
 * Runs the game between its window and its platform, each event going through handle, which stops
 * the Termination thrown when the program ends. A deal or a help request rebuilds the whole plan
 * from the three dice through aff, while a press moves on through the plan the board already
 * holds. Both end in calculn, which marks the next step, takes it off the plan and lets verifie
 * look for a win, from which a new game may start within the same event.
 */
#include "controller.h"

#include "coupling.h"
#include "diagnostic.h"
#include "plans.h"

#include <string>

namespace {

// The entries of a plan as the counter shows them: an empty plan counts 1.
int countEntries(std::string_view plan)
{
    int count = 0;
    // The shortest entry is a digit and its comma, so fewer than two characters left end the
    // count: "3,12," leaves "12," after one pass and nothing after two, giving 2.
    do {
        const auto comma = plan.find(',');
        plan = comma == std::string_view::npos ? std::string_view{} : plan.substr(comma + 1);
        ++count;
    } while (plan.size() >= 2);
    return count;
}

// The button number of the plan's first entry: blanks skipped, digits read
// up to the comma; an empty plan reads 0.
int firstEntry(std::string_view plan)
{
    // On an empty or blank plan this is npos, so the loop never starts and the 0 returned selects
    // no step.
    std::size_t at = plan.find_first_not_of(' ');
    int value = 0;
    for (; at < plan.size() && plan[at] >= '0' && plan[at] <= '9'; ++at)
        value = value * 10 + (plan[at] - '0');
    return value;
}

std::string afterFirstEntry(const std::string &plan)
{
    const auto comma = plan.find(',');
    return comma == std::string::npos ? std::string{} : plan.substr(comma + 1);
}

// The pause before the replay question: a fixed amount of counting that
// the optimiser must keep.
void victoryPause()
{
    // Two at a time from 1: 500000 passes, ending at 1000001.
    volatile long counter = 1;
    while (counter <= 1000000) {
        counter = counter + 1;
        counter = counter + 1;
    }
}

Label codeLabel(int die)
{
    return static_cast<Label>(die);
}

}  // namespace

Controller::Controller(GameWindow &window, GamePlatform &platform)
    : window_(window)
    , platform_(platform)
{
}

template <typename Action>
void Controller::handle(Action action)
{
    try {
        action();
    } catch (const Termination &) {
        // The program is ending: the rest of the event is dropped.
    }
}

void Controller::load()
{
    handle([this] { newGame(); });
}

void Controller::restore(const KeptGame &kept)
{
    if (!isRestorable(kept)) {
        load();
        return;
    }
    handle([this, &kept] { showKept(kept); });
}

void Controller::replay()
{
    handle([this] { shortNewGame(); });
}

void Controller::helpOn()
{
    handle([this] {
        aff();
        setHelpVisible(true);
    });
}

void Controller::helpOff()
{
    handle([this] { setHelpVisible(false); });
}

void Controller::quit()
{
    handle([this] { terminate(); });
}

void Controller::press(int button)
{
    handle([this, button] { move(button); });
}

void Controller::diagnose(int setting)
{
    handle([this, setting] {
        const std::string text = window_.diagnosticOffset();
        // The value is worked out before any die changes, so a Failure leaves the board as it was.
        setAllDice(diagnosticValue(text, platform_.toNumber(text), setting));
        aff();
    });
}

void Controller::resultat1()
{
    // Only the first segment clears the plan; the other two append, so resultat1 must run first.
    board_.solution.clear();
    board_.solution += planSegment(1, board_.pos1);
}

void Controller::resultat2()
{
    board_.solution += planSegment(2, board_.pos2);
}

void Controller::resultat3()
{
    board_.solution += planSegment(3, board_.pos3);
}

void Controller::aff()
{
    resultat1();
    resultat2();
    resultat3();
    calculn();
}

void Controller::calculn()
{
    const std::string plan = board_.solution;
    window_.setCaption(Label::Label5, std::to_string(countEntries(plan)));
    window_.setPlanCopy(plan);
    window_.selectMarker(firstEntry(plan));
    // Shortened before verifie, which may deal a new game and fill the plan again: done after it,
    // this would overwrite the new plan with the rest of the old one.
    board_.solution = afterFirstEntry(plan);
    verifie();
}

void Controller::verifie()
{
    if (!(isSolved(board_.pos1) && isSolved(board_.pos2) && isSolved(board_.pos3)))
        return;
    window_.setCaption(Label::Label5, "0");
    window_.setCaption(Label::Label4, std::string(victoryBanner));
    victoryPause();
    if (!platform_.askYesNo(std::string(replayQuestion), std::string(replayTitle)))
        terminate();
    // Reached only on Yes, since terminate throws. It leads back to verifie through aff, so a deal
    // that is already solved asks again.
    newGame();
}

void Controller::newGame()
{
    board_.chemin = platform_.applicationDirectory();
    window_.setCaption(Label::Label4, "");
    deal();
    showDice();
    setHelpVisible(false);
    aff();
}

// As the new-game sequence, with the kept game in place of a deal.
void Controller::showKept(const KeptGame &kept)
{
    board_.chemin = platform_.applicationDirectory();
    window_.setCaption(Label::Label4, "");
    for (int die = 1; die <= 3; ++die)
        board_.pos(die) = static_cast<Orientation>(kept.dice[static_cast<std::size_t>(die - 1)]);
    showDice();
    setHelpVisible(kept.help);
    for (int die = 1; die <= 3; ++die)
        if (const std::optional<std::string> &label = kept.labels[static_cast<std::size_t>(die - 1)])
            window_.setCaption(codeLabel(die), *label);
    // The kept plan must still begin with the step to mark, since calculn takes it off; aff would
    // rebuild the plan from the dice instead.
    board_.solution = kept.plan;
    calculn();
}

void Controller::shortNewGame()
{
    // Unlike newGame, this leaves help mode as it is.
    window_.setCaption(Label::Label4, "");
    deal();
    showDice();
    aff();
}

void Controller::deal()
{
    platform_.reseedRandom();
    // Draws below 1 truncate to 0 to 23, hence codes 1 to 24: a draw of 0.5 gives 12 + 1 = 13.
    for (int die = 1; die <= 3; ++die)
        board_.pos(die) = static_cast<Orientation>(static_cast<int>(platform_.drawRandom() * 24) + 1);
}

void Controller::showDice()
{
    for (int die = 1; die <= 3; ++die)
        window_.showDie(die, board_.pos(die));
}

// Help mode is the visibility of the markers, one beside each arrow, and
// the counter.
void Controller::setHelpVisible(bool visible)
{
    for (int marker = 1; marker <= buttonCount; ++marker)
        window_.setMarkerVisible(marker, visible);
    window_.setCounterVisible(visible);
}

void Controller::move(int button)
{
    // `button` must be 1 to 12, as it indexes the table: button 5 turns dice 2, 1 and 3.
    const Coupling &row = coupling(button);
    for (int die : row.dice) {
        if (die == 0)
            break;
        turn(row.turn, board_.pos(die));
        window_.showDie(die, board_.pos(die));
    }
    for (int die : row.dice)
        if (die != 0)
            window_.setCaption(codeLabel(die), std::to_string(board_.pos(die)));
    // Not aff: the plan moves on by one entry whichever arrow was pressed.
    calculn();
}

void Controller::setAllDice(Orientation code)
{
    board_.pos1 = board_.pos2 = board_.pos3 = code;
    showDice();
    for (int die = 1; die <= 3; ++die)
        window_.setCaption(codeLabel(die), std::to_string(code));
}

void Controller::terminate()
{
    // Set before the platform is asked, so hasEnded is already true while it closes the windows.
    ended_ = true;
    platform_.terminate();
    throw Termination{};
}
