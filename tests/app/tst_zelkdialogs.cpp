// Language choice, the dialog texts and the about box.

#include "application.h"
#include "buildinfo.h"
#include "shellopen.h"
#include "zelkdialogs.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// LC_ALL outranks LC_MESSAGES, which outranks LANG, so the first two are removed to let LANG
// decide. This changes only the environment of the process; the texts follow once SelectLanguage()
// is called.
void UseLocale(const QString &lang)
{
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", lang.toUtf8());
}

// Labels are found by object name, so renaming one in the box means renaming it here. A missing
// label ends the whole test program with its name in the message, and callers need no null check.
QLabel *Label(const tfabout &box, const char *name)
{
    auto *label = box.findChild<QLabel *>(QString::fromLatin1(name));
    if (!label)
        qFatal("the about box has no label %s", name);
    return label;
}

QPushButton *Button(const tfabout &box)
{
    return box.findChild<QPushButton *>(QStringLiteral("okbutton"));
}

// Whatever year the test program's file carries.
QString ProgramYear()
{
    // Taken from the file and not from the clock, so a program built in December still passes in
    // January.
    return QString::number(QFileInfo(Platform::ProgramPath()).lastModified().date().year());
}

} // namespace

// The language is process-wide state shared by the tests. init() puts it back to English before
// each row, so a test that wants another language has to select it itself, before it builds a box.
class TestZelkDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void selectLanguage_data();
    void selectLanguage();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void aboutBoxLayout();
    void keysCloseTheAboutBox_data();
    void keysCloseTheAboutBox();
    void linksOpenTheirTargets_data();
    void linksOpenTheirTargets();
    void showAboutBoxBuildsAndDestroysEachTime();
    void fileYear();
};

// Runs once, before any box is built. The title is the text expected in the box's title label, and
// the icon's plain colour is what aboutBoxLayout looks for in the picture.
void TestZelkDialogs::initTestCase()
{
    Platform::SetApplicationTitle(QStringLiteral("Infuzo"));
    QPixmap icon(32, 32);
    icon.fill(Qt::darkGreen);
    QApplication::setWindowIcon(QIcon(icon));
}

// English, as at the program's start.
void TestZelkDialogs::init()
{
    UseLocale(QStringLiteral("C"));
    SelectLanguage();
}

// A text of the catalogue shows which language was chosen. Czech is chosen
// first in each row, as a choice that a later one must undo where it is not
// Czech.
void TestZelkDialogs::selectLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Czech") << "cs_CZ.UTF-8"
                           << "Verze";
    // The language code alone must be enough, without a territory or an encoding.
    QTest::newRow("Czech without territory") << "cs"
                                             << "Verze";
    QTest::newRow("English") << "en_US.UTF-8"
                             << "Version";
    // Slovak must not be given the Czech texts although the languages are close; like German, it
    // gets the source text.
    QTest::newRow("Slovak") << "sk_SK.UTF-8"
                            << "Version";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Version";
    QTest::newRow("C") << "C"
                       << "Version";
}

void TestZelkDialogs::selectLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, expected);
    UseLocale(QStringLiteral("cs_CZ.UTF-8"));
    SelectLanguage();
    UseLocale(lang);
    SelectLanguage();
    // tr() looks the text up at the moment of the call, so the choice can be checked without
    // building a box.
    QCOMPARE(tfabout::tr("Version"), expected);
    SelectLanguage(); // again: nothing changes
    QCOMPARE(tfabout::tr("Version"), expected);
}

void TestZelkDialogs::textsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("expected"); // caption, then the labels, then the button
    // The attribution is the same in both languages; only the year after it is worked out at run
    // time.
    const QString attribution = QString::fromUtf8(Build::attribution) + u' ' + ProgramYear();
    QTest::newRow("English") << "en_GB.UTF-8"
                             << QStringList{
                                    "About ...", "Infuzo", "Version 1.4.7.15", "A timer for steeping tea",
                                    attribution, "Web:",   "E-mail:",          "OK"};
    QTest::newRow("Czech") << "cs_CZ.UTF-8"
                           << QStringList{"O programu ...", "Infuzo",
                                          "Verze 1.4.7.15", QStringLiteral("Časovač louhování čaje"),
                                          attribution,      "Web:",
                                          "E-mail:",        "OK"};
}

void TestZelkDialogs::textsFollowTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, expected);
    UseLocale(lang);
    // The language is chosen before the box is built: the test covers what a new box shows, not a
    // change of language in an open one.
    SelectLanguage();
    const tfabout box(nullptr);

    // The order must match the expected column, as the lists are compared item by item: caption,
    // six labels, button.
    const QStringList shown = {box.windowTitle(),
                               Label(box, "title")->text(),
                               Label(box, "version")->text(),
                               Label(box, "description")->text(),
                               Label(box, "attribution")->text(),
                               Label(box, "weblabel")->text(),
                               Label(box, "emaillabel")->text(),
                               Button(box)->text()};
    QCOMPARE(shown, expected);
}

// The box is never shown, so positions and label sizes must be final when the constructor returns.
void TestZelkDialogs::aboutBoxLayout()
{
    const tfabout box(nullptr);
    QCOMPARE(box.size(), QSize(264, 208));
    QCOMPARE(box.minimumSize(), box.maximumSize());

    // Each link stands 40 pixels to the right of its label, 64 + 40 = 104, on the same line. A
    // longer translation of "Web:" or "E-mail:" has to fit in that space.
    const QPair<const char *, QPoint> places[] = {
        {"title", {64, 16}},       {"version", {64, 45}},     {"description", {64, 72}},
        {"attribution", {64, 96}}, {"weblabel", {64, 116}},   {"weblink", {104, 116}},
        {"emaillabel", {64, 136}}, {"emaillink", {104, 136}}, {"picture", {16, 16}},
    };
    for (const auto &[name, place] : places) {
        const QLabel *label = Label(box, name);
        QCOMPARE(label->pos(), place);
        // Labels size themselves to their text in their own font: no caption is cut.
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
    }

    QCOMPARE(Label(box, "title")->font().pointSize(), 14);
    QVERIFY(Label(box, "title")->font().bold());
    QCOMPARE(Label(box, "version")->font().pointSize(), 10);
    QVERIFY(Label(box, "version")->font().bold());
    QVERIFY(!Label(box, "description")->font().bold());

    for (const char *name : {"weblink", "emaillink"}) {
        const QLabel *link = Label(box, name);
        // The palette's link colour, blue in the default palette; readable on
        // dark palettes too (tst_contrast).
        QCOMPARE(link->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Link));
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(Label(box, "weblink")->text(), QString::fromUtf8(Build::webAddress));
    QCOMPARE(Label(box, "emaillink")->text(), QString::fromUtf8(Build::emailAddress));

    QCOMPARE(Button(box)->geometry(), QRect(96, 168, 75, 25));
    QVERIFY(Button(box)->isDefault());

    const QLabel *picture = Label(box, "picture");
    QCOMPARE(picture->size(), QSize(32, 32));
    // One pixel from the middle is enough, since the icon from initTestCase is a single colour
    // throughout.
    QCOMPARE(picture->pixmap().toImage().pixelColor(16, 16), QColor(Qt::darkGreen));
}

void TestZelkDialogs::keysCloseTheAboutBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

// Esc presses the button too, so the box ends with the button's result.
void TestZelkDialogs::keysCloseTheAboutBox()
{
    QFETCH(int, key);
    tfabout box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // The key is sent to the box and not to its button, so it is the dialog that has to pass it
    // on.
    QTest::keyClick(&box, Qt::Key(key));
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// The last two rows expect an empty list: a right click on a link and a left click on a plain
// label must open nothing. The e-mail target is the shown address with "mailto:" in front.
void TestZelkDialogs::linksOpenTheirTargets_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("opened");
    const QString web = QString::fromUtf8(Build::webAddress);
    const QString mail = QStringLiteral("mailto:") + QString::fromUtf8(Build::emailAddress);
    QTest::newRow("web link") << "weblink" << int(Qt::LeftButton) << QStringList{web};
    QTest::newRow("e-mail link") << "emaillink" << int(Qt::LeftButton) << QStringList{mail};
    QTest::newRow("right button") << "weblink" << int(Qt::RightButton) << QStringList{};
    QTest::newRow("web label is no link") << "weblabel" << int(Qt::LeftButton) << QStringList{};
}

void TestZelkDialogs::linksOpenTheirTargets()
{
    QFETCH(QString, link);
    QFETCH(int, button);
    QFETCH(QStringList, opened);
    QStringList asked;
    // The handler records each target in place of opening it, so no browser or mail program
    // starts. It works until the end of the scope and writes to asked, which therefore has to be
    // declared before it.
    const Platform::ScopedOpenHandler handler([&](const QString &target) {
        asked.append(target);
        return true;
    });
    tfabout box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QTest::mouseClick(Label(box, link.toLatin1().constData()), Qt::MouseButton(button));
    QCOMPARE(asked, opened);
    // Following a link leaves the box open.
    QVERIFY(box.isVisible());
}

// ShowAboutBox() returns only after the box is closed, so the key press is queued first and runs
// inside the box's own event loop. The second round shows that a new box is built after the first
// has gone.
void TestZelkDialogs::showAboutBoxBuildsAndDestroysEachTime()
{
    for (int round = 0; round < 2; ++round) {
        // A QPointer turns null when its object is destroyed, so it can tell afterwards whether
        // the box outlived the call.
        QPointer<tfabout> box;
        bool found = false;
        QTimer::singleShot(0, [&] {
            box = qobject_cast<tfabout *>(QApplication::activeModalWidget());
            found = !box.isNull();
            if (found)
                QTest::keyClick(box, Qt::Key_Escape);
        });
        ShowAboutBox();
        // Needed beside the next check, because box would also be null if no about box had ever
        // appeared.
        QVERIFY(found);
        QVERIFY(box.isNull());
    }
}

void TestZelkDialogs::fileYear()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dated"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // setFileTime works only on an open file. Noon on a day in June is far from a change of year,
    // so no time zone can turn 1999 into another year.
    QVERIFY(file.setFileTime(QDateTime(QDate(1999, 6, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();

    QCOMPARE(FileYear(path, 2042), 1999);
    // A file that does not exist gives the fallback year. As 2042 differs from 1999, the check
    // above cannot pass by way of the fallback.
    QCOMPARE(FileYear(dir.filePath(QStringLiteral("no such file")), 2042), 2042);
}

QTEST_MAIN(TestZelkDialogs)
#include "tst_zelkdialogs.moc"
