#pragma once
// Environment variables of test rows: a row names a value, or `unset` for a
// variable that must not exist at all.

#include <QString>
#include <QtGlobal>

namespace {

const QString unset = QStringLiteral("<unset>");

void SetOrUnset(const char *variable, const QString &value)
{
    if (value == unset)
        qunsetenv(variable);
    else
        qputenv(variable, value.toUtf8());
}

} // namespace
