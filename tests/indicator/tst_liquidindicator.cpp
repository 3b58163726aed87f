// The display widget with Qt's names: QLCDNumber's ways of showing numbers
// (display slots, overflow), setters reachable as slots, the property table
// behind both widget classes, and the same pixels as TDUvadaLiquidIndicator
// for the same values over random property sequences.
//
// The random run draws INFUZO_PAIR_CASES sequences (500 by default) from a
// seed printed by each run; INFUZO_PAIR_SEED replays it.
#include "randomsteps.h"
#include "tst_widgethelpers.h"

#include "arguments.h"
#include "colors.h"
#include "indicatorinspection.h"
#include "indicatorproperties.h"
#include "liquidindicator.h"

#include <QEnterEvent>
#include <QMetaMethod>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <cinttypes>

using namespace DUvada;
using RandomSteps::Step;

namespace {

// Filled by CatchMessages and cleared by rejectedValuesAreLogged before each value is written, so
// that one row's messages never count for the next.
std::vector<QString> messages;

// A message handler is a plain function pointer and can carry no state of its own, hence the
// vector at namespace scope. Messages of other categories are dropped while this handler is
// installed, not handed on to the previous one.
void CatchMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The categories are compared by their characters: comparing the two const char pointers would
    // compare addresses, which need not be equal for equal names.
    if (QLatin1String(context.category) == QLatin1String(lcDUvadaLiquidIndicator().categoryName()))
        messages.push_back(message);
}

// Both widgets on shown parents, given the same steps: TDUvadaLiquidIndicator
// as lcd-render writes it, the Qt-named one through its Qt names.
class Pair
{
public:
    // Each widget belongs to its parent, which deletes it, so the two raw pointers need no
    // destructor here.
    Pair() : old_(new TDUvadaLiquidIndicator(&oldParent_)), qt_(new LiquidIndicator(&qtParent_))
    {
        for (QWidget *parent : {&oldParent_, &qtParent_}) {
            parent->resize(400, 300);
            // A pointer lying over a widget could bring enter events from the window system
            // besides those the steps send, and so change the hover state behind the test's back.
            parent->move(QCursor::pos() + QPoint(1, 1)); // not under the pointer
            parent->show();
        }
        // Delivers the events of showing the parents now, so that the first step starts from a
        // settled pair.
        QCoreApplication::processEvents();
    }

    // Gives one step to both widgets. The checks in here and in WriteQt return only from the
    // function they stand in, so the caller has to look for a failed test afterwards.
    void Apply(const Step &step)
    {
        switch (step.kind) {
        case Step::Write: {
            // The step's text is parsed as an lcd-render argument and has to yield exactly one
            // property write. The options are tested before their writes are counted, since a
            // failed parse has none.
            const LcdRender::ParseResult parsed = LcdRender::ParseArguments({step.text});
            QVERIFY2(parsed.options && parsed.options->writes.size() == 1, qPrintable(parsed.error));
            const LcdRender::PropertyWrite &write = parsed.options->writes.front();
            LcdRender::Write(write, *old_);
            // Both widgets get the value of the same parse, so a difference between them cannot
            // come from the parsing.
            WriteQt(write.property, write.value);
            break;
        }
        case Step::Material: {
            // Both through their pixmap properties, as Designer writes them.
            const QPixmap material = QPixmap::fromImage(step.material);
            // Here the step's text is the property's name alone, whereas for a Write it is a whole
            // argument.
            old_->setProperty(step.text.constData(), material);
            qt_->setProperty(QtName(step.text).constData(), material);
            break;
        }
        case Step::Enter:
        case Step::Leave:
            // The events are sent straight to the widgets without moving the real pointer.
            // sendEvent delivers at once and takes no ownership, so events on the stack will do;
            // each widget gets fresh ones because its global position differs.
            for (QWidget *widget : {static_cast<QWidget *>(old_), static_cast<QWidget *>(qt_)}) {
                const QPointF inside(0, 0);
                QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(widget, step.kind == Step::Enter ? static_cast<QEvent *>(&enter) : &leave);
            }
            break;
        case Step::Resize:
            old_->resize(step.size);
            qt_->resize(step.size);
            break;
        }
        // Without settle the posted events stay queued, so the next steps meet widgets that have
        // not yet handled them. Both widgets must come out alike in either case.
        if (step.settle)
            QCoreApplication::processEvents();
    }

    // Where the two differ: empty when they show the same.
    QString Difference() const
    {
        // Size is compared first because frames of different sizes would differ anyway, and the
        // message would then hide the cause.
        if (old_->size() != qt_->size())
            return QStringLiteral("size %1x%2 against %3x%4")
                .arg(old_->width()).arg(old_->height()).arg(qt_->width()).arg(qt_->height());
        if (FrameOf(*old_).frameBitmap() != FrameOf(*qt_).frameBitmap())
            return QStringLiteral("frames differ");
        // Compared apart from the frame: two displays may hold the same pixels and yet let
        // different parts of them show.
        if (FrameOf(*old_).clipRegion() != FrameOf(*qt_).clipRegion())
            return QStringLiteral("clip regions differ");
        if (old_->mask() != qt_->mask())
            return QStringLiteral("window shapes differ");
        return QString();
    }

private:
    // Looks a name up in the property table. A name without a row comes back unchanged, and
    // WriteQt then fails when the Qt-named widget declares no such property.
    static QByteArray QtName(const QByteArray &name)
    {
        for (const PropertyInfo &row : kProperties)
            if (name == row.name)
                return row.qtName;
        return name;
    }

    // The value as the Qt names take it: enumerations as their numbers, a
    // colour as the RGB it shows, the text as Latin-1.
    void WriteQt(const QMetaProperty &property, const QVariant &value)
    {
        const QByteArray name = QtName(property.name());
        QVariant written = value;
        // The property examined is the old widget's, since its type decides the conversion. The
        // two classes have enumerations of their own, so only the number can pass between them. A
        // TColor keeps red in its low byte: 0x0000FF has to arrive as QColor(255, 0, 0).
        if (property.isEnumType())
            written = value.toInt();
        else if (property.metaType().id() == QMetaType::QColor)
            written = ToQColor(TColor(value.toUInt()));
        else if (property.metaType().id() == QMetaType::QByteArray)
            written = QString::fromLatin1(value.toByteArray());
        // setProperty returns false for an undeclared name or a value that cannot be converted.
        // Checking it reports a wrong name here and not later as a puzzling difference between
        // frames.
        QVERIFY2(qt_->setProperty(name.constData(), written), name.constData());
    }

    // The parents stand before the pointers because members are initialised in the order of
    // declaration, and both widgets are constructed with a parent that must already exist.
    QWidget oldParent_;
    QWidget qtParent_;
    TDUvadaLiquidIndicator *old_;
    LiquidIndicator *qt_;
};

} // namespace

// QtTest runs the private slots in the order of declaration. A slot ending in _data is not a test
// itself but fills the table for the slot of the same name, which then runs once per row.
class TestLiquidIndicator : public QObject
{
    Q_OBJECT
private slots:
    void numbersShowAsQLCDNumberShowsThem_data();
    void numbersShowAsQLCDNumberShowsThem();
    void aNumberThatDoesNotFitKeepsWhatIsShown();
    void aLongTextIsShownAndOverflows();
    void aSpinBoxDrivesTheDisplay();
    void everySetterIsASlot();
    void rejectedValuesAreLogged_data();
    void rejectedValuesAreLogged();
    void colorsLoseTheirAlpha();
    void hoverTellsOfThePointer();
    void everyRowIsAPropertyOfBothClasses();
    void bothClassesShowTheSameFrames();
};

void TestLiquidIndicator::numbersShowAsQLCDNumberShowsThem_data()
{
    QTest::addColumn<int>("cells");
    QTest::addColumn<LiquidIndicator::IndicatorKind>("kind");
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("shown"); // empty: it overflows
    const auto seg = LiquidIndicator::Segment7;
    const auto matrix = LiquidIndicator::Matrix5x7;
    QTest::newRow("int") << 5 << seg << QVariant(42) << "42";
    // The minus sign takes a cell of its own: one sign and four digits fill the five cells
    // exactly. In the same way -100 needs four cells and overflows three.
    QTest::newRow("negative int") << 5 << seg << QVariant(-4213) << "-4213";
    QTest::newRow("int filling the cells") << 3 << seg << QVariant(999) << "999";
    QTest::newRow("int one digit too many") << 3 << seg << QVariant(1000) << "";
    QTest::newRow("int minus sign too many") << 3 << seg << QVariant(-100) << "";
    // Ten digits and the sign make 11 cells. The value's magnitude does not fit an int, so a
    // conversion that negated it as an int would overflow.
    QTest::newRow("smallest int in 11 cells") << 11 << seg << QVariant(INT_MIN) << "-2147483648";
    QTest::newRow("double with its decimals") << 5 << seg << QVariant(12.5) << "12.5";
    // On seven segments the point shares a digit's cell, so five cells hold five digits: 3.1416.
    // On the matrix the point uses up one cell and four digits remain: 3.142.
    QTest::newRow("double rounded to the cells") << 5 << seg << QVariant(3.14159265) << "3.1416";
    QTest::newRow("double: the point takes a cell of the matrix") << 5 << matrix << QVariant(3.14159265) << "3.142";
    QTest::newRow("double without decimals") << 5 << seg << QVariant(1234.0) << "1234";
    // Two cells leave no room for decimals, and 99.6 rounds to 100, which has three digits. The
    // fit must therefore be judged after rounding. With three cells, as in the next row, 99.6 fits
    // as it is.
    QTest::newRow("double rounded up to more digits") << 2 << seg << QVariant(99.6) << "";
    QTest::newRow("double rounded to an integer") << 3 << seg << QVariant(99.6) << "99.6";
    QTest::newRow("tiny double") << 5 << seg << QVariant(1e-9) << "0";
    // Rounds to zero and must lose its sign, or the display would show -0.
    QTest::newRow("tiny negative double") << 5 << seg << QVariant(-1e-9) << "0";
    QTest::newRow("huge double") << 10 << seg << QVariant(1e300) << "";
    // Neither NaN nor infinity has digits to show, so both count as overflow, just as a number
    // that is too long does.
    QTest::newRow("not a number") << 10 << seg << QVariant(qQNaN()) << "";
    QTest::newRow("infinity") << 10 << seg << QVariant(qInf()) << "";
}

void TestLiquidIndicator::numbersShowAsQLCDNumberShowsThem()
{
    QFETCH(int, cells);
    QFETCH(LiquidIndicator::IndicatorKind, kind);
    QFETCH(QVariant, number);
    QFETCH(QString, shown);
    // Starts from a known text, so that the overflow rows can tell a display left alone from one
    // that was cleared or cut.
    LiquidIndicator lcd(cells);
    lcd.setIndicatorKind(kind);
    lcd.setText(QStringLiteral("before"));
    // Attached only after setText: "before" has six characters, more than several rows have cells,
    // and nothing it causes may be counted.
    QSignalSpy overflow(&lcd, &LiquidIndicator::overflow);
    // Asked before display() is called, so the answer is a real prediction. The variant's type
    // picks the overload; sending the ints through double would leave the int overloads untested.
    const bool predicted = number.typeId() == QMetaType::Int ? lcd.checkOverflow(number.toInt())
                                                             : lcd.checkOverflow(number.toDouble());
    if (number.typeId() == QMetaType::Int)
        lcd.display(number.toInt());
    else
        lcd.display(number.toDouble());
    QCOMPARE(overflow.count(), shown.isEmpty() ? 1 : 0);
    QCOMPARE(predicted, shown.isEmpty());
    QCOMPARE(lcd.text(), shown.isEmpty() ? QStringLiteral("before") : shown);
}

void TestLiquidIndicator::aNumberThatDoesNotFitKeepsWhatIsShown()
{
    LiquidIndicator lcd(5);
    QSignalSpy texts(&lcd, &LiquidIndicator::textChanged);
    QSignalSpy overflow(&lcd, &LiquidIndicator::overflow);
    lcd.display(123);
    // Six digits for five cells: the number is refused whole, so the text stays "123" and
    // textChanged has fired only for the first call.
    lcd.display(123456);
    QCOMPARE(lcd.text(), QStringLiteral("123"));
    QCOMPARE(texts.count(), 1);
    QCOMPARE(overflow.count(), 1);
}

// A text is a text: shown as far as the cells reach, and overflow() tells.
void TestLiquidIndicator::aLongTextIsShownAndOverflows()
{
    LiquidIndicator lcd(4);
    QSignalSpy overflow(&lcd, &LiquidIndicator::overflow);
    lcd.display(QStringLiteral("12.34")); // four cells: the point shares the 2's
    QCOMPARE(overflow.count(), 0);
    // Unlike a number, a text that is too long still becomes the text: text() returns all five
    // characters although only four cells exist.
    lcd.display(QStringLiteral("12345"));
    QCOMPARE(overflow.count(), 1);
    QCOMPARE(lcd.text(), QStringLiteral("12345"));
    lcd.setIndicatorKind(LiquidIndicator::Matrix5x7);
    lcd.display(QStringLiteral("12.3")); // the matrix gives the point a cell
    // The spy counts on from the 1 above: neither the change of kind nor "12.3", which fills four
    // matrix cells, may add to it. "12.34" fitted the segments but takes five cells of the matrix.
    QCOMPARE(overflow.count(), 1);
    lcd.display(QStringLiteral("12.34"));
    QCOMPARE(overflow.count(), 2);
}

// As with QLCDNumber, the old string connections and the new ones both work.
void TestLiquidIndicator::aSpinBoxDrivesTheDisplay()
{
    QSpinBox spin;
    // The spin box's default range of 0 to 99 would clamp -42 to 0.
    spin.setRange(-999, 999);
    LiquidIndicator byName(4);
    LiquidIndicator byFunction(4);
    // A string connection is resolved by name at run time and fails there if display(int) is no
    // slot, hence the check. The connection by function pointer needs qOverload because display is
    // overloaded.
    QVERIFY(connect(&spin, SIGNAL(valueChanged(int)), &byName, SLOT(display(int))));
    QVERIFY(connect(&spin, &QSpinBox::valueChanged, &byFunction, qOverload<int>(&LiquidIndicator::display)));
    spin.setValue(-42);
    QCOMPARE(byName.text(), QStringLiteral("-42"));
    QCOMPARE(byFunction.text(), QStringLiteral("-42"));
    // invokeMethod picks the overload by the names of the argument types. Within one thread it
    // calls directly, so the text can be read at once.
    QVERIFY(QMetaObject::invokeMethod(&byName, "display", Q_ARG(double, 2.5)));
    QCOMPARE(byName.text(), QStringLiteral("2.5"));
    QVERIFY(QMetaObject::invokeMethod(&byName, "display", Q_ARG(QString, QStringLiteral("E"))));
    QCOMPARE(byName.text(), QStringLiteral("E"));
}

void TestLiquidIndicator::everySetterIsASlot()
{
    const QMetaObject &meta = LiquidIndicator::staticMetaObject;
    // Starts at propertyOffset to leave out the properties inherited from the base classes.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVERIFY2(property.hasNotifySignal(), property.name());
        // A read-only property still needs its change signal, checked above, but has no setter to
        // look for.
        if (!property.isWritable())
            continue;
        QByteArray setter = QByteArray("set") + property.name();
        // Index 3 is the first letter after "set": backColor of type QColor gives
        // setBackColor(QColor).
        setter[3] = char(std::toupper(setter[3]));
        const QByteArray signature = setter + '(' + property.typeName() + ')';
        // The meta-object stores signatures in normalised form, so the built one must be
        // normalised before the search. indexOfSlot returns -1 when no slot matches.
        const int index = meta.indexOfSlot(QMetaObject::normalizedSignature(signature.constData()).constData());
        QVERIFY2(index >= 0, signature.constData());
        QCOMPARE(meta.method(index).methodType(), QMetaMethod::Slot);
    }
}

void TestLiquidIndicator::rejectedValuesAreLogged_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no cells") << QByteArray("signNumber") << QVariant(0)
                              << "LiquidIndicator::setSignNumber: 0 is below 1, ignored";
    QTest::newRow("negative bevel width") << QByteArray("outerBevelWidth") << QVariant(-2)
                                          << "LiquidIndicator::setOuterBevelWidth: -2 is below 1, ignored";
    QTest::newRow("kind beyond the enumeration") << QByteArray("indicatorKind") << QVariant(3)
                                                 << "LiquidIndicator::setIndicatorKind: 3 is no value of the enumeration, ignored";
    QTest::newRow("negative scheme") << QByteArray("colorScheme") << QVariant(-1)
                                     << "LiquidIndicator::setColorScheme: -1 is no value of the enumeration, ignored";
    // Cut to a byte, 260 would turn into 4, so the range has to be checked before the number is
    // narrowed.
    QTest::newRow("a scheme's number past a byte") << QByteArray("colorScheme") << QVariant(256 + 4)
                                                   << "LiquidIndicator::setColorScheme: 260 is no value of the enumeration, ignored";
    // An empty text expects no message at all: a negative gap is accepted.
    QTest::newRow("negative gap is a gap") << QByteArray("indicatorGap") << QVariant(-5) << QString();
}

void TestLiquidIndicator::rejectedValuesAreLogged()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(QString, logged);
    LiquidIndicator lcd;
    const QVariant before = lcd.property(name.constData());
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CatchMessages);
    lcd.setProperty(name.constData(), value);
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave the
    // handler installed for the tests that follow.
    qInstallMessageHandler(previous);
    // Comparing the whole list also catches a message logged twice.
    QCOMPARE(messages, logged.isEmpty() ? std::vector<QString>{} : std::vector<QString>{logged});
    if (!logged.isEmpty())
        QCOMPARE(lcd.property(name.constData()), before);
}

void TestLiquidIndicator::colorsLoseTheirAlpha()
{
    LiquidIndicator lcd;
    QSignalSpy changed(&lcd, &LiquidIndicator::backColorChanged);
    lcd.setBackColor(QColor(255, 0, 0, 100));
    QCOMPARE(lcd.backColor(), QColor(255, 0, 0));
    QCOMPARE(changed.count(), 1);
    lcd.setBackColor(Qt::red); // the same colour: no signal
    QCOMPARE(changed.count(), 1);
    // Choosing a scheme changes the back colour too, and this must be told through the same signal
    // as a direct write.
    lcd.setColorScheme(LiquidIndicator::Plasma);
    QCOMPARE(lcd.backColor(), QColor(0x80, 0, 0));
    QCOMPARE(changed.count(), 2);
}

void TestLiquidIndicator::hoverTellsOfThePointer()
{
    LiquidIndicator lcd;
    QSignalSpy hovered(&lcd, &LiquidIndicator::hoveredChanged);
    QSignalSpy entered(&lcd, &LiquidIndicator::entered);
    QSignalSpy exited(&lcd, &LiquidIndicator::exited);
    const QPointF inside(1, 1);
    QEnterEvent enter(inside, inside, inside);
    QCoreApplication::sendEvent(&lcd, &enter);
    QVERIFY(lcd.isHovered());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&lcd, &leave);
    QVERIFY(!lcd.isHovered());
    // One change for the enter and one for the leave; at(0).at(0) is the first argument of the
    // first emission.
    QCOMPARE(hovered.count(), 2);
    QCOMPARE(hovered.at(0).at(0).toBool(), true);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(exited.count(), 1);
    QVERIFY(!lcd.setProperty("hovered", true)); // read-only
}

// Every row of the property table is a property of both classes, under its
// two names, with a change signal, of the type each face gives it.
void TestLiquidIndicator::everyRowIsAPropertyOfBothClasses()
{
    const QMetaObject &old = TDUvadaLiquidIndicator::staticMetaObject;
    const QMetaObject &qt = LiquidIndicator::staticMetaObject;
    for (const PropertyInfo &row : kProperties) {
        // indexOfProperty gives -1 for an unknown name, and property(-1) is an invalid
        // QMetaProperty. The isValid() checks below therefore report a missing property by its
        // name.
        const QMetaProperty a = old.property(old.indexOfProperty(row.name));
        const QMetaProperty b = qt.property(qt.indexOfProperty(row.qtName));
        QVERIFY2(a.isValid() && a.isWritable() && a.hasNotifySignal(), row.name);
        QVERIFY2(b.isValid() && b.isWritable() && b.hasNotifySignal(), row.qtName);
        // Both classes name the signal after the Qt name, as in backColorChanged, except that the
        // old class's signal for the text is indicatorstringChanged.
        QCOMPARE(a.notifySignal().name(), QByteArray(row.qtName == QByteArray("text") ? "indicatorstringChanged"
                                                                                       : QByteArray(row.qtName) + "Changed"));
        QCOMPARE(b.notifySignal().name(), QByteArray(row.qtName) + "Changed");
        // Enumerations on both sides, with the same values under other names.
        QCOMPARE(a.isEnumType(), b.isEnumType());
        if (a.isEnumType()) {
            QCOMPARE(a.enumerator().keyCount(), b.enumerator().keyCount());
            // Values are compared by position, so both enumerations must also list them in the
            // same order.
            for (int k = 0; k < a.enumerator().keyCount(); ++k)
                QCOMPARE(a.enumerator().value(k), b.enumerator().value(k));
            // The two enumerations are different types, so the comparison of type ids below would
            // fail for them.
            continue;
        }
        const int type = a.metaType().id();
        // Text is the one type that differs by design: a QByteArray in the old class, a QString in
        // the Qt-named one.
        const int expected = type == QMetaType::QByteArray ? QMetaType::QString : type;
        QVERIFY2(b.metaType().id() == expected, row.qtName);
    }
    // And nothing beyond the table but hovered.
    QCOMPARE(qt.propertyCount() - qt.propertyOffset(), int(kProperties.size()) + 1);
}

void TestLiquidIndicator::bothClassesShowTheSameFrames()
{
    // A case is made from the seed and its index, so the printed seed is enough to replay the run.
    const std::uint64_t seed =
        RandomSteps::EnvironmentNumber("INFUZO_PAIR_SEED", QRandomGenerator::global()->generate64());
    const std::uint64_t cases = RandomSteps::EnvironmentNumber("INFUZO_PAIR_CASES", 500);
    qInfo("seed %" PRIu64 " (INFUZO_PAIR_SEED=%" PRIu64 " replays this run), %" PRIu64 " cases", seed, seed, cases);
    QLoggingCategory::setFilterRules(QStringLiteral("duvada.liquidindicator.debug=false"));
    for (std::uint64_t index = 0; index < cases; ++index) {
        // Each case gets new widgets, so a failure depends on no steps but those of its own case.
        Pair pair;
        const RandomSteps::Steps steps = RandomSteps::RandomCase(seed, index);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            pair.Apply(steps[i]);
            // A failed check inside Apply has only left Apply, so the run has to be stopped here.
            if (QTest::currentTestFailed())
                return;
            const QString difference = pair.Difference();
            if (!difference.isEmpty()) {
                QString log;
                // Lists every step up to the failing one, because the difference may stem from an
                // earlier step.
                for (std::size_t k = 0; k <= i; ++k)
                    log += QStringLiteral("\n  ") + steps[k].Describe();
                QFAIL(qPrintable(QStringLiteral("case %1 of seed %2, after step %3: %4%5")
                                     .arg(index).arg(seed).arg(i).arg(difference, log)));
            }
        }
    }
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestLiquidIndicator)
#include "tst_liquidindicator.moc"
