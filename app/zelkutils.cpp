/*
 * Formats a file's numeric version as dotted text, shortens such text, and passes targets that
 * aren't blank to the desktop.
 */
#include "zelkutils.h"

#include "fileversion.h"
#include "shellopen.h"

#include <algorithm>
#include <cstdint>

namespace {

// The text of four 16-bit parts: "1.4.7.15" from 0x00010004 and 0x0007000F.
QString VersionText(std::uint32_t mostSignificant, std::uint32_t leastSignificant)
{
    // The shifts are unsigned, so a part of 0x8000 or more stays positive.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mostSignificant >> 16)
        .arg(mostSignificant & 0xFFFFu)
        .arg(leastSignificant >> 16)
        .arg(leastSignificant & 0xFFFFu);
}

// Blanks are spaces and control characters, as a trim removes them.
bool IsBlank(const QString &text)
{
    // An empty text counts as blank too, since all_of holds for an empty range.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() <= u' ' || c.isSpace(); });
}

} // namespace

QString GetFileVersionText(const QString &fileName)
{
    const std::optional<Platform::VersionInfo> info = Platform::ReadFileVersionInfo(fileName);
    if (!info)
        return {};
    return VersionText(info->fixed.fileVersionMS, info->fixed.fileVersionLS);
}

QString ShortVersion(const QString &version)
{
    qsizetype end = version.indexOf(u'.');
    if (end >= 0)
        end = version.indexOf(u'.', end + 1);
    return end >= 0 ? version.left(end) : version;
}

bool ShellOpen(const QString &target)
{
    if (IsBlank(target))
        return false;
    // The target is passed on untrimmed.
    return Platform::ShellExecuteOpen(target);
}
