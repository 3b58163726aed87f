#pragma once
// The system's default language as a Windows language identifier: the primary
// language in the low 10 bits (Czech 0x05, English 0x09), the sublanguage in
// the top 6 bits. On Linux it comes from the locale environment.

#include <QString>

#include <cstdint>

namespace Platform {

using LANGID = std::uint16_t;

constexpr LANGID LANG_ID_ENGLISH_US = 0x0409;

// The identifier of the locale the environment names: LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set and not empty.
LANGID GetSystemDefaultLangID();

// The identifier of a POSIX locale name such as "cs_CZ.UTF-8", "de_AT@euro"
// or "pt_BR"; English (United States) for "C", "POSIX", an empty name or a
// language this table does not know.
LANGID LangIdFromLocaleName(const QString &localeName);

} // namespace Platform
