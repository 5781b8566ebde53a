/*
 * Checks how text typed by the user becomes a number, and, more briefly, the random draws and the
 * program directory that Platform supplies. Number reading is tested at two levels:
 * Platform::toNumber, which follows the default locale, and readLocaleNumber, which is handed a
 * locale. Fixed tables pin down chosen cases; expectAgreementWithQLocale then builds every short
 * text from a set of tokens and compares the result with QLocale's own. The two may differ only
 * for numbers beyond a double's range, which QLocale refuses and readLocaleNumber returns as
 * infinity, zero or a denormal.
 */
#include "locale_number.h"
#include "platform.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

class PlatformNumbers : public ::testing::Test
{
protected:
    Platform platform;
    // The default locale belongs to the whole process, so a test that changes it would alter later
    // ones. TearDown runs even when an ASSERT has ended the test early.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(PlatformNumbers, ReadsTheUsersNumberFormat)
{
    struct Case
    {
        QLocale::Language language;
        QString text;
        // Empty means the text must be refused, which differs from reading it as 0.
        std::optional<double> value;
    };
    // The same text changes meaning with the locale: "1.5" is a number in C but refused in French,
    // where "1,5" is the number. Blanks around a number are ignored, blanks alone are not a
    // number, and 100000 digits overflow to infinity instead of being refused.
    const std::vector<Case> cases{
        {QLocale::French, "1,5", 1.5},
        {QLocale::French, " 12 ", 12},
        {QLocale::French, "-7", -7},
        {QLocale::French, "1.5", std::nullopt},
        {QLocale::C, "1.5", 1.5},
        {QLocale::C, "1,5", std::nullopt},
        {QLocale::C, "1e3", 1000},
        {QLocale::C, "-32769", -32769},
        {QLocale::C, "", std::nullopt},
        {QLocale::C, "   ", std::nullopt},
        {QLocale::C, "douze", std::nullopt},
        {QLocale::C, QString(100000, u'7'), std::numeric_limits<double>::infinity()},
        {QLocale::French, QStringLiteral("١٢"), std::nullopt},
    };
    for (const Case &c : cases) {
        QLocale::setDefault(QLocale(c.language));
        const std::optional<double> value = platform.toNumber(c.text.toStdString());
        // The trace is cut to 20 characters because one case is 100000 characters long.
        EXPECT_EQ(value, c.value) << c.text.left(20).toStdString();
    }
}

TEST_F(PlatformNumbers, SpecialValuesReadAsNumbersTheGameThenRefuses)
{
    QLocale::setDefault(QLocale::c());
    for (const QString text : {"nan", "NaN", "inf", "-inf"}) {
        const std::optional<double> value = platform.toNumber(text.toStdString());
        // Both outcomes are accepted, refusal or a value that is not finite; only an ordinary
        // number would be wrong.
        EXPECT_TRUE(!value || !std::isfinite(*value)) << text.toStdString();
    }
}

bool sameDouble(double a, double b)
{
    // Comparing bytes tells -0.0 from 0.0, which == treats as equal. NaN has many bit patterns, so
    // any two NaNs count as the same.
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Fixed locales keep the results independent of the machine's settings. Between them they cover a
// decimal comma, non-ASCII digits, a non-ASCII minus sign and groups of two digits.
const QLocale french(QLocale::French, QLocale::France);
const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
const QLocale indian(QLocale::English, QLocale::India);

TEST(LocaleNumbers, ReadBeyondADoublesRangeAsTheNearestDouble)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // A 1 in the 401st decimal place, or 1e-401, written without an exponent: the range must be
    // judged by value, not by the presence of an "e".
    const QString tinyFrench = QStringLiteral("0,") + QString(400, u'0') + u'1';
    struct Case
    {
        QLocale locale;
        QString text;
        std::optional<double> value;
    };
    // The smallest denormal is about 4.9e-324. 3e-324 is more than half of it and rounds up to it,
    // while 1e-330 rounds to zero and keeps its sign. Exponents of 4000000000 exceed a 32-bit int.
    // Being out of range excuses no bad spelling: "1,000e400" is infinite, but "1,00e400" has a
    // wrong group and is refused.
    const std::vector<Case> cases{
        {QLocale::c(), "1e-400", 0.0},
        {QLocale::c(), "-1e-400", -0.0},
        {QLocale::c(), "1e-330", 0.0},
        {QLocale::c(), "3e-324", std::numeric_limits<double>::denorm_min()},
        {QLocale::c(), "1e-310", 1e-310},
        {QLocale::c(), "1e-4000000000", 0.0},
        {QLocale::c(), "1e400", infinity},
        {QLocale::c(), "-1e400", -infinity},
        {QLocale::c(), "+1e400", infinity},
        {QLocale::c(), "1e4000000000", infinity},
        {QLocale::c(), QString(400, u'9'), infinity},
        {QLocale::c(), "1,000e400", infinity},
        {QLocale::c(), "1.8e308", infinity},
        {QLocale::c(), "1,00e400", std::nullopt},
        {QLocale::c(), "1e", std::nullopt},
        {QLocale::c(), "e400", std::nullopt},
        {QLocale::c(), "1e400x", std::nullopt},
        {QLocale::c(), "0x1p400", std::nullopt},
        {QLocale::c(), "1e4.5", std::nullopt},
        {QLocale::c(), "1,5e400", std::nullopt},
        {french, tinyFrench, 0.0},
        {french, "-" + tinyFrench, -0.0},
        {french, "1,5E-400", 0.0},
        {french, "1E400", infinity},
        {french, QStringLiteral("1\u202f000e400"), infinity},
        {french, "1.5e400", std::nullopt},
        {swedish, QStringLiteral("\u22121E400"), -infinity},
        {swedish, "1e400", std::nullopt},
        {arabic, QStringLiteral("\u0661") + QString(400, u'\u0660'), infinity},
        {arabic, QStringLiteral("\u0660\u066b") + QString(400, u'\u0660') + QStringLiteral("\u0661"), 0.0},
        {arabic, "-1e400", -infinity},
        {indian, "1,00,000e400", infinity},
        {indian, "1,000,00e400", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<double> value = readLocaleNumber(c.locale, c.text);
        const std::string trace = c.locale.name().toStdString() + " " + c.text.left(24).toStdString();
        // ASSERT, because the lines below read both values and the expected one may be empty.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << trace;
        if (value) {
            EXPECT_TRUE(sameDouble(*value, *c.value)) << trace << " reads " << *value;
        }
    }
}

// Every text of up to `longest` tokens: where QLocale reads a number, the
// same number; where it refuses one, nothing, or a number beyond a double's
// range (infinite, zero or denormal); texts with an exponent reach it.
void expectAgreementWithQLocale(const QLocale &locale, const QStringList &tokens, int longest, int leastRead = 100)
{
    int read = 0;
    int beyondRange = 0;
    // Checks the text, then appends each token in turn until no length is left. With 8 tokens and
    // a length of 5 that makes 8 + 64 + 512 + 4096 + 32768 = 37448 texts, so both arguments must
    // stay small. A std::function is used because the lambda has to call itself.
    std::function<void(const QString &, int)> extend = [&](const QString &text, int left) {
        if (!text.isEmpty()) {
            bool ok = false;
            const double qtValue = locale.toDouble(text, &ok);
            const std::optional<double> value = readLocaleNumber(locale, text);
            if (ok) {
                ++read;
                // A failed ASSERT leaves only this call of the lambda: the longer texts built on
                // this one are skipped, the other branches go on.
                ASSERT_TRUE(value && sameDouble(*value, qtValue)) << text.toStdString();
            } else if (value) {
                ++beyondRange;
                const int kind = std::fpclassify(*value);
                ASSERT_TRUE(kind == FP_INFINITE || kind == FP_ZERO || kind == FP_SUBNORMAL)
                    << text.toStdString() << " reads " << *value;
            }
        }
        if (left > 0)
            for (const QString &token : tokens)
                extend(text + token, left - 1);
    };
    extend(QString(), longest);
    // Guards against an empty success: if QLocale read hardly any of the texts, agreement would
    // prove little.
    EXPECT_GT(read, leastRead) << locale.name().toStdString();
    const bool exponents = tokens.contains("e") || tokens.contains("E") || tokens.contains(locale.exponential());
    // Leaving the range takes at least five tokens, as in 9e999, so runs of three cannot reach it.
    // The run of nine has no exponent token.
    if (longest > 3 && exponents) {
        EXPECT_GT(beyondRange, 0) << locale.name().toStdString();
    }
}

TEST(LocaleNumbers, AgreeWithQLocaleOnEveryShortText)
{
    expectAgreementWithQLocale(QLocale::c(), {"0", "9", ".", ",", "e", "-", "+", " "}, 5);
    expectAgreementWithQLocale(french, {"0", "9", ",", ".", "E", "-", QStringLiteral("\u202f"), " "}, 5);
    expectAgreementWithQLocale(arabic,
                               {QStringLiteral("\u0660"), QStringLiteral("\u0669"), "9", QStringLiteral("\u066b"),
                                QStringLiteral("\u066c"), "e", "-"},
                               5);
}

// Every locale Qt knows, one of each set of number conventions: every text
// of up to three of the locale's own symbols, ASCII digits, signs, blanks
// and the letters of an exponent, "nan" and "inf".
TEST(LocaleNumbers, AgreeWithQLocaleInEveryLocale)
{
    QSet<QString> conventions;
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // Many locales write numbers alike, so this key lets one stand for all that share it. The
        // two sample numbers show what the symbols alone do not: the group sizes, and whether four
        // digits are grouped at all.
        const QString convention = QStringList{locale.zeroDigit(),    locale.exponential(),
                                               locale.negativeSign(), locale.positiveSign(),
                                               locale.decimalPoint(), locale.groupSeparator(),
                                               locale.percent(),      locale.toString(Q_INT64_C(1234567890)),
                                               locale.toString(1000)}
                                       .join(u'|');
        if (conventions.contains(convention))
            continue;
        conventions.insert(convention);
        QStringList tokens{"0", "9", ".", ",", " ", "-", "+", "e", "E", "n", "i"};
        for (const QString &symbol : {locale.zeroDigit(), locale.decimalPoint(), locale.groupSeparator(),
                                      locale.negativeSign(), locale.positiveSign(), locale.exponential()})
            for (const QChar c : symbol)
                if (!tokens.contains(QString(c)))
                    tokens << QString(c);
        SCOPED_TRACE(locale.name().toStdString());
        expectAgreementWithQLocale(locale, tokens, 3, 10);
    }
    // Fails if the Qt build carries too little locale data for the loop to mean anything.
    EXPECT_GT(conventions.size(), 30);
}

// Every locale's grouping: every text of up to nine digits, group
// separators and decimal points, so that a number may carry two or three
// groups of each size the locale writes.
TEST(LocaleNumbers, AgreeWithQLocaleOnEveryGrouping)
{
    QSet<QString> groupings;
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString grouping =
            QStringList{locale.decimalPoint(), locale.groupSeparator(), locale.toString(Q_INT64_C(1234567890)),
                        locale.toString(1000), locale.toString(10000)}
                .join(u'|');
        if (groupings.contains(grouping))
            continue;
        groupings.insert(grouping);
        SCOPED_TRACE(locale.name().toStdString());
        // Three tokens up to nine long give 29523 texts per locale. Nine is just enough for
        // 5,555,555, seven digits with two separators.
        expectAgreementWithQLocale(locale, {locale.toString(5), locale.groupSeparator(), locale.decimalPoint()}, 9, 30);
    }
}

TEST(PlatformRandom, DrawsStayWithinZeroAndOne)
{
    Platform platform;
    platform.reseedRandom();
    // The range is half open: 0 may be drawn, 1 may not. ASSERT stops at the first bad draw
    // instead of repeating the message up to 100000 times.
    for (int i = 0; i < 100000; ++i) {
        const double r = platform.drawRandom();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(PlatformDirectory, IsTheRunningProgramsDirectory)
{
    EXPECT_EQ(Platform().applicationDirectory(), QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace
