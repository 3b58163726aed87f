#include "application.h"

#include "quietwindow.h"
#include "windowshow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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

namespace {

// Hands the focus on from the front window to the main window and back, as
// each step's window gets it; the compositor decides each step. Ends when the
// front window has been given the focus back, or when it is hidden.
class FocusRelay : public QObject
{
public:
    FocusRelay(QWidget *front, QWidget *main) : QObject(front), front(front), main(main)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusRelay::focusMoved);
        front->installEventFilter(this);
        focusMoved(QGuiApplication::focusWindow());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == front && event->type() == QEvent::Hide)
            deleteLater(); // the front window's time is over, with or without the main window
        return false;
    }

private:
    void focusMoved(QWindow *focus)
    {
        if (!focus || !main || !main->windowHandle())
            return;
        if (!mainAsked && focus == front->windowHandle()) {
            mainAsked = true; // Qt asks for a token for the focus window and activates the main one with it
            main->windowHandle()->requestActivate();
        } else if (mainAsked && focus == main->windowHandle()) {
            front->activateWindow();
            deleteLater();
        }
    }

    QWidget *front;
    QPointer<QWidget> main;
    bool mainAsked = false;
};

} // namespace

void RestoreApplicationFrom(QWidget *front)
{
    QWidget *window = MainWindow();
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!window || !front || window == front || !wayland)
        return;
    new FocusRelay(front, window);
}

QString ProgramPath()
{
    return QCoreApplication::applicationFilePath();
}

} // namespace Platform
