#include "application.h"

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

} // namespace

QString ApplicationTitle()
{
    return StoredTitle();
}

void SetApplicationTitle(const QString &title)
{
    StoredTitle() = title;
}

QWidget *MainWindow()
{
    return StoredMainWindow();
}

void SetMainWindow(QWidget *window)
{
    StoredMainWindow() = window;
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
    window->raise();
    window->activateWindow();
    QApplication::alert(window);
}

QString ProgramPath()
{
    return QCoreApplication::applicationFilePath();
}

} // namespace Platform
