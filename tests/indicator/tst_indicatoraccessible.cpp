// What assistive technology sees of the display widget: its role, the shown
// text as name and value, and the events when the text changes.
#include "duvadaliquidindicator.h"

#include <QAccessible>
#include <QTest>

#include <vector>

using DUvada::TDUvadaLiquidIndicator;

namespace {

// Holds copies of the fields, since the event handed to the handler need not outlive the call. The
// object is not owned and serves only for comparison by address.
struct SeenEvent {
    QAccessible::Event type;
    QObject *object;
    QVariant value;
};

// Global because Qt's update handler is a plain function pointer with no room for context.
std::vector<SeenEvent> seenEvents;

void RecordEvent(QAccessibleEvent *event)
{
    QVariant value;
    // Only this type promises a QAccessibleValueChangeEvent, so the cast depends on the check;
    // other events keep an invalid QVariant.
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    seenEvents.push_back({event->type(), event->object(), value});
}

// Keeps the order of arrival, so index 0 is the earliest value or name event of that object.
// Events of other types or objects are dropped and cannot upset the counts.
std::vector<SeenEvent> EventsOf(QObject *object)
{
    std::vector<SeenEvent> events;
    for (const SeenEvent &e : seenEvents)
        if (e.object == object && (e.type == QAccessible::ValueChanged || e.type == QAccessible::NameChanged))
            events.push_back(e);
    return events;
}

} // namespace

class TestIndicatorAccessible : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shownTextIsNameAndValue_data();
    void shownTextIsNameAndValue();
    void givenNameWinsOverTheText();
    void subclassKeepsTheInterface();
    void changedTextIsAnnounced_data();
    void changedTextIsAnnounced();
};

void TestIndicatorAccessible::initTestCase()
{
    // On the accessibility bus the bridge turns active shortly after start.
    if (qEnvironmentVariableIsSet("INFUZO_A11Y_BUS"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
}

// Runs before every data row, so no row sees events recorded by an earlier one.
void TestIndicatorAccessible::init()
{
    seenEvents.clear();
    QAccessible::installUpdateHandler(RecordEvent);
}

void TestIndicatorAccessible::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
}

void TestIndicatorAccessible::shownTextIsNameAndValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("time") << QByteArray("12:34") << "12:34";
    // The three leading spaces and the trailing one must not be spoken.
    QTest::newRow("padded to the cells") << QByteArray("   42 ") << "42";
    QTest::newRow("empty") << QByteArray() << "";
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the C
    // would become part of the escape. Byte B0 must come out as the degree sign, as in Latin-1.
    QTest::newRow("8-bit") << QByteArray("\xB0"
                                         "C")
                           << QString::fromUtf8("°C");
}

void TestIndicatorAccessible::shownTextIsNameAndValue()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, spoken);
    TDUvadaLiquidIndicator widget;
    widget.setIndicatorstring(text);
    // Qt caches and owns the interface, so the test must not delete it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), spoken);
    QCOMPARE(iface->text(QAccessible::Value), spoken);
}

void TestIndicatorAccessible::givenNameWinsOverTheText()
{
    TDUvadaLiquidIndicator widget;
    widget.setAccessibleName("Remaining time");
    widget.setIndicatorstring("03:00");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&widget);
    QCOMPARE(iface->text(QAccessible::Name), QString("Remaining time"));
    QCOMPARE(iface->text(QAccessible::Value), QString("03:00"));
}

void TestIndicatorAccessible::subclassKeepsTheInterface()
{
    // Without Q_OBJECT the subclass shares its base's meta object, whose class name Qt uses to
    // find the interface.
    struct Derived : TDUvadaLiquidIndicator {
    } widget;
    widget.setIndicatorstring("7");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&widget);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Value), QString("7"));
}

// Qt sends accessibility events only while assistive technology listens:
// ctest runs this suite once more on a private accessibility bus.
void TestIndicatorAccessible::changedTextIsAnnounced_data()
{
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<bool>("nameFollows");
    QTest::newRow("the text is the name") << QString() << true;
    QTest::newRow("a given name stays") << QString("Remaining time") << false;
}

void TestIndicatorAccessible::changedTextIsAnnounced()
{
    QFETCH(QString, givenName);
    QFETCH(bool, nameFollows);
    if (!QAccessible::isActive())
        QSKIP("No assistive technology listens, so Qt sends no events");
    TDUvadaLiquidIndicator widget;
    widget.setAccessibleName(givenName);
    // Setting the accessible name can itself send a name change, which must not count below.
    seenEvents.clear();
    widget.setIndicatorstring("03:00");
    auto events = EventsOf(&widget);
    // Two events when the text doubles as the name, one when a given name hides it. A mismatch
    // leaves the test here, before the indexing below could run past the end.
    QCOMPARE(events.size(), std::size_t{nameFollows ? 2u : 1u});
    // The value change must come before the name change.
    QCOMPARE(events[0].type, QAccessible::ValueChanged);
    QCOMPARE(events[0].value.toString(), QString("03:00"));
    if (nameFollows)
        QCOMPARE(events[1].type, QAccessible::NameChanged);
    // Writing the same text again, as the timer does five times a second, is silent.
    seenEvents.clear();
    widget.setIndicatorstring("03:00");
    QVERIFY(EventsOf(&widget).empty());
    // Other properties do not change the text.
    widget.setSignNumber(4);
    widget.setBackColor(DUvada::TColor(0x123456));
    QVERIFY(EventsOf(&widget).empty());
    widget.setIndicatorstring("02:59");
    events = EventsOf(&widget);
    // The list was empty just before this write, so the first event belongs to the new text.
    QVERIFY(!events.empty());
    QCOMPARE(events[0].value.toString(), QString("02:59"));
}

QTEST_MAIN(TestIndicatorAccessible)
#include "tst_indicatoraccessible.moc"
