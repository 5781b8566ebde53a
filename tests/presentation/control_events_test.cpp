// The table of what each control and menu item does, and the one place
// that turns an event into the game's handler.
#include "control_events.h"
#include "controller.h"
#include "main_window_layout.h"
#include "request_recorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(ControlEvents, EveryActionIsFoundByItsName)
{
    for (std::size_t at = 0; at < actionNames.size(); ++at) {
        const auto action = static_cast<Action>(at);
        EXPECT_EQ(actionNamed(actionName(action)), action) << actionName(action);
    }
    for (const char *unknown : {"Press", "presse", "press ", "toString"})
        EXPECT_EQ(actionNamed(unknown), std::nullopt) << unknown;
}

// Each arrow is pressed by its own button, each setting by one button, and
// the unseen Command18 is the window's only control that quits.
TEST(ControlEvents, EachGameEventHasExactlyOneControl)
{
    using Names = std::vector<std::string>;
    std::map<std::pair<Action, int>, Names> controls;
    for (const ControlLayout &control : mainWindowLayout)
        if (control.click.action != Action::none) {
            EXPECT_EQ(control.kind, ControlKind::PushButton) << control.name;
            controls[std::pair(control.click.action, control.click.number)].push_back(control.name);
        }
    for (int button = 1; button <= 12; ++button)
        EXPECT_EQ(controls[std::pair(Action::press, button)], Names{"Command" + std::to_string(button)});
    for (int setting = 1; setting <= 6; ++setting)
        EXPECT_EQ(controls[std::pair(Action::diagnose, setting)].size(), 1u) << "setting " << setting;
    EXPECT_EQ(controls[std::pair(Action::quit, 0)], Names{"Command18"});
    EXPECT_EQ(controls.size(), 12u + 6u + 1u);
}

// An item on the bar either opens a submenu or acts; an item in a submenu acts.
TEST(ControlEvents, MenuItemsActUnlessTheyOpenASubmenu)
{
    for (const MenuItem &item : menuLayout) {
        const std::string name = item.name;
        EXPECT_EQ(opensSubmenu(item), name == "menujeu" || name == "aide") << name;
        EXPECT_EQ(item.click.action == Action::none, opensSubmenu(item)) << name;
        EXPECT_FALSE(opensSubmenu(item) && item.menu) << name << ": submenus stand on the bar";
    }
}

// The markers are found by their index, and only the markers have one.
TEST(ControlEvents, MarkersAreFoundByTheirIndex)
{
    for (int k = 0; k <= 12; ++k) {
        const ControlLayout *marker = findMarker(k);
        ASSERT_NE(marker, nullptr) << k;
        EXPECT_EQ(std::string(marker->name), "Option1(" + std::to_string(k) + ")");
    }
    EXPECT_EQ(findMarker(13), nullptr);
    int markers = 0;
    for (const ControlLayout &control : mainWindowLayout)
        markers += markerIndex(control).has_value();
    EXPECT_EQ(markers, 13);
}

class GameEventTest : public ::testing::Test
{
protected:
    RequestRecorder recorder;
    Controller game{recorder, recorder};

    void SetUp() override
    {
        recorder.dealNext(3, 6, 12);
        game.load();
        recorder.takeRequests();
    }
};

TEST_F(GameEventTest, RunsTheGamesHandlerOfEachEvent)
{
    struct Case
    {
        ControlEvent event;
        std::string firstRequest;
    };
    const std::vector<Case> cases{
        {{Action::press, 5}, "show die 2 code 2"},  // up on the middle die: code 6 turns to 2
        {{Action::diagnose, 2}, "read Text2"},
        {{Action::replay}, "Label4 := \"\""},
        {{Action::helpOn}, "Label5 := \"2\""},
        {{Action::helpOff}, "hide Option1(1)"},
        {{Action::quit}, "terminate"},
    };
    for (const Case &c : cases) {
        SetUp();
        recorder.dealNext(3, 6, 12);
        EXPECT_TRUE(runGameEvent(game, c.event)) << actionName(c.event.action);
        const auto requests = recorder.takeRequests();
        ASSERT_FALSE(requests.empty()) << actionName(c.event.action);
        EXPECT_EQ(requests.front(), c.firstRequest) << actionName(c.event.action);
    }
}

TEST_F(GameEventTest, LeavesTheFrontEndsOwnActionsToIt)
{
    for (const Action action : {Action::none, Action::openInfo, Action::showRules}) {
        EXPECT_FALSE(runGameEvent(game, {action})) << actionName(action);
        EXPECT_TRUE(recorder.takeRequests().empty()) << actionName(action);
    }
}

}  // namespace
