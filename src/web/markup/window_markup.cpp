#include "window_markup.h"

#include "accessible_names.h"
#include "coupling.h"
#include "main_window_layout.h"
#include "markup_text.h"
#include "twips.h"
#include "window_looks.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::array kindNames{"PushButton", "OptionButton", "Label", "TextBox", "PictureBox"};

// "Option1(3)" becomes "Option1-3", a plain id.
std::string elementId(std::string_view name)
{
    const std::size_t open = name.find('(');
    if (open == std::string_view::npos)
        return std::string(name);
    return std::string(name.substr(0, open)) + "-" + std::string(name.substr(open + 1, name.size() - open - 2));
}

template <typename Enum, std::size_t size>
std::string nameOf(const std::array<const char *, size> &names, Enum value)
{
    return names[static_cast<std::size_t>(value)];
}

const DiagnosticControlName *diagnosticName(std::string_view control)
{
    const auto found = std::find_if(diagnosticControlNames.begin(), diagnosticControlNames.end(),
                                    [control](const DiagnosticControlName &entry) { return entry.control == control; });
    return found == diagnosticControlNames.end() ? nullptr : &*found;
}

// What a click does, for the page's script to carry out: data-action names
// the action, data-number gives its number where it has one. An arrow also
// carries, from the coupling table, the die it stands around (data-die)
// and the way it turns it (data-turn), by which a finger's swipe finds it.
std::string clickAttributes(ControlEvent click)
{
    if (click.action == Action::none)
        return {};
    std::string attributes = attribute("data-action", actionName(click.action))
        + (click.number ? attribute("data-number", std::to_string(click.number)) : "");
    if (click.action == Action::press) {
        constexpr std::array turnNames{"up", "right", "left", "down"};
        attributes += attribute("data-die", std::to_string(arrowDie(click.number)))
            + attribute("data-turn", turnNames[static_cast<std::size_t>(coupling(click.number).turn)]);
    }
    return attributes;
}

// Arrow k presses button k.
bool isArrow(const ControlLayout &control)
{
    return control.click.action == Action::press;
}

// What a screen reader calls the control. A button's name contains its
// visible caption, so that a player who sees "Command18" can name it to
// voice control.
std::string accessibleAttributes(const ControlLayout &control)
{
    if (isArrow(control))
        return attribute("aria-label", arrowAccessibleName(control.click.number));
    if (const DiagnosticControlName *entry = diagnosticName(control.name)) {
        std::string name = entry->name;
        if (control.kind == ControlKind::PushButton && name.find(control.caption) == std::string::npos)
            name = std::string(control.caption) + " : " + name;
        return attribute("aria-label", name) + attribute("aria-description", entry->description);
    }
    if (const std::optional<int> marker = markerIndex(control))
        return attribute("aria-label", markerAccessibleName(*marker));
    return {};
}

// Help is off when a game starts: the Load hides the hint markers and the
// counter. The window is written as the Load leaves it, since the page
// shows it, with its first deal, before the module runs.
bool hiddenAtStart(const ControlLayout &control)
{
    return control.look == Look::Marker || control.look == Look::Counter;
}

// The banner and the counter are heard by their names, which the page
// keeps with their texts; what a move changed is announced apart (the
// page's "announcements"), so they are not live. The diagnostic labels
// are named too, which a div may be only with a role that allows a name:
// a group (accessibility.md tells what Orca says of it).
std::string labelRole(const ControlLayout &control)
{
    const std::string_view name(control.name);
    if (name == "Label4" || name == "Label5")
        return " role=\"status\" aria-live=\"off\"";
    return diagnosticName(name) ? " role=\"group\"" : "";
}

std::string controlMarkup(const ControlLayout &control)
{
    const std::string hidden = hiddenAtStart(control) ? ";visibility:hidden" : "";
    const std::string common = attribute("id", elementId(control.name))
        + attribute("class", "control " + nameOf(kindNames, control.kind) + " " + lookName(control.look))
        + attribute("style", placeStyle(control.left, control.top, control.width, control.height) + hidden)
        + accessibleAttributes(control);
    switch (control.kind) {
    case ControlKind::PushButton:
        return "<button type=\"button\"" + common + clickAttributes(control.click) + ">" + escaped(control.caption)
            + "</button>";
    case ControlKind::OptionButton: {
        // Option1(0), the "no step" marker, is selected at first; of a group
        // of option buttons only the selected one is a tab stop.
        const int marker = markerIndex(control).value_or(0);
        return "<input type=\"radio\" name=\"Option1\"" + attribute("value", control.caption) + common
            + attribute("data-marker", std::to_string(marker)) + (marker == 0 ? " checked" : " tabindex=\"-1\"") + ">";
    }
    case ControlKind::Label: return "<div" + common + labelRole(control) + ">" + escaped(control.caption) + "</div>";
    case ControlKind::TextBox:
        return "<input type=\"text\"" + attribute("value", control.caption) + common
            + attribute("maxlength", std::to_string(textBoxMaxLength)) + " spellcheck=\"false\" autocomplete=\"off\">";
    case ControlKind::PictureBox:
        // The die's place: the page's head puts there, as the parser makes
        // it, the first deal's picture, which it asks for from the start.
        // An <img> must have an address, which it would ask for first.
        return "<span" + attribute("data-orientation", control.caption) + common + "></span>";
    }
    return {};
}

// The strip's picture boxes are never seen and nothing of the game
// reaches them: the page leaves them out rather than download a picture
// for each.
bool leftOut(const ControlLayout &control)
{
    return control.kind == ControlKind::PictureBox && control.top >= clientHeightTwips;
}

// The focus order first, then the controls that take no focus, in the
// table's order.
std::vector<const ControlLayout *> controlsInDocumentOrder()
{
    std::vector<const ControlLayout *> controls;
    for (const char *name : focusOrder)
        controls.push_back(findControl(name));
    for (const ControlLayout &control : mainWindowLayout)
        if (!leftOut(control) && std::find(controls.begin(), controls.end(), &control) == controls.end())
            controls.push_back(&control);
    return controls;
}

// The order in which screen readers go through the client area, which
// the document's order, that of the focus, does not give: each die's
// picture, then its arrows from the top down and from left to right, each
// followed by its marker; the banner and the counter; then the controls
// below the visible part, in the document's order.
std::vector<const ControlLayout *> controlsInReadingOrder()
{
    std::vector<const ControlLayout *> controls;
    for (int die = 1; die <= 3; ++die) {
        controls.push_back(findControl("Image" + std::to_string(die)));
        std::vector<const ControlLayout *> arrows;
        for (const ControlLayout &control : mainWindowLayout)
            if (isArrow(control) && arrowDie(control.click.number) == die)
                arrows.push_back(&control);
        std::sort(arrows.begin(), arrows.end(), [](const ControlLayout *a, const ControlLayout *b) {
            return std::pair(a->top, a->left) < std::pair(b->top, b->left);
        });
        for (const ControlLayout *arrow : arrows) {
            controls.push_back(arrow);
            controls.push_back(findMarker(arrow->click.number));
        }
    }
    controls.push_back(findControl("Label4"));
    controls.push_back(findControl("Label5"));
    for (const ControlLayout *control : controlsInDocumentOrder())
        if (std::find(controls.begin(), controls.end(), control) == controls.end())
            controls.push_back(control);
    return controls;
}

std::string readingOrderAttribute()
{
    std::string ids;
    for (const ControlLayout *control : controlsInReadingOrder()) {
        if (!ids.empty())
            ids += ' ';
        ids += elementId(control->name);
    }
    return attribute("aria-owns", ids);
}

std::string menuEntry(const MenuItem &item, bool onTheBar)
{
    const AccessKeyCaption caption = accessKeyCaption(item.caption);
    const std::string shortcut = onTheBar ? altShortcutAttribute(caption.key) : std::string();
    return "<button type=\"button\"" + attribute("id", item.name) + " tabindex=\"-1\" role=\"menuitem\""
        + attribute("data-access-key", caption.key) + shortcut + clickAttributes(item.click);
}

std::string menuBarMarkup()
{
    // Unnamed: Orca 43 goes round a named menu bar in browse mode, never
    // past it.
    std::string markup = "<div id=\"menubar\" role=\"menubar\">\n";
    for (const MenuItem &item : menuLayout) {
        if (item.menu)
            continue;
        const AccessKeyCaption caption = accessKeyCaption(item.caption);
        if (!opensSubmenu(item)) {
            markup += menuEntry(item, true) + ">" + caption.markup + "</button>\n";
            continue;
        }
        markup += "<div class=\"menu-holder\">" + menuEntry(item, true)
            + " aria-haspopup=\"menu\" aria-expanded=\"false\">" + caption.markup + "</button>";
        markup += "<div" + attribute("id", std::string(item.name) + "-items") + " class=\"submenu\" hidden"
            + attribute("data-opener", item.name) + " role=\"menu\"" + attribute("aria-labelledby", item.name) + ">";
        for (const MenuItem &child : menuLayout)
            if (child.menu && std::string_view(child.menu) == item.name)
                markup += menuEntry(child, false) + ">" + accessKeyCaption(child.caption).markup + "</button>";
        markup += "</div></div>\n";
    }
    return markup + "</div>\n";
}

}  // namespace

std::string mainWindowMarkup()
{
    std::string markup = "<div id=\"vok11\" class=\"window main-window\" role=\"group\" aria-labelledby=\"vok11-title\""
        + attribute("style", "--client-left:" + pixels(clientLeftTwips) + ";--client-top:" + pixels(clientTopTwips))
        + ">\n";
    markup += "<div id=\"vok11-title\" class=\"title-bar\">" + escaped(mainWindowCaption) + "</div>\n";
    markup += menuBarMarkup();
    markup += "<div id=\"client-area\""
        + attribute("style", placeStyle(0, 0, clientWidthTwips, clientHeightTwips) + ";position:relative")
        + readingOrderAttribute() + ">\n";
    for (const ControlLayout *control : controlsInDocumentOrder())
        markup += controlMarkup(*control) + "\n";
    return markup + "</div>\n</div>\n";
}
