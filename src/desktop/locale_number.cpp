#include "locale_number.h"

#include <QLocale>
#include <QStringList>

#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

struct Spellings
{
    QString zeroed;     // every digit a zero of its own script: the same syntax, a value in range
    std::string plain;  // ASCII digits, '.', 'e', '-' and '+' only, for the C library
};

char32_t codePointAt(const QString &text, qsizetype i, qsizetype *length)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    *length = 1;
    return text[i].unicode();
}

QString fromCodePoint(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

// Group separators, blanks and direction marks fall out of the plain
// spelling; QLocale has checked where they stand.
Spellings spell(const QLocale &locale, const QString &text)
{
    const QString exponent = locale.exponential();
    const QString point = locale.decimalPoint();
    const QStringList minus{locale.negativeSign(), QStringLiteral("-"), QStringLiteral("\u2212")};
    const QStringList plus{locale.positiveSign(), QStringLiteral("+")};
    qsizetype zeroLength = 0;
    const char32_t localeZero = codePointAt(locale.zeroDigit(), 0, &zeroLength);
    const QString localeZeroText = fromCodePoint(localeZero);

    Spellings spellings;
    const auto startsWithAny = [&](QStringView rest, const QStringList &tokens, qsizetype *length) {
        for (const QString &token : tokens)
            if (!token.isEmpty() && rest.startsWith(token, Qt::CaseInsensitive)) {
                *length = token.size();
                return true;
            }
        return false;
    };
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        qsizetype length = 0;
        const char32_t codePoint = codePointAt(text, i, &length);
        if (startsWithAny(rest, {exponent, QStringLiteral("e")}, &length)) {
            spellings.plain += 'e';
        } else if (codePoint >= U'0' && codePoint <= U'9') {
            spellings.plain += static_cast<char>(codePoint);
            spellings.zeroed += u'0';
            i += length;
            continue;
        } else if (codePoint >= localeZero && codePoint <= localeZero + 9) {
            spellings.plain += static_cast<char>('0' + (codePoint - localeZero));
            spellings.zeroed += localeZeroText;
            i += length;
            continue;
        } else if (startsWithAny(rest, {point}, &length)) {
            spellings.plain += '.';
        } else if (startsWithAny(rest, minus, &length)) {
            spellings.plain += '-';
        } else if (startsWithAny(rest, plus, &length)) {
            spellings.plain += '+';
        }
        spellings.zeroed += rest.left(length);
        i += length;
    }
    return spellings;
}

// The C library's correctly rounded conversion, in the C locale whatever
// the program's: ±HUGE_VAL (infinity) on overflow, 0 or a denormal on
// underflow.
std::optional<double> readPlainNumber(const std::string &plain)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char *end = nullptr;
    const double value = strtod_l(plain.c_str(), &end, cLocale);
    if (plain.empty() || end != plain.c_str() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> readLocaleNumber(const QLocale &locale, const QString &text)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (ok)
        return value;
    // QLocale refuses a number out of range as it refuses a word; with its
    // digits zeroed, a number out of range comes back in range.
    const Spellings spellings = spell(locale, text);
    locale.toDouble(spellings.zeroed, &ok);
    if (!ok)
        return std::nullopt;
    return readPlainNumber(spellings.plain);
}
