#include "application.h"

#include "quietwindow.h"
#include "windowshow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Platform {
namespace {

QString &StoredTitle()
{
    static QString title;
    return title;
}

QPointer<QWidget> &StoredMainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QPointer<QuietWindow> &StoredQuiet()
{
    static QPointer<QuietWindow> quiet;
    return quiet;
}

} // namespace

QString ApplicationTitle()
{
    return StoredTitle();
}

void SetApplicationTitle(const QString &title)
{
    StoredTitle() = title;
}

void SetTitleTicking(bool ticking)
{
    if (QuietWindow *quiet = StoredQuiet())
        quiet->setTitleTicking(ticking);
}

QWidget *MainWindow()
{
    return StoredMainWindow();
}

void SetMainWindow(QWidget *window)
{
    if (StoredMainWindow() == window)
        return;
    delete StoredQuiet();
    StoredMainWindow() = window;
    StoredQuiet() = window ? new QuietWindow(window) : nullptr;
}

void MinimizeApplication()
{
    if (QWidget *window = MainWindow())
        window->showMinimized();
}

void RestoreApplication()
{
    QWidget *window = MainWindow();
    if (!window)
        return;
    window->showNormal();
    BringBackWindowHiddenByDesktop(window);
    window->raise();
    window->activateWindow();
    QApplication::alert(window);
}

QString ProgramPath()
{
    return QCoreApplication::applicationFilePath();
}

} // namespace Platform
