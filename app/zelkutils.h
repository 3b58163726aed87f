#pragma once
// Version text of a program file, its short form, and opening a document,
// web address or mail address with the desktop's handler.

#include <QString>

// The four-part version ("1.4.7.15") of the file, or an empty text when the
// file carries no readable version information.
QString GetFileVersionText(const QString &fileName);
// The text up to, not including, its second '.': "1.4.7.15" gives "1.4".
QString ShortVersion(const QString &version);
// Asks the desktop to open the target; false for a blank target or a refusal.
bool ShellOpen(const QString &target);
