#pragma once

#include <QString>

#include <optional>

class QLocale;

// `text` read as a number in `locale`'s format, as QLocale reads it, except
// that a number beyond a double's range still reads, as the C library
// rounds it: ±infinity when too large, 0 or a denormal when too small.
// None when `text` is not a number in that format.
std::optional<double> readLocaleNumber(const QLocale &locale, const QString &text);
