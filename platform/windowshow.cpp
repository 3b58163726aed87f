/*
 * Two independent helpers for top-level windows. One computes a dialog's position from its owner's
 * frame and keeps it within the usable part of the screen. The other compares what Qt believes
 * about a window with what the X server reports, and asks the window manager to activate it when
 * the two disagree. It borrows Qt's own X connection and does nothing in a build without xcb.
 */
#include "windowshow.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#ifdef INFUZO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace Platform {
namespace {

QMargins FrameMargins(const QWidget &window)
{
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Moves the rectangle into the area where it fits; its top left corner stays
// inside where it does not.
QRect Within(QRect rect, const QRect &area)
{
    // QRect's right() is the last pixel inside, hence the + 1: in an area from 0 to 1919 a
    // rectangle 400 wide can start at 1520 at most. The outer max comes last so that the left edge
    // wins when the rectangle is too wide.
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    return rect;
}

#ifdef INFUZO_HAVE_XCB
// Null without an application object or on a platform other than X11. The connection belongs to Qt
// and must not be closed here.
xcb_connection_t *XConnection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc and leaves freeing them to the caller; a null reply is simply
// not freed.
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply *reply)
{
    return {reply, &std::free};
}

bool Viewable(xcb_connection_t *connection, xcb_window_t window)
{
    const auto attributes = Owned(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    // A failed query gives no reply and counts as not viewable.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The EWMH request to activate a window, as an application makes it.
void RequestActivation(xcb_connection_t *connection, xcb_window_t window)
{
    static const char name[] = "_NET_ACTIVE_WINDOW";
    const auto atom = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!atom || !screen)
        return;
    constexpr std::uint32_t fromApplication = 1;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom->atom;
    event.data.data32[0] = fromApplication;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // The message goes to the root window with the substructure masks because that is where a
    // window manager listens for such requests.
    xcb_send_event(connection, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    // xcb buffers its output, so without the flush the request could wait for some later traffic.
    xcb_flush(connection);
}
#endif

} // namespace

void CentreFrameOverOwner(QWidget *dialog)
{
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible() || owner->isMinimized())
        return;
    const QRect ownerFrame = owner->frameGeometry();
    // With owner margins of 4, 28, 4 and 4, a dialog of 300 x 200 gives a frame of 308 x 232.
    QRect frame(QPoint(), dialog->size().grownBy(FrameMargins(*owner)));
    frame.moveCenter(ownerFrame.center());
    if (const QScreen *screen = owner->screen())
        frame = Within(frame, screen->availableGeometry());
    dialog->move(frame.topLeft()); // the frame's place, as for any window
}

void BringBackWindowHiddenByDesktop(QWidget *window)
{
#ifdef INFUZO_HAVE_XCB
    xcb_connection_t *connection = XConnection();
    // Windows that Qt itself knows to be hidden or minimised stay as they are.
    if (!connection || !window->isVisible() || window->isMinimized() || !window->windowHandle())
        return;
    const auto id = static_cast<xcb_window_t>(window->effectiveWinId());
    if (!Viewable(connection, id))
        RequestActivation(connection, id);
#else
    Q_UNUSED(window)
#endif
}

} // namespace Platform
