/*
 * Carries out system services through Qt: the program's folder, random draws, number reading,
 * message boxes and the end of the program. Draws come from random_, which reseedRandom() restarts
 * from the clock.
 */
#include "platform.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

QString Platform::applicationDirectory()
{
    return QCoreApplication::applicationDirPath();
}

void Platform::reseedRandom()
{
    const auto now = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch();
    // Folds the 64-bit millisecond count into a 32-bit seed; the low half changes at each
    // millisecond.
    random_.seed(static_cast<quint32>(now ^ (now >> 32)));
}

double Platform::drawRandom()
{
    return random_.generateDouble();
}

std::optional<double> Platform::toNumber(const QString &text)
{
    bool ok = false;
    // Follows the default locale, so a decimal comma is read where the language uses one.
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool Platform::askYesNo(QWidget *parent, const QString &prompt, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, prompt, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Escape and closing the box count as Non, the escape button.
    return box.clickedButton() != no;
}

void Platform::reportFailure(QWidget *parent, const QString &message)
{
    std::fprintf(stderr, "les torvanes : %s\n", qUtf8Printable(message));
    QMessageBox::critical(parent, QStringLiteral("les torvanes"), message);
}

void Platform::terminate(int status)
{
    QApplication::closeAllWindows();
    // Only asks the event loop to stop: the caller still runs on after this returns.
    QCoreApplication::exit(status);
}
