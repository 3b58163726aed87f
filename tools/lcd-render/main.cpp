// lcd-render: one display widget on the command line.
//
//   lcd-render [--json] [--png FILE] [--hover] [Name=Value ...]
//   lcd-render --help | --version
//
// Loads a widget with no stored properties, writes each Name=Value through
// the property system in the order given, optionally lets the mouse enter it,
// then prints its geometry as JSON and/or saves its frame as PNG (a new file,
// or over a regular file, replaced only by a complete picture). Bad
// arguments: one line on stderr, exit status 2, nothing written; a picture
// that cannot be written: one line, status 1.
#include "arguments.h"
#include "buildinfo.h"
#include "pngfile.h"
#include "report.h"

#include "duvadaliquidindicator.h"
#include "indicatorinspection.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>

#include <cstdio>

using DUvada::TDUvadaLiquidIndicator;

namespace {

constexpr int kBadArguments = 2;
constexpr int kCannotWrite = 1;

// Qt's and the widget's own log lines (a missing runtime folder, a frame that
// could not be allocated) would break the one-line rule: the tool says itself
// what went wrong.
void DropLogLine(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArrayList RawArguments(int argc, char **argv)
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

void HoverOver(TDUvadaLiquidIndicator &widget)
{
    const QPointF inside(0, 0);
    QEnterEvent enter(inside, inside, widget.mapToGlobal(inside));
    QCoreApplication::sendEvent(&widget, &enter);
    QCoreApplication::processEvents();
}

int Render(const LcdRender::Options &options)
{
    QWidget parent;
    auto *widget = new TDUvadaLiquidIndicator(&parent);
    // Below and right of the pointer, so that the widget is hovered only when asked.
    parent.move(QCursor::pos() + QPoint(1, 1));
    parent.show();
    QCoreApplication::processEvents();
    widget->Loaded();
    QCoreApplication::processEvents();
    for (const LcdRender::PropertyWrite &write : options.writes) {
        LcdRender::Write(write, *widget);
        QCoreApplication::processEvents();
    }
    if (options.hover)
        HoverOver(*widget);
    if (!options.pngFile.isEmpty()) {
        // The widget leaves its frame empty when it is too large or could not be allocated.
        if (DUvada::FrameOf(*widget).frameBitmap().isNull()) {
            std::fprintf(stderr,
                         "lcd-render: no frame to write: a frame of %d x %d pixels could not be allocated\n",
                         widget->width(), widget->height());
            return kCannotWrite;
        }
        QString error;
        if (!LcdRender::SavePng(DUvada::FrameOf(*widget).frameBitmap(), options.pngFile, error)) {
            std::fprintf(stderr, "lcd-render: cannot write %s: %s\n", qPrintable(options.pngFile),
                         qPrintable(error));
            return kCannotWrite;
        }
    }
    if (options.json) {
        const QByteArray json = LcdRender::GeometryJson(*widget);
        std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Checked before the window system starts, so that a bad argument gives
    // its one line and nothing else.
    const LcdRender::ParseResult parsed = LcdRender::ParseArguments(RawArguments(argc, argv));
    if (!parsed.options) {
        std::fprintf(stderr, "lcd-render: %s\n", qPrintable(parsed.error));
        return kBadArguments;
    }
    if (parsed.options->help) {
        std::fputs(LcdRender::UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::printf("lcd-render %s\n", Build::versionText);
        return 0;
    }
    // Offscreen unless the caller asked for a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropLogLine);
    QApplication application(argc, argv);
    return Render(*parsed.options);
}
