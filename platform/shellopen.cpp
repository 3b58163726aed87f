/*
 * Passes each target to one shared, replaceable handler, at first the desktop's; scoped
 * replacements nest, so they must be destroyed in reverse order of creation.
 */
#include "shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace Platform {

namespace {

// A one-letter scheme is a Windows drive ("C:\tea.txt"), not an address.
bool HasScheme(const QUrl &url)
{
    return url.isValid() && url.scheme().size() > 1;
}

bool OpenWithDesktop(const QString &target)
{
    // Strict parsing makes a malformed address invalid, so it is opened as a file path instead.
    const QUrl address(target, QUrl::StrictMode);
    if (HasScheme(address))
        return QDesktopServices::openUrl(address);
    // A relative path is resolved against the current working directory.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}

OpenHandler &CurrentHandler()
{
    static OpenHandler handler = OpenWithDesktop;
    return handler;
}

} // namespace

bool ShellExecuteOpen(const QString &target)
{
    return CurrentHandler()(target);
}

ScopedOpenHandler::ScopedOpenHandler(OpenHandler handler)
    : previous(std::exchange(CurrentHandler(), std::move(handler)))
{
}

ScopedOpenHandler::~ScopedOpenHandler()
{
    CurrentHandler() = std::move(previous);
}

} // namespace Platform
