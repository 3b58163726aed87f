#include "commandline.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The application object's own options, which it takes out of argv itself;
// Qt accepts them with one dash or two.
constexpr std::array<std::string_view, 12> qtOptionsWithValue{
    "platform",     "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry",
    "qwindowtitle", "qwindowicon",        "session",       "display", "style",           "stylesheet",
};
constexpr std::array<std::string_view, 5> qtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};
constexpr std::string_view qtDebuggerPrefix = "qmljsdebugger=";

const QString allowedTime = QStringLiteral("T is seconds (150) or minutes:seconds (2:30), from 1 s to 99:59");
const QString allowedOptions = QStringLiteral("the options are --help, --version and --time T");

template <std::size_t N> bool Contains(const std::array<std::string_view, N> &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(), [&](std::string_view known) {
        return name == QLatin1String(known.data(), static_cast<qsizetype>(known.size()));
    });
}

// The number written by one to `maxDigits` ASCII digits, nothing otherwise.
std::optional<std::uint32_t> Digits(QStringView text, qsizetype maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The arguments without the options the application object takes. The value
// of --time is passed on whatever it looks like, and so is everything after "--".
QStringList WithoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--") {
            kept << arguments.mid(i);
            break;
        }
        kept << argument;
        if (i == 0 || !argument.startsWith(u'-') || argument == u"-")
            continue;
        const QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        if (name == u"t" || name == u"time") {
            if (i + 1 < arguments.size())
                kept << arguments[++i];
        } else if (Contains(qtOptionsWithValue, name)) {
            kept.removeLast();
            ++i; // and its value
        } else if (Contains(qtFlags, name) || name.startsWith(QLatin1String(qtDebuggerPrefix.data())) ||
                   Contains(qtOptionsWithValue, name.section(u'=', 0, 0))) {
            kept.removeLast();
        }
    }
    return kept;
}

CommandLine Error(const QString &text)
{
    CommandLine result;
    result.action = CommandLine::Action::error;
    result.error = text;
    return result;
}

} // namespace

std::optional<std::uint32_t> ParseSteepingTime(const QString &text)
{
    std::optional<std::uint32_t> seconds;
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        seconds = Digits(text, 9);
    } else {
        const QStringView view(text);
        const std::optional<std::uint32_t> minutes = Digits(view.left(colon), 2);
        const QStringView secondsPart = view.mid(colon + 1);
        const std::optional<std::uint32_t> rest = Digits(secondsPart, 2);
        if (minutes && rest && secondsPart.size() == 2 && *rest < 60)
            seconds = *minutes * 60 + *rest;
    }
    if (!seconds || *seconds < shortestSteepingTime || *seconds > longestSteepingTime)
        return std::nullopt;
    return seconds;
}

CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption time({QStringLiteral("t"), QStringLiteral("time")}, {}, QStringLiteral("T"));
    parser.addOptions({help, version, time});

    if (!parser.parse(WithoutQtOptions(arguments))) {
        // Qt's text names the option; say what is allowed instead of its full stop.
        QString text = parser.errorText();
        if (text.endsWith(u'.'))
            text.chop(1);
        if (!text.isEmpty())
            text[0] = text[0].toLower();
        return Error(text + QStringLiteral("; ") + allowedOptions);
    }
    if (!parser.positionalArguments().isEmpty())
        return Error(QStringLiteral("unexpected argument '%1'; %2")
                         .arg(parser.positionalArguments().constFirst(), allowedOptions));

    CommandLine result;
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::help;
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::version;
    } else if (parser.isSet(time)) {
        const QString value = parser.value(time);
        result.steepingTime = ParseSteepingTime(value);
        if (!result.steepingTime)
            return Error(QStringLiteral("--time '%1' is not a steeping time; %2").arg(value, allowedTime));
    }
    return result;
}

QString HelpText()
{
    return QStringLiteral("Usage: infuzo [options]\n"
                          "Infuzo, a countdown timer for steeping tea.\n"
                          "\n"
                          "Options:\n"
                          "  -t, --time T   start a countdown of T at once and keep T as the steeping\n"
                          "                 time; T is seconds (150) or minutes:seconds (2:30),\n"
                          "                 from 1 s to 99:59\n"
                          "  -v, --version  print the version and exit\n"
                          "  -h, --help     print this help and exit\n"
                          "\n"
                          "Without options the timer starts with the steeping time of the last run.\n"
                          "Exit status: 0, 1 when no display can be opened, or 2 for a bad option.\n");
}
