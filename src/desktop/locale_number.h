#pragma once

#include "number_reader.h"

#include <QString>

#include <optional>

class QLocale;

// How `locale` writes numbers, for the game's number reader.
NumberFormat numberFormatOf(const QLocale &locale);

// `text` read as a number in `locale`'s format, as QLocale reads it, except
// that a number beyond a double's range still reads, as the C library
// rounds it: ±infinity when too large, 0 or a denormal when too small.
// None when `text` is not a number in that format.
std::optional<double> readLocaleNumber(const QLocale &locale, const QString &text);
