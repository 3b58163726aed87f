// The system language identifier taken from the locale environment.

#include "systemlanguage.h"

#include "environmentrows.h"

#include <QtTest>

// Tests the language identifier in two stages: first the reading of a single locale name, then the
// choice of the environment variable that supplies it. Qt Test fills each test's table from the
// slot with the same name plus _data, then runs the test once per row. The second test works
// through the process environment, which its rows share, so each row sets or unsets all three
// variables before asking.
class TestSystemLanguage : public QObject
{
    Q_OBJECT

private slots:
    void langIdFromLocaleName_data();
    void langIdFromLocaleName();
    void firstSetLocaleVariableDecides_data();
    void firstSetLocaleVariableDecides();
};

void TestSystemLanguage::langIdFromLocaleName_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("langId");
    // The low ten bits hold the language and the bits above them the sublanguage: 0x0405 is
    // language 5, sublanguage 1, while 0x0809 below is language 9, sublanguage 2.
    QTest::newRow("Czech") << "cs_CZ.UTF-8" << 0x0405;
    QTest::newRow("Czech, language only") << "cs" << 0x0405;
    QTest::newRow("Czech, modifier") << "cs_CZ@euro" << 0x0405;
    QTest::newRow("Czech, other case") << "CS_cz.utf8" << 0x0405;
    QTest::newRow("English US") << "en_US.UTF-8" << 0x0409;
    QTest::newRow("English UK: own sublanguage") << "en_GB.UTF-8" << 0x0809;
    QTest::newRow("English, unlisted territory") << "en_DK.UTF-8" << 0x0409;
    QTest::newRow("German Austria, codeset and modifier") << "de_AT.ISO-8859-15@euro" << 0x0C07;
    QTest::newRow("Portuguese Brazil") << "pt_BR" << 0x0416;
    QTest::newRow("Slovak") << "sk_SK.UTF-8" << 0x041B;
    // Without a territory the result is not always sublanguage 1: 0x0804 is language 4,
    // sublanguage 2.
    QTest::newRow("Chinese without territory") << "zh" << 0x0804;
    QTest::newRow("C") << "C" << 0x0409;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << 0x0409;
    QTest::newRow("POSIX") << "POSIX" << 0x0409;
    QTest::newRow("empty") << "" << 0x0409;
    QTest::newRow("unknown language") << "xx_YY.UTF-8" << 0x0409;
    // The language part has to match whole: "c" must not find "cs", so the English default is
    // expected.
    QTest::newRow("language code prefix only") << "c_CZ" << 0x0409;
}

void TestSystemLanguage::langIdFromLocaleName()
{
    QFETCH(QString, locale);
    QFETCH(int, langId);
    QCOMPARE(int(Platform::LangIdFromLocaleName(locale)), langId);
}

void TestSystemLanguage::firstSetLocaleVariableDecides_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("langId");
    QTest::newRow("LANG alone") << unset << unset << "cs_CZ.UTF-8" << 0x0405;
    // The variables name different languages, so the result shows which one decided: 0x0407 can
    // come only from LC_MESSAGES.
    QTest::newRow("LC_MESSAGES before LANG") << unset << "de_DE.UTF-8"
                                             << "cs_CZ.UTF-8" << 0x0407;
    QTest::newRow("LC_ALL before both") << "cs_CZ.UTF-8"
                                        << "de_DE.UTF-8"
                                        << "en_US.UTF-8" << 0x0405;
    QTest::newRow("empty LC_ALL is passed over") << "" << unset << "cs_CZ.UTF-8" << 0x0405;
    QTest::newRow("empty LC_MESSAGES is passed over") << unset << ""
                                                      << "cs_CZ.UTF-8" << 0x0405;
    QTest::newRow("nothing set") << unset << unset << unset << 0x0409;
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << 0x0409;
}

void TestSystemLanguage::firstSetLocaleVariableDecides()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(int, langId);
    SetOrUnset("LC_ALL", lcAll);
    SetOrUnset("LC_MESSAGES", lcMessages);
    SetOrUnset("LANG", lang);

    // A result cached from the first row, 0x0405, would fail the second, which expects 0x0407.
    QCOMPARE(int(Platform::GetSystemDefaultLangID()), langId);
}

QTEST_GUILESS_MAIN(TestSystemLanguage)
#include "tst_systemlanguage.moc"
