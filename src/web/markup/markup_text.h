#pragma once

#include <string>
#include <string_view>

// The pieces of HTML that the generated windows are written with.

// `text` with the characters that HTML gives a meaning escaped.
std::string escaped(std::string_view text);

// ` name="value"`, the value escaped.
std::string attribute(std::string_view name, std::string_view value);

// A length in twips as CSS pixels ("18px").
std::string pixels(int twips);

// The style that places a control at its place and size in twips.
std::string placeStyle(int left, int top, int width, int height);

// A caption whose "&" marks its access key: its markup, the key shown
// underlined, and the key in lower case (empty where there is none).
struct AccessKeyCaption
{
    std::string markup;
    std::string key;
};
AccessKeyCaption accessKeyCaption(std::string_view caption);

// ` aria-keyshortcuts="Alt+K"` for the access key `key`.
std::string altShortcutAttribute(const std::string &key);
