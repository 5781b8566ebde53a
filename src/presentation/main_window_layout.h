#pragma once

#include "control_events.h"
#include "looks.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The controls of the main window as the designer placed them, in twips.
// Everything below the client area (3540 twips down) is the diagnostic
// strip: written and read by the game, never seen.
enum class ControlKind { PushButton, OptionButton, Label, TextBox, PictureBox };

// The few looks that differ from the window's defaults.
enum class Look {
    Plain,
    WindowColouredButton,  // arrows of the left die: the system's window colour
    Marker,                // hint markers
    Banner,
    Counter,
    LargeCode,
};

// What a look sets beyond the window's defaults.
struct LookStyle
{
    Look look;
    std::optional<Colour> background;
    std::optional<Colour> text;
    std::optional<Font> font;
};

// The system's window colour of WindowColouredButton is each front end's
// own to find.
inline constexpr std::array lookStyles{
    LookStyle{Look::Plain, {}, {}, {}},
    LookStyle{Look::WindowColouredButton, {}, {}, {}},
    LookStyle{Look::Marker, black, {}, {}},
    LookStyle{Look::Banner, black, Colour{128, 255, 255}, Font{"MS Sans Serif", 24}},
    LookStyle{Look::Counter, black, Colour{255, 0, 0}, Font{"MS Sans Serif", 24}},
    LookStyle{Look::LargeCode, {}, {}, Font{"Arial", 14.25}},
};

constexpr const LookStyle &lookStyle(Look look)
{
    return lookStyles[static_cast<std::size_t>(look)];
}

static_assert(
    [] {
        for (std::size_t at = 0; at < lookStyles.size(); ++at)
            if (lookStyles[at].look != static_cast<Look>(at))
                return false;
        return true;
    }(),
    "lookStyles runs in the order of Look");

// The client area: black, its drawing colour red (nothing is drawn in it).
inline constexpr Colour clientAreaBackground = black;
inline constexpr Colour clientAreaText{255, 0, 0};

// The most characters a text box holds: a Qt line edit's own limit, given
// to the page's boxes too, whose module has room only for so much.
constexpr int textBoxMaxLength = 32767;

struct ControlLayout
{
    const char *name;
    ControlKind kind;
    const char *caption;  // caption, text, or for a picture box its design-time orientation
    int left;
    int top;
    int width;
    int height;
    Look look = Look::Plain;
    ControlEvent click{};  // what a click does
};

inline constexpr char mainWindowCaption[] = "les torvanes";

inline constexpr int clientWidthTwips = 8475;
inline constexpr int clientHeightTwips = 3540;
inline constexpr int clientLeftTwips = 2535;
inline constexpr int clientTopTwips = 3390;

using K = ControlKind;

inline constexpr std::array mainWindowLayout{
    ControlLayout{"Image1", K::PictureBox, "1", 720, 1320, 1275, 1275},
    ControlLayout{"Image2", K::PictureBox, "1", 3600, 1320, 1275, 1275},
    ControlLayout{"Image3", K::PictureBox, "1", 6240, 1320, 1275, 1275},

    ControlLayout{"Command1", K::PushButton, "^", 1200, 960, 255, 255, Look::WindowColouredButton, {Action::press, 1}},
    ControlLayout{"Command2", K::PushButton, ">", 2160, 1800, 255, 255, Look::WindowColouredButton, {Action::press, 2}},
    ControlLayout{"Command3", K::PushButton, "<", 360, 1800, 255, 255, Look::WindowColouredButton, {Action::press, 3}},
    ControlLayout{"Command4", K::PushButton, "v", 1200, 2760, 255, 255, Look::WindowColouredButton, {Action::press, 4}},
    ControlLayout{"Command5", K::PushButton, "^", 4080, 960, 255, 255, Look::Plain, {Action::press, 5}},
    ControlLayout{"Command6", K::PushButton, ">", 4920, 1800, 255, 255, Look::Plain, {Action::press, 6}},
    ControlLayout{"Command7", K::PushButton, "<", 3240, 1800, 255, 255, Look::Plain, {Action::press, 7}},
    ControlLayout{"Command8", K::PushButton, "v", 4080, 2760, 255, 255, Look::Plain, {Action::press, 8}},
    ControlLayout{"Command9", K::PushButton, "^", 6720, 960, 255, 255, Look::Plain, {Action::press, 9}},
    ControlLayout{"Command10", K::PushButton, ">", 7680, 1800, 255, 255, Look::Plain, {Action::press, 10}},
    ControlLayout{"Command11", K::PushButton, "<", 5880, 1800, 255, 255, Look::Plain, {Action::press, 11}},
    ControlLayout{"Command12", K::PushButton, "v", 6720, 2760, 255, 255, Look::Plain, {Action::press, 12}},

    ControlLayout{"Option1(1)", K::OptionButton, "Option1", 1200, 600, 255, 255, Look::Marker},
    ControlLayout{"Option1(2)", K::OptionButton, "Option1", 2400, 1800, 255, 255, Look::Marker},
    ControlLayout{"Option1(3)", K::OptionButton, "Option2", 120, 1800, 255, 255, Look::Marker},
    ControlLayout{"Option1(4)", K::OptionButton, "Option2", 1200, 3000, 255, 255, Look::Marker},
    ControlLayout{"Option1(5)", K::OptionButton, "Option2", 4080, 600, 255, 195, Look::Marker},
    ControlLayout{"Option1(6)", K::OptionButton, "Option2", 5160, 1800, 255, 255, Look::Marker},
    ControlLayout{"Option1(7)", K::OptionButton, "Option2", 3000, 1800, 255, 255, Look::Marker},
    ControlLayout{"Option1(8)", K::OptionButton, "Option2", 4080, 3000, 255, 255, Look::Marker},
    ControlLayout{"Option1(9)", K::OptionButton, "Option2", 6720, 600, 255, 315, Look::Marker},
    ControlLayout{"Option1(10)", K::OptionButton, "Option2", 7920, 1800, 255, 255, Look::Marker},
    ControlLayout{"Option1(11)", K::OptionButton, "Option2", 5640, 1800, 255, 255, Look::Marker},
    ControlLayout{"Option1(12)", K::OptionButton, "Option2", 6720, 3000, 255, 255, Look::Marker},

    ControlLayout{"Label4", K::Label, "", 120, 0, 8055, 615, Look::Banner},
    ControlLayout{"Label5", K::Label, "0", 7440, 3000, 855, 495, Look::Counter},

    ControlLayout{"Text2", K::TextBox, "0", 5040, 3720, 975, 375},
    ControlLayout{"Command18", K::PushButton, "Command18", 7200, 3720, 975, 375, Look::Plain, {Action::quit}},
    ControlLayout{"Label3", K::Label, "Label3", 6360, 3720, 855, 375},
    ControlLayout{"Label1", K::Label, "Label1", 960, 3840, 735, 255},
    ControlLayout{"Label2", K::Label, "Label2", 3840, 3840, 855, 255, Look::LargeCode},
    ControlLayout{"Text1", K::TextBox, "Text1", 240, 4200, 3015, 285},
    ControlLayout{"Option1(0)", K::OptionButton, "Option2", 7800, 4200, 375, 375},
    ControlLayout{"Image4", K::PictureBox, "1", 0, 4680, 1275, 1275},
    ControlLayout{"Image5", K::PictureBox, "2", 1320, 4680, 1275, 1275},
    ControlLayout{"Image7", K::PictureBox, "3", 2640, 4680, 1275, 1275},
    ControlLayout{"Image8", K::PictureBox, "4", 3960, 4680, 1275, 1275},
    ControlLayout{"Image10", K::PictureBox, "5", 5280, 4680, 1275, 1275},
    ControlLayout{"Image11", K::PictureBox, "6", 6600, 4680, 1275, 1275},
    ControlLayout{"alea", K::PushButton, "1", 0, 6240, 495, 495, Look::Plain, {Action::diagnose, 1}},
    ControlLayout{"Command13", K::PushButton, "2", 480, 6240, 495, 495, Look::Plain, {Action::diagnose, 2}},
    ControlLayout{"Command14", K::PushButton, "3", 960, 6240, 615, 495, Look::Plain, {Action::diagnose, 3}},
    ControlLayout{"Command15", K::PushButton, "4", 1560, 6240, 615, 495, Look::Plain, {Action::diagnose, 4}},
    ControlLayout{"Command16", K::PushButton, "5", 2160, 6240, 615, 495, Look::Plain, {Action::diagnose, 5}},
    ControlLayout{"Command17", K::PushButton, "6", 2760, 6240, 495, 495, Look::Plain, {Action::diagnose, 6}},
};

// Keyboard focus order, first to last; labels and hidden controls never
// take the focus, and of the markers only the selected one does.
inline constexpr std::array focusOrder{
    "Command2",    "Command3",    "Command4",    "Text1",      "alea",       "Command5",   "Command6",
    "Command7",    "Command8",    "Command9",    "Command10",  "Command11",  "Command12",  "Command13",
    "Command14",   "Command15",   "Command16",   "Command17",  "Option1(1)", "Command1",   "Option1(2)",
    "Option1(3)",  "Option1(4)",  "Option1(5)",  "Option1(6)", "Option1(7)", "Option1(8)", "Option1(9)",
    "Option1(10)", "Option1(11)", "Option1(12)", "Option1(0)", "Command18",  "Text2",
};

struct MenuItem
{
    const char *name;
    const char *caption;
    const char *menu;  // the submenu that holds it, or nullptr on the bar
    ControlEvent click;
};

// The menu bar, left to right; an item that does nothing opens a submenu.
inline constexpr std::array menuLayout{
    MenuItem{"menujeu", "&Jeu", nullptr, {}},
    MenuItem{"menurejouer", "&Rejouer", "menujeu", {Action::replay}},
    MenuItem{"menuquitter", "&Quitter", "menujeu", {Action::quit}},
    MenuItem{"menuinfo", "&Info", nullptr, {Action::openInfo}},
    MenuItem{"aide", "&Aide", nullptr, {}},
    MenuItem{"afficheaide", "&Afficher l'aide", "aide", {Action::helpOn}},
    MenuItem{"efface_aide", "&Effacer l'aide", "aide", {Action::helpOff}},
    MenuItem{"règles", "&règles", nullptr, {Action::showRules}},
};

// The index k of the hint marker "Option1(k)", if `control` is one.
constexpr std::optional<int> markerIndex(const ControlLayout &control)
{
    if (control.kind != ControlKind::OptionButton)
        return std::nullopt;
    const std::string_view name = control.name;
    int index = 0;
    for (std::size_t at = name.find('(') + 1; at < name.size() && name[at] != ')'; ++at)
        index = index * 10 + (name[at] - '0');
    return index;
}

// Whether `item` opens a submenu: the items of that submenu name it.
constexpr bool opensSubmenu(const MenuItem &item)
{
    for (const MenuItem &other : menuLayout)
        if (other.menu && std::string_view(other.menu) == item.name)
            return true;
    return false;
}

// The control of the main window named `name`, if the table has one.
constexpr const ControlLayout *findControl(std::string_view name)
{
    for (const ControlLayout &control : mainWindowLayout)
        if (name == control.name)
            return &control;
    return nullptr;
}

// The hint marker Option1(`index`), if the table has one.
constexpr const ControlLayout *findMarker(int index)
{
    for (const ControlLayout &control : mainWindowLayout)
        if (markerIndex(control) == index)
            return &control;
    return nullptr;
}
