/*
 * Maps action names to actions and passes the game's own ones to the controller.
 */
#include "control_events.h"

#include "controller.h"

std::optional<Action> actionNamed(std::string_view name)
{
    // A name's index is its enum value, so actionNames must keep the order of Action; the empty
    // name gives Action::none.
    for (std::size_t at = 0; at < actionNames.size(); ++at)
        if (name == actionNames[at])
            return static_cast<Action>(at);
    return std::nullopt;
}

bool runGameEvent(Controller &controller, ControlEvent event)
{
    switch (event.action) {
    case Action::press: controller.press(event.number); return true;
    case Action::diagnose: controller.diagnose(event.number); return true;
    case Action::quit: controller.quit(); return true;
    case Action::replay: controller.replay(); return true;
    case Action::helpOn: controller.helpOn(); return true;
    case Action::helpOff: controller.helpOff(); return true;
    case Action::none:
    case Action::openInfo:
    case Action::showRules: return false;
    }
    return false;
}
