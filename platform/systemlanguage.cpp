/*
 * Turns a locale name into a Windows language identifier: the name is split into language and
 * territory, and the first matching row of a constant table gives the answer. On Windows the
 * system default comes straight from the system instead; elsewhere it is looked up from the first
 * locale variable that holds a value. Nothing is cached, so each call reads the environment anew.
 */
#include "systemlanguage.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <QByteArray>

#include <string_view>

namespace Platform {

namespace {

struct LocaleLangId {
    std::string_view language;  // ISO 639 code, lower case
    std::string_view territory; // ISO 3166 code, upper case; empty: any territory
    LANGID id;
};

// Windows identifiers of the languages a desktop commonly runs in. Rows with a
// territory come before the language's catch-all row.
constexpr LocaleLangId localeLangIds[] = {
    {"ar", "", 0x0401},   {"bg", "", 0x0402},   {"ca", "", 0x0403},   {"zh", "TW", 0x0404},
    {"zh", "HK", 0x0C04}, {"zh", "SG", 0x1004}, {"zh", "", 0x0804},   {"cs", "", 0x0405},
    {"da", "", 0x0406},   {"de", "CH", 0x0807}, {"de", "AT", 0x0C07}, {"de", "LU", 0x1007},
    {"de", "LI", 0x1407}, {"de", "", 0x0407},   {"el", "", 0x0408},   {"en", "GB", 0x0809},
    {"en", "AU", 0x0C09}, {"en", "CA", 0x1009}, {"en", "NZ", 0x1409}, {"en", "IE", 0x1809},
    {"en", "ZA", 0x1C09}, {"en", "IN", 0x4009}, {"en", "", 0x0409},   {"es", "MX", 0x080A},
    {"es", "", 0x0C0A},   {"fi", "", 0x040B},   {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C},
    {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C}, {"fr", "", 0x040C},   {"he", "", 0x040D},
    {"hu", "", 0x040E},   {"is", "", 0x040F},   {"it", "CH", 0x0810}, {"it", "", 0x0410},
    {"ja", "", 0x0411},   {"ko", "", 0x0412},   {"nl", "BE", 0x0813}, {"nl", "", 0x0413},
    {"nb", "", 0x0414},   {"no", "", 0x0414},   {"nn", "", 0x0814},   {"pl", "", 0x0415},
    {"pt", "BR", 0x0416}, {"pt", "", 0x0816},   {"ro", "", 0x0418},   {"ru", "", 0x0419},
    {"hr", "", 0x041A},   {"sk", "", 0x041B},   {"sq", "", 0x041C},   {"sv", "FI", 0x081D},
    {"sv", "", 0x041D},   {"th", "", 0x041E},   {"tr", "", 0x041F},   {"id", "", 0x0421},
    {"uk", "", 0x0422},   {"be", "", 0x0423},   {"sl", "", 0x0424},   {"et", "", 0x0425},
    {"lv", "", 0x0426},   {"lt", "", 0x0427},   {"vi", "", 0x042A},   {"hi", "", 0x0439},
};

// Language and territory of a locale name "language[_territory][.codeset][@modifier]".
struct LocaleParts {
    QByteArray language;
    QByteArray territory;
};

// "de_AT@euro" is cut to "de_AT" and yields "de" and "AT". The case is normalised here because the
// later comparison is exact.
LocaleParts SplitLocaleName(const QString &localeName)
{
    QByteArray name = localeName.toLatin1();
    // Either part may be missing, so both marks are tried. Cutting at the dot also drops a
    // modifier behind it.
    for (const char end : {'.', '@'}) {
        const qsizetype at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    const qsizetype underscore = name.indexOf('_');
    // A bare "C" becomes "c" with an empty territory, which matches no row.
    if (underscore < 0)
        return {name.toLower(), {}};
    return {name.left(underscore).toLower(), name.mid(underscore + 1).toUpper()};
}

bool Equals(const QByteArray &text, std::string_view code)
{
    return std::string_view(text.constData(), static_cast<std::size_t>(text.size())) == code;
}

#ifndef _WIN32
QString FirstSetLocaleVariable()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}
#endif

} // namespace

LANGID LangIdFromLocaleName(const QString &localeName)
{
    const LocaleParts parts = SplitLocaleName(localeName);
    // The first match wins, so the row order matters: "de_AT" stops at 0x0C07, while "de_BE"
    // passes the territory rows and ends at the catch-all 0x0407.
    for (const LocaleLangId &row : localeLangIds) {
        if (Equals(parts.language, row.language) &&
            (row.territory.empty() || Equals(parts.territory, row.territory)))
            return row.id;
    }
    return LANG_ID_ENGLISH_US;
}

LANGID GetSystemDefaultLangID()
{
#ifdef _WIN32
    // The leading :: selects the Windows function; without it this function would call itself
    // without end.
    return ::GetSystemDefaultLangID();
#else
    return LangIdFromLocaleName(FirstSetLocaleVariable());
#endif
}

} // namespace Platform
