/*
 * Checks number reading, random draws and the program directory through the real Platform class.
 * The number tests set Qt's default locale first and then call toNumber, which takes only the
 * text, so that process-wide setting is the state they share. The fixture puts it back after each
 * test.
 */
#include "platform.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PlatformNumbers : public ::testing::Test
{
protected:
    Platform platform;
    // The default locale belongs to the whole process; left changed, it would leak into later
    // tests.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(PlatformNumbers, ReadsTheUsersNumberFormat)
{
    struct Case
    {
        QLocale::Language language;
        QString text;
        std::optional<double> value;
    };
    // The same text can be valid in one locale and refused in the other, such as "1,5". The
    // 100,000 sevens lie far beyond the range of a double.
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
        {QLocale::C, QString(100000, u'7'), std::nullopt},
        {QLocale::French, QStringLiteral("١٢"), std::nullopt},
    };
    for (const Case &c : cases) {
        QLocale::setDefault(QLocale(c.language));
        const std::optional<double> value = platform.toNumber(c.text);
        // Cuts the text so that the very long case does not flood the message.
        EXPECT_EQ(value, c.value) << c.text.left(20).toStdString();
    }
}

TEST_F(PlatformNumbers, SpecialValuesReadAsNumbersTheGameThenRefuses)
{
    QLocale::setDefault(QLocale::c());
    for (const QString text : {"nan", "NaN", "inf", "-inf"}) {
        const std::optional<double> value = platform.toNumber(text);
        // Both refusing the text and returning a non-finite value are accepted; a finite number is
        // not.
        EXPECT_TRUE(!value || !std::isfinite(*value)) << text.toStdString();
    }
}

TEST(PlatformRandom, DrawsStayWithinZeroAndOne)
{
    Platform platform;
    platform.reseedRandom();
    for (int i = 0; i < 100000; ++i) {
        const double r = platform.drawRandom();
        ASSERT_GE(r, 0.0);
        // One itself is excluded.
        ASSERT_LT(r, 1.0);
    }
}

TEST(PlatformDirectory, IsTheRunningProgramsDirectory)
{
    EXPECT_EQ(Platform().applicationDirectory(), QCoreApplication::applicationDirPath());
}

} // namespace
