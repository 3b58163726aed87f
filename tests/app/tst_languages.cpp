// Every text of the program follows the system language: the timer window,
// the alert window and the about box, down to the names screen readers read,
// are all Czech under a Czech locale and all English under any other, built
// the way the program body builds them.

#include "application.h"
#include "f_infuzo.h"
#include "f_infuzo2.h"
#include "windowtestmain.h"
#include "zelkdialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the three windows under a given locale environment and compares their visible and
// accessible texts with a complete list in one language. Each row sets the environment first,
// because the language is chosen while the windows are being built. The texts are then gathered in
// a fixed order that the expected lists share. The helpers look up children by object name and
// return a marker text when there is none, so a renamed label fails the comparison with its name
// instead of crashing on a null pointer.
QString LabelText(const QWidget &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(name));
}

QString ButtonText(const QWidget &window, const char *name)
{
    const auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
    return button ? button->text() : QStringLiteral("<no button %1>").arg(QString::fromLatin1(name));
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void everyTextFollowsTheSystemLanguage_data();
    void everyTextFollowsTheSystemLanguage();
};

void TestLanguages::everyTextFollowsTheSystemLanguage_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("texts");

    // The position is the only link between a text and its widget: entry n here must match entry n
    // of the list gathered in the test. The two OK entries belong to the alert window and the
    // about box.
    const QStringList english = {"Infuzo 1.4",
                                 "Start",
                                 "Stop",
                                 "Your tea is prepared",
                                 "OK",
                                 "About ...",
                                 "Version 1.4.7.15",
                                 "A timer for steeping tea",
                                 "Web:",
                                 "E-mail:",
                                 "OK",
                                 "15 seconds more",
                                 "15 seconds less"};
    const QStringList czech = {"Infuzo 1.4",
                               "Start",
                               "Stop",
                               QStringLiteral("Váš čaj je připraven"),
                               "OK",
                               "O programu ...",
                               "Verze 1.4.7.15",
                               QStringLiteral("Časovač louhování čaje"),
                               "Web:",
                               "E-mail:",
                               "OK",
                               QStringLiteral("15 sekund navíc"),
                               QStringLiteral("15 sekund méně")};
    QTest::newRow("Czech") << ""
                           << "cs_CZ.UTF-8" << czech;
    // LC_ALL has precedence over LANG, so the English LANG must not win here.
    QTest::newRow("Czech through LC_ALL") << "cs_CZ.UTF-8"
                                          << "en_US.UTF-8" << czech;
    QTest::newRow("English") << ""
                             << "en_US.UTF-8" << english;
    // Slovak is close to Czech but has no texts of its own here, and it must fall back to English
    // like any other language.
    QTest::newRow("Slovak") << ""
                            << "sk_SK.UTF-8" << english;
    QTest::newRow("German") << ""
                            << "de_DE.UTF-8" << english;
    QTest::newRow("no locale") << ""
                               << "" << english;
}

void TestLanguages::everyTextFollowsTheSystemLanguage()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lang);
    QFETCH(QStringList, texts);
    qputenv("LC_ALL", lcAll.toUtf8());
    // LC_MESSAGES ranks between LC_ALL and LANG, so a value inherited from the machine running the
    // test would override the row's LANG. An empty LC_ALL counts as not set.
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", lang.toUtf8());

    Tfinfuzo finfuzo;
    Platform::SetMainWindow(&finfuzo);
    const Tfinfuzo2 finfuzo2;
    const tfabout about(&finfuzo);

    const QStringList shown = {
        finfuzo.windowTitle(),          finfuzo.bbstart->text(),         finfuzo.bbstop->text(),
        finfuzo2.lmessage->text(),      finfuzo2.bbok->text(),           about.windowTitle(),
        LabelText(about, "version"),    LabelText(about, "description"), LabelText(about, "weblabel"),
        LabelText(about, "emaillabel"), ButtonText(about, "okbutton"),   finfuzo.bbinc->accessibleName(),
        finfuzo.bbdec->accessibleName()};
    // The main window is a local object, so its registration is withdrawn before it is destroyed.
    // This has to come before the comparison, because a failing QCOMPARE returns from the function
    // at once.
    Platform::SetMainWindow(nullptr);
    QCOMPARE(shown, texts);
}

INFUZO_WINDOW_TEST_MAIN(TestLanguages)

#include "tst_languages.moc"
