#include "platform.h"

#include "locale_number.h"
#include "question_box.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>

QString Platform::applicationDirectory()
{
    return QCoreApplication::applicationDirPath();
}

void Platform::reseedRandom()
{
    const auto now = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch();
    random_.seed(static_cast<quint32>(now ^ (now >> 32)));
}

double Platform::drawRandom()
{
    return random_.generateDouble();
}

std::optional<double> Platform::toNumber(const QString &text)
{
    return readLocaleNumber(QLocale(), text.trimmed());
}

bool Platform::askYesNo(QWidget *parent, const QString &prompt, const QString &title)
{
    QuestionBox box(parent, prompt, title);
    box.exec();
    return !box.answeredNo();
}

void Platform::reportFailure(QWidget *parent, const QString &message)
{
    std::fprintf(stderr, "les torvanes : %s\n", qUtf8Printable(message));
    QMessageBox::critical(parent, QStringLiteral("les torvanes"), message);
}

void Platform::terminate(int status)
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(status);
}
