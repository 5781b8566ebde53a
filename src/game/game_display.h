#pragma once

#include "turns.h"

#include <optional>
#include <string>

// The main window's controls that the game writes or reads.
enum class Label { Label1 = 1, Label2, Label3, Label4, Label5 };

// Everything the game asks of the window and of the platform. The window
// implements it; tests record the requests.
class GameDisplay
{
public:
    virtual ~GameDisplay() = default;

    // Shows the picture of orientation `code` in die `die` (1 to 3).
    virtual void showDie(int die, Orientation code) = 0;
    virtual void setCaption(Label label, const std::string &text) = 0;
    // Hint marker `marker` is Option1(marker), 1 to 12.
    virtual void setMarkerVisible(int marker, bool visible) = 0;
    // The counter is Label5.
    virtual void setCounterVisible(bool visible) = 0;
    // Selects Option1(marker), 0 to 12; 0 marks no step.
    virtual void selectMarker(int marker) = 0;
    // Text1, the copy of the plan.
    virtual void setPlanCopy(const std::string &plan) = 0;
    // Text2, the diagnostic offset.
    virtual std::string diagnosticOffset() = 0;
    // A modal question with Yes (the default) and No; true for Yes.
    virtual bool askYesNo(const std::string &prompt, const std::string &title) = 0;
    // Closes every window and ends the program.
    virtual void terminate() = 0;

    virtual std::string applicationDirectory() = 0;
    virtual void reseedRandom() = 0;
    // A draw uniformly distributed in [0, 1).
    virtual double drawRandom() = 0;
    // The text read as a number in the user's number format, if it is one.
    virtual std::optional<double> toNumber(const std::string &text) = 0;
};
