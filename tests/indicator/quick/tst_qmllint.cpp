// Qt's qmllint on QML that uses the module as a QML developer writes it: the
// example and a table of snippets, against the module in the build folder.
// Ordinary uses must pass without a line of output, which needs the module's
// qmltypes to describe every property, enumeration and signal, and its
// qmldir to name QtQuick, where the item's base type comes from. Snippets
// with a mistake must be caught, so that a qmllint that resolves nothing
// cannot pass.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr const char *kHeader = "import QtQuick\nimport DUvada.LiquidIndicator\n";

struct Lint {
    int status = -1;
    QString output;
};

Lint RunQmlLint(const QString &file)
{
    QProcess qmllint;
    qmllint.setProcessChannelMode(QProcess::MergedChannels);
    qmllint.start(QStringLiteral(QMLLINT), {QStringLiteral("-I"), QStringLiteral(QML_IMPORT_DIR), file});
    if (!qmllint.waitForFinished(60000))
        return {};
    return {qmllint.exitStatus() == QProcess::NormalExit ? qmllint.exitCode() : -1,
            QString::fromLocal8Bit(qmllint.readAll())};
}

} // namespace

class TestQmlLint : public QObject
{
    Q_OBJECT

private slots:
    void example();
    void snippets_data();
    void snippets();

private:
    QTemporaryDir files_;
};

void TestQmlLint::example()
{
    const Lint lint = RunQmlLint(QStringLiteral(EXAMPLE_QML));
    QVERIFY2(lint.output.isEmpty(), qPrintable(lint.output));
    QCOMPARE(lint.status, 0);
}

void TestQmlLint::snippets_data()
{
    QTest::addColumn<QByteArray>("body");
    // Empty: no output at all; else a word the warning must hold.
    QTest::addColumn<QString>("caught");

    QTest::newRow("a base type's property") << QByteArray("Item { LiquidIndicator { x: 1 } }") << QString();
    QTest::newRow("every property") << QByteArray(R"(
        LiquidIndicator {
            signNumber: 5; indicatorWidth: 200; indicatorHeight: 60; indicatorAngle: 450; indicatorGap: 3
            text: "12:34"
            indicatorKind: LiquidIndicator.Segment9
            innerBevel: LiquidIndicator.BevelDown; outerBevel: LiquidIndicator.BevelUp
            innerBevelWidth: 2; outerBevelWidth: 3
            colorScheme: LiquidIndicator.Velmor
            bevelColor: "red"; backColor: "#101010"; numberForeColor: Qt.rgba(1, 1, 0, 1)
            numberForeColor1: "cyan"; numberBackColor: "black"
            indicatorStyle: LiquidIndicator.Thick
            mouseAction: LiquidIndicator.ColorAndWidthEffect
            transparentMode: LiquidIndicator.BackTransparent
            backMaterial: "back.png"; foreMaterial: Qt.resolvedUrl("fore.png")
            materialShadowMode: LiquidIndicator.ShadowLight
            materialMode: LiquidIndicator.Tile; foreMaterialMode: LiquidIndicator.Stretch
        })") << QString();
    QTest::newRow("signals and their arguments") << QByteArray(R"(
        LiquidIndicator {
            id: lcd
            onEntered: console.log(hovered)
            onExited: console.log(lcd.hovered)
            onTextChanged: console.log(text.length)
            onColorSchemeChanged: (value) => console.log(value === LiquidIndicator.Velmor)
            onIndicatorKindChanged: (kind) => { if (kind === LiquidIndicator.Matrix5x7) text = "Ab" }
            onHoveredChanged: (value) => console.log(value)
            onBackMaterialChanged: (value) => console.log(value.toString())
            onNumberForeColorChanged: (value) => console.log(value.r)
        })") << QString();
    QTest::newRow("in a layout, from script, as a delegate") << QByteArray(R"(
        Column {
            id: column
            spacing: 4
            function show(seconds) {
                lcd.text = (seconds / 60 | 0) + ":" + (seconds % 60)
                return lcd.hovered ? lcd.implicitWidth : lcd.width
            }
            LiquidIndicator {
                id: lcd
                anchors.horizontalCenter: parent.horizontalCenter
                indicatorKind: column.spacing > 2 ? LiquidIndicator.Segment9 : LiquidIndicator.Segment7
            }
            Repeater {
                model: 3
                delegate: LiquidIndicator {
                    required property int index
                    signNumber: index + 1
                    text: String(index)
                    colorScheme: index % 2 ? LiquidIndicator.Plasma : LiquidIndicator.InvPlasma
                }
            }
        })") << QString();
    QTest::newRow("caught: no such property")
        << QByteArray("LiquidIndicator { colour: \"red\" }") << QStringLiteral("colour");
    QTest::newRow("caught: read-only hovered")
        << QByteArray("LiquidIndicator { hovered: true }") << QStringLiteral("read-only");
    QTest::newRow("caught: no such value")
        << QByteArray("LiquidIndicator { indicatorKind: LiquidIndicator.Segment8 }")
        << QStringLiteral("Segment8");
}

void TestQmlLint::snippets()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, caught);
    QVERIFY(files_.isValid());
    QFile file(
        files_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W"), "_") +
                        QStringLiteral(".qml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kHeader + body + '\n');
    file.close();

    const Lint lint = RunQmlLint(file.fileName());
    if (caught.isEmpty()) {
        QVERIFY2(lint.output.isEmpty(), qPrintable(lint.output));
        QCOMPARE(lint.status, 0);
    } else {
        QVERIFY2(lint.output.contains(caught), qPrintable(lint.output));
        QVERIFY(lint.status != 0);
    }
}

QTEST_GUILESS_MAIN(TestQmlLint)
#include "tst_qmllint.moc"
