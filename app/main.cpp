// Infuzo, the tea timer: set the steeping time, start, and get called back
// when the tea is ready.

#include "application.h"
#include "buildinfo.h"
#include "commandline.h"
#include "displaycheck.h"
#include "f_infuzo.h"
#include "f_infuzo2.h"
#include "platformplugins.h"
#include "qtexits.h"
#include "sessionend.h"
#include "workarounds.h"
#include "zelkutils.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --help, --version or a bad argument, answered on the terminal: no window,
// no display. The core application only gives the program's path, whose
// version data the about box reads too.
int AnswerOnTerminal(const CommandLine &commandLine, int &argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::help:
        std::fputs(HelpText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::version:
        std::printf("Infuzo %s\n", GetFileVersionText(Platform::ProgramPath()).toLocal8Bit().constData());
        return 0;
    case CommandLine::Action::error:
    case CommandLine::Action::run:
        break;
    }
    std::fprintf(stderr, "infuzo: %s\n", commandLine.error.toLocal8Bit().constData());
    return badCommandLineStatus;
}

// The values of Qt's options that choose the display, as the command line
// gives them.
Platform::DisplayOptions DisplayOptionsOf(const CommandLine &commandLine)
{
    const QHash<QString, QString> &qt = commandLine.qtValues;
    Platform::DisplayOptions options;
    if (qt.contains(QStringLiteral("platform")))
        options.platform = qt.value(QStringLiteral("platform"));
    options.pluginPath = qt.value(QStringLiteral("platformpluginpath"));
    options.display = qt.value(QStringLiteral("display"));
    if (qt.contains(QStringLiteral("visual")))
        options.visual = ParseVisualId(qt.value(QStringLiteral("visual")));
    return options;
}

// The desktop entry's icon in the sizes taskbars and title bars use; the
// window system keeps every size given in each window's properties.
QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : Build::windowIconSizes)
        icon.addFile(QStringLiteral(":/icons/infuzo-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine commandLine = ParseCommandLine(ArgumentsOf(argc, argv), Platform::AvailablePlatforms);
    if (commandLine.action != CommandLine::Action::run)
        return AnswerOnTerminal(commandLine, argc, argv);
    const Platform::DisplayOptions displayOptions = DisplayOptionsOf(commandLine);
    if (const int status = Platform::CheckDisplayForStart(displayOptions))
        return status;
    // Until the window is shown, a platform that cannot start ends the
    // program with one line rather than an abort.
    std::optional<Platform::StartFailureGuard> startFailureGuard(
        std::in_place, displayOptions.platform.value_or(qEnvironmentVariable("QT_QPA_PLATFORM")));
    Platform::PaintWithoutSharedMemory paintWithoutSharedMemory;
    QApplication application(argc, argv);
    paintWithoutSharedMemory.applicationCreated();
    Platform::SetApplicationTitle(QStringLiteral("Infuzo"));
    // Ties the window to the launcher and its icon, in taskbars and on Wayland.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(Build::applicationId));
    QApplication::setWindowIcon(WindowIcon());
    Platform::StopPixmapCacheTrimming();

    Tfinfuzo finfuzo; // the main window: closing it ends the program
    Platform::SetMainWindow(&finfuzo);
    Tfinfuzo2 finfuzo2; // created after the main window has chosen the language
    finfuzo.setAlertWindow(&finfuzo2);

    // A signal or the session's end ends the program as closing the window
    // does, also during a countdown: the windows go and the preset is stored.
    // A logout that begins stores it at once, in case the session then ends
    // with no time for the program to end.
    Platform::SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &Platform::SessionEnd::endRequested, [] { QCoreApplication::exit(0); });
    QObject::connect(&sessionEnd, &Platform::SessionEnd::saveRequested, &finfuzo, &Tfinfuzo::storePreset);

    finfuzo.show();
    startFailureGuard.reset();
    // Qt ends the program itself when the X server goes: the preset is
    // stored first, as when a signal ends the program.
    const Platform::DisplayLossHook displayLossHook([&finfuzo] { finfuzo.storePreset(); });
    if (const std::optional<std::uint32_t> seconds = commandLine.steepingTime) // as if Start were pressed
        QTimer::singleShot(0, &finfuzo, [&finfuzo, seconds] { finfuzo.startCountdown(*seconds); });
    return application.exec();
}
