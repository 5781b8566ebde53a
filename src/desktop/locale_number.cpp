#include "locale_number.h"

#include <QLocale>

namespace {

// The sizes of the groups as the locale writes a large number: the last
// one, the one before it, and the fewest digits a grouped number starts
// with (the smallest power of ten it groups, less the last group).
void readGrouping(const QLocale &locale, NumberFormat &format)
{
    QLocale grouping = locale;
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString separator = grouping.groupSeparator();
    const QStringList groups = grouping.toString(Q_INT64_C(1234567890)).split(separator);
    if (groups.size() < 3)
        return;
    // Digits, not UTF-16 units: some scripts' digits lie beyond the BMP.
    format.lastGroupSize = static_cast<int>(groups.at(groups.size() - 1).toUcs4().size());
    format.otherGroupSize = static_cast<int>(groups.at(groups.size() - 2).toUcs4().size());
    qint64 power = 10;
    for (int digits = 2; digits <= 10; ++digits, power *= 10)
        if (grouping.toString(power).contains(separator)) {
            format.firstGroupMinimum = digits - format.lastGroupSize;
            return;
        }
}

}  // namespace

NumberFormat numberFormatOf(const QLocale &locale)
{
    NumberFormat format;
    format.decimalPoint = locale.decimalPoint().toStdString();
    format.groupSeparator = locale.groupSeparator().toStdString();
    format.minusSign = locale.negativeSign().toStdString();
    format.plusSign = locale.positiveSign().toStdString();
    format.exponent = locale.exponential().toStdString();
    // Where the locale's exponent is no Latin letter, Qt takes a Latin E
    // for one in some locales only: ask it which.
    format.exponentLetters.clear();
    for (const char letter : {'e', 'E'}) {
        bool read = false;
        locale.toDouble(QStringLiteral("1%1").arg(QLatin1Char(letter)) + locale.zeroDigit(), &read);
        if (read)
            format.exponentLetters += letter;
    }
    format.zeroDigit = locale.zeroDigit().toUcs4().value(0, U'0');
    readGrouping(locale, format);
    return format;
}

std::optional<double> readLocaleNumber(const QLocale &locale, const QString &text)
{
    return readNumber(text.toStdString(), numberFormatOf(locale));
}
