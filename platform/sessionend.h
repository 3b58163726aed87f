#pragma once
// Ending the program from outside: the termination signals (SIGTERM from a
// logout or `kill`, SIGINT from Ctrl+C, SIGHUP when the terminal goes) and the
// desktop session's end. Each is turned into one Qt signal, delivered on the
// GUI thread, so that the program ends the way it does when its window closes.
// A session manager first asks the program to save (a logout begins, which
// the user may still cancel) and only later ends it.

#include <QObject>

#include <memory>

namespace Platform {

class SessionEnd : public QObject
{
    Q_OBJECT

public:
    // Catches the termination signals while this object lives; one object
    // per process. A signal that was ignored when the program started (nohup,
    // a shell's background job) stays ignored. The handlers in place before
    // are put back on destruction.
    explicit SessionEnd(QObject *parent = nullptr);
    ~SessionEnd() override;

signals:
    // The program is asked to end: by the signal of this number, or with 0
    // when the desktop session ends (Qt's request to quit the application).
    void endRequested(int signalNumber);
    // The session manager asks the program to store what it keeps, as a
    // logout begins: the program goes on, since the logout may be cancelled.
    // Delivered while the request lasts, so the data are stored on return.
    void saveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Platform
