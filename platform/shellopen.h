#pragma once
// Opening a document, web address or mail address with the desktop's handler
// (the browser, the mail program, the viewer registered for the file type).

#include <QString>

#include <functional>

namespace Platform {

// Asks the handler to open target, unchanged, and gives true when it
// accepted the request. Targets with a scheme ("https:", "mailto:") are
// opened as addresses, anything else as a file path.
bool ShellExecuteOpen(const QString &target);

using OpenHandler = std::function<bool(const QString &target)>;

// Puts handler in place of the desktop's for as long as the object lives, so
// that tests can record what would be opened without opening anything.
class ScopedOpenHandler
{
public:
    explicit ScopedOpenHandler(OpenHandler handler);
    ~ScopedOpenHandler();
    ScopedOpenHandler(const ScopedOpenHandler &) = delete;
    ScopedOpenHandler &operator=(const ScopedOpenHandler &) = delete;

private:
    OpenHandler previous;
};

} // namespace Platform
