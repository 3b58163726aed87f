#include "quietwindow.h"

#include "workarounds.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#ifdef INFUZO_HAVE_XCB
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace Platform {

#ifdef INFUZO_HAVE_XCB
namespace {

QNativeInterface::QX11Application *X11()
{
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_connection_t *XConnection()
{
    const auto *x11 = X11();
    return x11 ? x11->connection() : nullptr;
}

// The toolkit writes a window's legacy name through Xlib, whose buffer goes
// out only with the connection's next request. A quiet window makes none
// until its next title, a second later.
void SendNameNow()
{
    if (const auto *x11 = X11(); x11 && x11->display())
        XFlush(x11->display());
}

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply *reply)
{
    return {reply, &std::free};
}

} // namespace
#endif

QuietWindow::QuietWindow(QWidget *window)
    : QObject(window), window(window)
{
#ifdef INFUZO_HAVE_XCB
    // Rewrites the event mask Qt chose for its own window and relies on what
    // Qt 6.4's X11 platform reads on a property change.
    if (!XConnection() || !XcbWorkaroundsApply())
        return;
    applies = true;
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

QuietWindow::~QuietWindow()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void QuietWindow::setTitleTicking(bool ticking)
{
    if (this->ticking == ticking)
        return;
    this->ticking = ticking;
    ticking ? quieten() : hear(Reread::nothing);
}

bool QuietWindow::eventFilter(QObject *watched, QEvent *event)
{
#ifdef INFUZO_HAVE_XCB
    if (watched == window && event->type() == QEvent::WindowTitleChange && window->windowHandle()) {
        SendNameNow();
        if (ticking)
            quieten();
    }
#else
    Q_UNUSED(watched)
    Q_UNUSED(event)
#endif
    return false;
}

// However the window goes or comes back (the taskbar, the title bar, another
// program, the window manager's own keys), it is unmapped or mapped.
bool QuietWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef INFUZO_HAVE_XCB
    if (!quiet || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const auto type = event->response_type & 0x7f;
    if ((type == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == nativeWindow)
        || (type == XCB_UNMAP_NOTIFY
            && reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window == nativeWindow))
        hear(Reread::state);
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}

void QuietWindow::quieten()
{
#ifdef INFUZO_HAVE_XCB
    xcb_connection_t *connection = XConnection();
    if (quiet || !applies || !connection || !window->windowHandle())
        return;
    nativeWindow = static_cast<xcb_window_t>(window->effectiveWinId());
    const auto attributes = Owned(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, nativeWindow), nullptr));
    if (!attributes || !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE))
        return;
    if (!stateAtom) {
        static const char name[] = "WM_STATE";
        const auto atom = Owned(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr));
        if (!atom)
            return;
        stateAtom = atom->atom;
    }
    selectedEvents = attributes->your_event_mask;
    const std::uint32_t quietEvents = selectedEvents & ~std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_change_window_attributes(connection, nativeWindow, XCB_CW_EVENT_MASK, &quietEvents);
    xcb_flush(connection);
    quiet = true;
#endif
}

void QuietWindow::hear(Reread reread)
{
#ifdef INFUZO_HAVE_XCB
    xcb_connection_t *connection = XConnection();
    if (!quiet || !connection)
        return;
    quiet = false;
    xcb_change_window_attributes(connection, nativeWindow, XCB_CW_EVENT_MASK, &selectedEvents);
    // Appending nothing changes nothing, yet the server reports it as a change
    // of the window manager's state property, and the toolkit reads the
    // window's state again, the minimised state only from that property.
    if (reread == Reread::state)
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, nativeWindow, stateAtom, stateAtom, 32, 0, nullptr);
    xcb_flush(connection);
#else
    Q_UNUSED(reread)
#endif
}

} // namespace Platform
