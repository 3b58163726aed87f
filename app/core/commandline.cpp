#include "commandline.h"

#include "filekind.h"
#include "filesave.h"
#include "platformplugins.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// How one of Qt's own options takes its value.
enum class QtValue {
    none,         // a flag
    next,         // the next argument
    nextOrJoined, // the next argument, or after '=' in the same one
};

struct QtOption {
    std::string_view name;
    QtValue value;
};

// The options the application object takes out of argv itself, with one dash
// or two: those the documentation of QGuiApplication and QApplication lists,
// and the X11 ones of Qt's xcb platform (which Qt's own --help-all lists in an
// X11 session). Qt leaves anything else in argv, for this program to refuse.
constexpr std::array<QtOption, 21> qtOptions{{
    // QGuiApplication
    {"platform", QtValue::next},
    {"platformpluginpath", QtValue::next},
    {"platformtheme", QtValue::next},
    {"plugin", QtValue::next},
    {"qmljsdebugger", QtValue::nextOrJoined},
    {"qwindowgeometry", QtValue::next},
    {"qwindowicon", QtValue::next},
    {"qwindowtitle", QtValue::next},
    {"reverse", QtValue::none},
    {"session", QtValue::next},
    // QGuiApplication on X11, and the xcb platform
    {"display", QtValue::next},
    {"geometry", QtValue::next},
    {"title", QtValue::next},
    {"icon", QtValue::next},
    {"name", QtValue::next},
    {"visual", QtValue::next},
    {"nograb", QtValue::none},
    {"dograb", QtValue::none},
    // QApplication
    {"style", QtValue::nextOrJoined},
    {"stylesheet", QtValue::nextOrJoined},
    {"widgetcount", QtValue::none},
}};

const QString allowedTime = QStringLiteral("T is seconds (150) or minutes:seconds (2:30), from 1 s to 99:59");
const QString allowedOptions = QStringLiteral("the options are --help, --version and --time T");

const QtOption *FindQtOption(const QString &name)
{
    const auto found = std::find_if(qtOptions.begin(), qtOptions.end(), [&](const QtOption &option) {
        return name == QLatin1String(option.name.data(), static_cast<qsizetype>(option.name.size()));
    });
    return found == qtOptions.end() ? nullptr : &*found;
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

// One of Qt's options with a value, as given.
struct QtOptionValue {
    QString option; // as written, with its dashes
    QString name;   // without them
    QString value;
};

struct SplitArguments {
    QStringList own; // the arguments without Qt's options
    std::vector<QtOptionValue> qtValues;
    QString error; // a Qt option without its value, or in a form Qt does not take
};

// Takes Qt's options out of the arguments, as the application object does.
// The value of --time is passed on whatever it looks like, and so is
// everything after "--".
SplitArguments SplitOffQtOptions(const QStringList &arguments)
{
    SplitArguments split;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--") {
            split.own << arguments.mid(i);
            break;
        }
        if (i == 0 || !argument.startsWith(u'-') || argument == u"-") {
            split.own << argument;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        const QString joinedName = name.section(u'=', 0, 0);
        if (name == u"t" || name == u"time") {
            split.own << argument;
            if (i + 1 < arguments.size())
                split.own << arguments[++i];
        } else if (const QtOption *option = FindQtOption(name)) {
            if (option->value == QtValue::none)
                continue;
            if (i + 1 >= arguments.size()) {
                split.error = QStringLiteral("missing value after '%1', which takes one").arg(argument);
                return split;
            }
            split.qtValues.push_back({argument, name, arguments[++i]});
        } else if (const QtOption *joined = name.contains(u'=') ? FindQtOption(joinedName) : nullptr) {
            if (joined->value != QtValue::nextOrJoined) {
                split.error = joined->value == QtValue::none
                                  ? QStringLiteral("'%1': -%2 takes no value").arg(argument, joinedName)
                                  : QStringLiteral("'%1': give the value of -%2 as the next argument")
                                        .arg(argument, joinedName);
                return split;
            }
            split.qtValues.push_back({argument.section(u'=', 0, 0), joinedName, name.section(u'=', 1)});
        } else {
            split.own << argument;
        }
    }
    return split;
}

CommandLine Error(const QString &text)
{
    CommandLine result;
    result.action = CommandLine::Action::error;
    result.error = text;
    return result;
}

// The use of an option that Qt keeps: the last one given; none when not given.
const QtOptionValue *LastUse(const std::vector<QtOptionValue> &values, QStringView name)
{
    const auto last = std::find_if(values.rbegin(), values.rend(),
                                   [&](const QtOptionValue &use) { return use.name == name; });
    return last == values.rend() ? nullptr : &*last;
}

QString PlatformError(const std::vector<QtOptionValue> &uses, const PlatformLister &availablePlatforms)
{
    const QtOptionValue *platform = LastUse(uses, u"platform");
    if (!platform)
        return {};
    const QtOptionValue *pluginPath = LastUse(uses, u"platformpluginpath");
    const QStringList available = availablePlatforms(pluginPath ? pluginPath->value : QString());
    if (!Platform::NamesAvailablePlatform(platform->value, available))
        return QStringLiteral("%1 '%2' is no platform here; %3")
            .arg(platform->option, platform->value,
                 available.isEmpty()
                     ? QStringLiteral("Qt finds no platform plugins")
                     : QStringLiteral("the platforms are ") + available.join(QLatin1String(", ")));
    for (const Platform::PlatformEntry &entry : Platform::PlatformEntries(platform->value)) {
        const QString problem = Platform::PlatformOptionProblem(entry);
        if (!problem.isEmpty())
            return QStringLiteral("%1 '%2': %3").arg(platform->option, platform->value, problem);
    }
    return {};
}

// Qt's X11 platform takes -visual as a number; a visual that the X server
// lacks is checked when the display is.
QString VisualError(const std::vector<QtOptionValue> &uses)
{
    const QtOptionValue *visual = LastUse(uses, u"visual");
    if (!visual || ParseVisualId(visual->value))
        return {};
    return QStringLiteral("%1 '%2' is no visual id; an id is a number such as 0x21 (xdpyinfo lists them)")
        .arg(visual->option, visual->value);
}

// The file an option names for Qt to read, if any: a style sheet, or a window
// icon given by its path rather than by a name of the icon theme.
std::optional<QString> FileToRead(const QtOptionValue &use)
{
    if (use.name == u"stylesheet")
        return use.value;
    if ((use.name == u"qwindowicon" || use.name == u"icon") && QDir::isAbsolutePath(use.value))
        return use.value;
    return std::nullopt;
}

// The image files a style sheet names with url(...), as its rules give them
// to Qt to load (image, background-image, border-image, ...). Resources of
// the program (":/...", "qrc:...") are none.
QStringList StyleSheetImages(const QByteArray &sheet)
{
    static const QRegularExpression url(QStringLiteral(R"re(url\(\s*(?:"([^"]*)"|'([^']*)'|([^)]*?))\s*\))re"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const QRegularExpressionMatch &match : url.globalMatch(QString::fromUtf8(sheet))) {
        const QString file = match.captured(1) + match.captured(2) + match.captured(3);
        if (!file.isEmpty() && !file.startsWith(u':') && !file.startsWith(u"qrc:", Qt::CaseInsensitive))
            files << file;
    }
    return files;
}

QString NotRegular(const QtOptionValue &use, const QString &file, Platform::FileKind kind, const char *what)
{
    return QStringLiteral("%1 '%2': %3; %4 a regular file")
        .arg(use.option, file, Platform::DescribeKind(kind), QLatin1String(what));
}

// Qt reads these files as it starts and shows the first window: a FIFO would
// keep it waiting for ever, a device feed it for ever. So are the images a
// style sheet names; one that is missing Qt leaves out.
QString FileError(const std::vector<QtOptionValue> &uses)
{
    for (const QtOptionValue &use : uses) {
        const std::optional<QString> file = FileToRead(use);
        if (!file)
            continue;
        const bool styleSheet = use.name == u"stylesheet";
        const Platform::FileKind kind = Platform::KindOfPath(*file);
        if (kind != Platform::FileKind::RegularFile)
            return NotRegular(use, *file, kind, styleSheet ? "a style sheet is" : "an icon is");
        QByteArray sheet;
        if (!styleSheet || !Platform::ReadRegularFile(*file, sheet))
            continue;
        for (const QString &image : StyleSheetImages(sheet)) {
            const Platform::FileKind imageKind = Platform::KindOfPath(image);
            if (imageKind != Platform::FileKind::RegularFile && imageKind != Platform::FileKind::Missing)
                return NotRegular(use, *file, imageKind, "an image it names with url() is")
                    .replace(QStringLiteral("': "), QStringLiteral("': url(%1) is ").arg(image));
        }
    }
    return {};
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

std::optional<std::uint32_t> ParseVisualId(const QString &text)
{
    bool ok = false;
    const uint id = text.toLocal8Bit().toUInt(&ok, 0); // as Qt's X11 platform reads it
    return ok ? std::optional<std::uint32_t>(id) : std::nullopt;
}

CommandLine ParseCommandLine(const QStringList &arguments, const PlatformLister &availablePlatforms)
{
    const SplitArguments split = SplitOffQtOptions(arguments);
    if (!split.error.isEmpty())
        return Error(split.error);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption time({QStringLiteral("t"), QStringLiteral("time")}, {}, QStringLiteral("T"));
    parser.addOptions({help, version, time});

    if (!parser.parse(split.own)) {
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

    // Every value is checked first, so that --help and --version answer
    // only a command line that is right as a whole.
    CommandLine result;
    if (parser.isSet(time)) {
        const QString value = parser.value(time);
        result.steepingTime = ParseSteepingTime(value);
        if (!result.steepingTime)
            return Error(QStringLiteral("--time '%1' is not a steeping time; %2").arg(value, allowedTime));
    }
    // The values of Qt's options that Qt would not get past.
    for (const QString &error : {PlatformError(split.qtValues, availablePlatforms), VisualError(split.qtValues),
                                 FileError(split.qtValues)})
        if (!error.isEmpty())
            return Error(error);
    for (const QtOptionValue &use : split.qtValues)
        result.qtValues.insert(use.name, use.value); // the last one stays, as with Qt

    if (parser.isSet(help)) {
        result.action = CommandLine::Action::help;
        result.steepingTime.reset();
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::version;
        result.steepingTime.reset();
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
