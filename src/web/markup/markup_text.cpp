/*
 * Turns plain texts and lengths in twips into fragments of HTML and CSS. Values and captions are
 * escaped here, so callers pass them raw; attribute names are written as given.
 */
#include "markup_text.h"

#include "twips.h"

#include <cctype>

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string attribute(std::string_view name, std::string_view value)
{
    std::string markup(" ");
    markup.append(name).append("=\"").append(escaped(value)).append("\"");
    return markup;
}

std::string pixels(int twips)
{
    // Whole pixels, the division dropping any remainder: 270 twips give 18px, and so do 280.
    return std::to_string(twipsToPixels(twips)) + "px";
}

std::string placeStyle(int left, int top, int width, int height)
{
    return "left:" + pixels(left) + ";top:" + pixels(top) + ";width:" + pixels(width) + ";height:" + pixels(height);
}

AccessKeyCaption accessKeyCaption(std::string_view caption)
{
    const std::size_t at = caption.find('&');
    // Without a character after the "&" there is no key, and the whole caption is kept, its "&"
    // escaped.
    if (at == std::string_view::npos || at + 1 >= caption.size())
        return {escaped(caption), {}};
    // "&Oui" gives an underlined O, then "ui", and the key "o". The key is a single byte, so it
    // must be an ASCII character.
    const std::string key(1, caption[at + 1]);
    const std::string lower(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    return {escaped(caption.substr(0, at)) + "<u>" + escaped(key) + "</u>" + escaped(caption.substr(at + 2)), lower};
}

std::string altShortcutAttribute(const std::string &key)
{
    if (key.empty())
        return {};
    return attribute("aria-keyshortcuts",
                     "Alt+" + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))));
}
