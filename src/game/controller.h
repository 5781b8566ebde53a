#pragma once

#include "board.h"
#include "game_platform.h"
#include "game_window.h"
#include "kept_game.h"

#include <string_view>

// Thrown once the program has been asked to end, so that nothing more of
// the event that asked runs; each event handler below stops it.
struct Termination
{};

inline constexpr std::string_view victoryBanner = "  ... Bravo , vous avez gagné !!!";
inline constexpr std::string_view replayQuestion = "voulez vous rejouer";
inline constexpr std::string_view replayTitle = "bravo";

// The game: the board, the deals, the hint stepping, the victory and the
// moves. It reaches the window only through its GameWindow and the platform
// only through its GamePlatform. A Failure raised here or by either leaves
// every handler for the front end to report.
class Controller
{
public:
    Controller(GameWindow &window, GamePlatform &platform);

    // Event handlers.
    void load();  // the window's Load: the new-game sequence
    // The Load of a window built anew to show `kept` again: the dice, help
    // mode and the codes' labels as kept, then the plan counted and marked
    // (calculn), which asks the replay question again on a won board. A
    // game that isRestorable() refuses is the Load itself: a new deal.
    void restore(const KeptGame &kept);
    void replay();               // "&Rejouer": the short new-game sequence
    void helpOn();               // "&Afficher l'aide"
    void helpOff();              // "&Effacer l'aide"
    void quit();                 // "&Quitter" and Command18
    void press(int button);      // the arrow buttons Command1 to Command12
    void diagnose(int setting);  // alea and Command13 to Command17, settings 1 to 6

    // The game's operations; those that can end the program throw
    // Termination when they do.
    void resultat1();
    void resultat2();
    void resultat3();
    void aff();
    void calculn();
    void verifie();

    const Board &board() const { return board_; }
    Board &board() { return board_; }
    // Whether the game has asked the platform to end the program.
    bool hasEnded() const { return ended_; }

private:
    template <typename Action>
    void handle(Action action);

    void newGame();
    void showKept(const KeptGame &kept);
    void shortNewGame();
    void deal();
    void showDice();
    void setHelpVisible(bool visible);
    void move(int button);
    void setAllDice(Orientation code);
    [[noreturn]] void terminate();

    GameWindow &window_;
    GamePlatform &platform_;
    Board board_;
    bool ended_ = false;
};
