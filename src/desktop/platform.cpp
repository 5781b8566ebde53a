/*
 * Carries out the game's platform requests through Qt. The game's yes/no question goes through the
 * overridable askQuestion over the stored parent, and terminate ends with a success status through
 * the overridable end.
 */
#include "platform.h"

#include "locale_number.h"
#include "question_box.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>

std::string Platform::applicationDirectory()
{
    return QCoreApplication::applicationDirPath().toStdString();
}

void Platform::reseedRandom()
{
    const auto now = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch();
    // Folding the high half of the 64-bit time into the low half gives a 32-bit seed that changes
    // with the millisecond.
    random_.seed(static_cast<quint32>(now ^ (now >> 32)));
}

double Platform::drawRandom()
{
    // At least 0 and below 1, so scaling by 24 never reaches 24.
    return random_.generateDouble();
}

std::optional<double> Platform::toNumber(const std::string &text)
{
    return readNumber(text, numberFormatOf(QLocale()));
}

bool Platform::askYesNo(const std::string &prompt, const std::string &title)
{
    return askQuestion(questionParent_, QString::fromStdString(prompt), QString::fromStdString(title));
}

void Platform::terminate()
{
    end(EXIT_SUCCESS);
}

bool Platform::askQuestion(QWidget *parent, const QString &prompt, const QString &title)
{
    QuestionBox box(parent, prompt, title);
    box.exec();
    // Anything but Non counts as yes, a box closed without a button included.
    return !box.answeredNo();
}

void Platform::reportFailure(QWidget *parent, const QString &message)
{
    std::fprintf(stderr, "les torvanes : %s\n", qUtf8Printable(message));
    // The message quotes what the player typed or a file's path: shown as
    // written, never read as markup.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("les torvanes"), message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Platform::end(int status)
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(status);
}
