// The readers of the diagnostic text Text2: the desktop's, in the C, French
// and Arabic locales, and the page's own. Each answer, through the
// diagnostic setting, is a value or the French refusal; never both, never
// neither. Where both editions read a text, they read the same number.
#include "diagnostic.h"
#include "failure.h"
#include "fuzz_check.h"
#include "locale_number.h"
#include "number_text.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

struct Edition
{
    QLocale locale;
    std::optional<char> pageSeparator;  // the page's reader in the same convention, if it has one
};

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::array editions{
        Edition{QLocale::c(), '.'},
        Edition{QLocale(QLocale::French, QLocale::France), ','},
        Edition{QLocale(QLocale::Arabic, QLocale::Egypt), std::nullopt},
    };
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const QString text = QString::fromUtf8(bytes);
    for (const Edition &edition : editions) {
        // As Platform::toNumber reads the text box.
        const std::optional<double> desktop = readLocaleNumber(edition.locale, text.trimmed());
        checkAnswer(text.toStdString(), desktop);
        if (!edition.pageSeparator)
            continue;
        const std::optional<double> page = readNumber(bytes, *edition.pageSeparator);
        checkAnswer(bytes, page);
        if (desktop && page)
            holds(sameNumber(*desktop, *page), "the desktop and the page read the same number");
    }
    return 0;
}
