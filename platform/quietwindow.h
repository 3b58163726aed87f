#pragma once
// A window whose title changes every second need not hear of it.
//
// Under X11 every title change comes back to the window as a handful of
// PropertyNotify events: for the two name properties the toolkit writes, and
// for the visible names the window manager writes in answer. Each batch wakes
// the toolkit's event reader and then the program's main thread, several
// times a second, only to learn what the program itself did. So while the
// title ticks, the window does not select property changes.
//
// The toolkit learns from them, though, whether the window manager minimised
// or restored the window. Either also unmaps or maps the window, which the
// window still hears: it then selects property changes again until its next
// title, and has the toolkit read its state afresh.

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QWidget;

namespace Platform {

class QuietWindow final : public QObject, public QAbstractNativeEventFilter
{
public:
    // Watches the window, and is deleted with it. Does nothing on a display
    // other than X11, or where the workarounds on Qt's X11 internals are off
    // (workarounds.h).
    explicit QuietWindow(QWidget *window);
    ~QuietWindow() override;

    // Whether the window's title changes every second.
    void setTitleTicking(bool ticking);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    enum class Reread { nothing, state };
    void quieten();
    void hear(Reread reread);

    QWidget *window;
    std::uint32_t nativeWindow = 0;
    std::uint32_t selectedEvents = 0; // the toolkit's own event mask, restored by hear()
    std::uint32_t stateAtom = 0; // WM_STATE, of the same type
    bool applies = false;
    bool ticking = false;
    bool quiet = false;
};

} // namespace Platform
