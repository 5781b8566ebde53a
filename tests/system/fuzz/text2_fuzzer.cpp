// The number reader of the diagnostic text Text2, in the formats of the C,
// French, Arabic and Indian English locales as the desktop reads them off
// Qt. Each answer, through the diagnostic setting, is a value or the French
// refusal; never both, never neither. Where Qt reads a number, the reader
// reads the same; where Qt refuses one, the reader refuses it too or reads
// a number beyond a double's range.
#include "diagnostic.h"
#include "failure.h"
#include "fuzz_check.h"
#include "locale_number.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// A diagnostic setting: a value, or the French refusal.
void checkAnswer(const std::string &text, std::optional<double> offset)
{
    for (int setting = 1; setting <= 6; ++setting) {
        std::optional<Orientation> value;
        std::optional<std::string> refusal;
        try {
            value = diagnosticValue(text, offset, setting);
        } catch (const Failure &failure) {
            refusal = failure.what();
        }
        holds(value.has_value() != refusal.has_value(), "a value or a refusal");
        if (refusal) {
            const bool notANumber = refusal->rfind("Le texte de la case de diagnostic « ", 0) == 0
                && refusal->ends_with(" n’est pas un nombre.");
            const bool outOfRange = refusal->rfind("La valeur de diagnostic tirée de « ", 0) == 0
                && refusal->ends_with(" sort des entiers de 16 bits (de −32768 à 32767).");
            holds(notANumber || outOfRange, "the refusal is one of the two French messages");
            holds(notANumber == (!offset || std::isnan(*offset)), "no number, and only then, is not a number");
        }
    }
}

bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool beyondADoublesRange(double value)
{
    const int kind = std::fpclassify(value);
    return kind == FP_INFINITE || kind == FP_ZERO || kind == FP_SUBNORMAL || kind == FP_NAN;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::array locales{
        QLocale::c(),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::English, QLocale::India),
    };
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const QString text = QString::fromUtf8(bytes);
    for (const QLocale &locale : locales) {
        // As the desktop's platform reads the text box.
        const std::optional<double> read = readNumber(bytes, numberFormatOf(locale));
        checkAnswer(bytes, read);
        bool qtRead = false;
        const double qtValue = locale.toDouble(text, &qtRead);
        if (qtRead)
            holds(read && sameNumber(*read, qtValue), "where Qt reads a number, the reader reads the same");
        else if (read)
            holds(beyondADoublesRange(*read), "where Qt refuses a number, the reader reads one only beyond range");
    }
    return 0;
}
