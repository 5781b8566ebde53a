/*
 * Answers the command line with Qt's parser, prints at once and tells the caller whether to go on.
 * The arguments are decoded and parsed, then judged in a fixed order: bad options, stray
 * arguments, help, version. A refusal goes to stderr and yields badCommandLineStatus, help and
 * version go to stdout and yield 0, and an empty result lets the game start.
 */
#include "command_line.h"

#include "program_info.h"

#include <QCommandLineParser>
#include <QStringList>

#include <array>
#include <cstdio>

namespace {

struct OptionText {
    const char *shortName;
    const char *longName;
    const char *description;
};

// Feeds both the usage text and the parser, so a new entry is listed and accepted at once. It
// still needs its own isSet() branch in answerCommandLine(), or typing it would simply start the
// game.
constexpr std::array options{
    OptionText{"h", "help", "affiche cette aide et termine"},
    OptionText{"v", "version", "affiche la version et termine"},
};

QString usage()
{
    QString text = QStringLiteral(
        "Utilisation : les-torvanes [option]\n"
        "Casse-tête de trois dés couplés : amenez le six jaune de chaque dé de face.\n"
        "Sans option, le jeu s’ouvre dans sa fenêtre.\n"
        "\n"
        "Options :\n");
    for (const OptionText &option : options)
        text += QStringLiteral("  -%1, --%2").arg(QLatin1StringView(option.shortName), QLatin1StringView(option.longName))
                    .leftJustified(17)
                + QString::fromUtf8(option.description) + QLatin1Char('\n');
    return text;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

int refuse(const QString &reason)
{
    print(stderr, QStringLiteral("les torvanes : %1\n\n").arg(reason) + usage());
    return badCommandLineStatus;
}

// The argument as the player typed it, for an option the parser names
// without its dashes and value.
QString typedForm(const QString &optionName, const QStringList &arguments)
{
    // Reached only after the parser found an unknown option, so there is at least one argument
    // after the program's name. For "--foo=3" the parser names "foo"; the part before "=" matches
    // and "--foo=3" is returned whole.
    for (const QString &argument : arguments.sliced(1)) {
        if (argument == QLatin1String("--"))
            break;
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (name == QLatin1Char('-') + optionName || name == QLatin1String("--") + optionName)
            return argument;
    }
    return optionName;
}

QString quoted(const QString &text)
{
    return QStringLiteral("« %1 »").arg(text);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);

    QCommandLineParser parser;
    // "-help" is an unknown word, not the letters h, e, l and p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText &option : options)
        parser.addOption(QCommandLineOption(
            {QLatin1String(option.shortName), QLatin1String(option.longName)}, QString::fromUtf8(option.description)));

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refuse(QStringLiteral("option inconnue %1").arg(quoted(typedForm(unknown.constFirst(), arguments))));
        // No unknown name, yet parsing failed: a known option was given a value, as in "--help=3".
        return refuse(QStringLiteral("les options ne prennent pas de valeur"));
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("argument inattendu %1").arg(quoted(parser.positionalArguments().constFirst())));
    // Help wins over version: "-v -h" prints only the usage.
    if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, usage());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("les torvanes %1\n").arg(QLatin1StringView(programVersion)));
        return 0;
    }
    return std::nullopt;
}
