/*
 * Gathers the window requests of a handler into one spoken message. A later request replaces an
 * earlier one for the same die, counter or banner, and take empties all of these but keeps whether
 * the counter is shown.
 */
#include "announcement.h"

#include "accessible_names.h"

#include <utility>

void Announcement::dieShown(int die, Orientation code)
{
    dice_[static_cast<std::size_t>(die - 1)] = code;
}

bool Announcement::captionSet(Label label, const std::string &text)
{
    if (label == Label::Label5) {
        counter_ = text;
        return false;
    }
    if (label != Label::Label4 || text.find_first_not_of(' ') == std::string::npos)
        return false;
    // Without the dots that lead the victory text: a speech engine reads them.
    const std::string name = bannerAccessibleName(text);
    // A text of only dots and blanks gives npos, which min cuts to the size so that substr returns
    // "" instead of throwing.
    banner_ = name.substr(std::min(name.find_first_not_of(". "), name.size()));
    return true;
}

void Announcement::counterShown(bool shown)
{
    counterShown_ = shown;
}

std::string Announcement::take()
{
    std::string message;
    const auto add = [&message](const std::string &part) {
        if (part.empty())
            return;
        if (!message.empty())
            message += ". ";
        message += part;
    };
    for (int die = 1; die <= 3; ++die)
        if (const auto code = std::exchange(dice_[static_cast<std::size_t>(die - 1)], std::nullopt))
            add(dieAccessibleName(die, *code));
    // The count is dropped even while hidden, so it is not announced later.
    if (const auto counter = std::exchange(counter_, std::nullopt); counter && counterShown_)
        add(counterAccessibleName(*counter));
    add(std::exchange(banner_, std::string()));
    return message;
}
