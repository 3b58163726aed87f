#pragma once
// The program's command line: --help, --version and --time T. It is read
// before the application object exists, so that --help, --version and a bad
// argument are answered on the terminal without a window or a display.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

struct CommandLine {
    enum class Action {
        run,     // start the timer window (with a countdown when steepingTime is set)
        help,    // print HelpText() and end with status 0
        version, // print the version and end with status 0
        error,   // print the error and end with status 2
    };

    Action action = Action::run;
    std::optional<std::uint32_t> steepingTime; // seconds, from --time
    QString error;                             // one line, without the program's name
    // The last value of each of Qt's options given with one, by its name
    // without dashes ("platform", "display", "visual", ...), for the checks
    // that need the display.
    QHash<QString, QString> qtValues;
};

// Exit status of a bad command line.
constexpr int badCommandLineStatus = 2;

// The bounds of --time: 1 s to 99:59.
constexpr std::uint32_t shortestSteepingTime = 1;
constexpr std::uint32_t longestSteepingTime = 99 * 60 + 59;

// The platforms Qt can load, given the folder of -platformpluginpath (empty
// when none is given): Platform::AvailablePlatforms in the program.
using PlatformLister = std::function<QStringList(const QString &pluginPath)>;

// Reads the arguments (the program's path first, as in argv). The options Qt
// itself takes (-platform, -style, ...) are left to the application object,
// but their values are checked first where Qt would end the program, crash
// or wait forever: a -platform that names no platform Qt has or a file of
// the wrong kind for one (linuxfb's fb= and tty=), a -visual that is no
// number, and a style sheet or window icon file that is not a regular file,
// or a style sheet that names an image (url(...)) that is there and is not one.
// Every argument is checked before --help or --version is answered: a bad
// one is an error whatever else is given. What needs the display itself (a
// -visual the X server lacks, a screen it does not have) is checked only
// when the window is to open. The lister is asked only when -platform is
// given.
CommandLine ParseCommandLine(const QStringList &arguments, const PlatformLister &availablePlatforms);

// The id of an X visual as Qt's X11 platform reads -visual: decimal, 0x
// hexadecimal or 0 octal, within 32 bits; nothing when the text is not one
// (which Qt ignores).
std::optional<std::uint32_t> ParseVisualId(const QString &text);

// A steeping time as seconds ("150") or minutes and two-digit seconds
// ("2:30"), within the bounds above; nothing when the text is not one.
std::optional<std::uint32_t> ParseSteepingTime(const QString &text);

// The usage text of --help, in English, ending with a newline.
QString HelpText();
