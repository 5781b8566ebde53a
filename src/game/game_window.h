#pragma once

#include "turns.h"

#include <string>

// The main window's controls that the game writes or reads.
enum class Label { Label1 = 1, Label2, Label3, Label4, Label5 };

// What the game shows: its requests to the main window. Each front end's
// window carries them out; tests record them.
class GameWindow
{
public:
    virtual ~GameWindow() = default;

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
};
