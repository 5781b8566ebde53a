#pragma once

#include <array>
#include <optional>
#include <string_view>

class Controller;

// What a click on a control or a menu item does: one of the game's events,
// or a window that the front end opens itself (the info window, the rules).
enum class Action { none, press, diagnose, quit, replay, helpOn, helpOff, openInfo, showRules };

struct ControlEvent
{
    Action action = Action::none;
    int number = 0;  // the arrow button of press, the setting of diagnose
};

// The actions by name, as the page's markup carries them.
inline constexpr std::array actionNames{"",       "press",   "diagnose", "quit",     "replay",
                                        "helpOn", "helpOff", "openInfo", "showRules"};

constexpr std::string_view actionName(Action action)
{
    return actionNames[static_cast<std::size_t>(action)];
}

std::optional<Action> actionNamed(std::string_view name);

// Runs the game's handler of `event`; false, doing nothing, for the
// actions that are the front end's own.
bool runGameEvent(Controller &controller, ControlEvent event);
