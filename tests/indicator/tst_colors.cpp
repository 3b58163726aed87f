// Colour values: plain colours lose their top byte, system colours take their
// value from the application's palette, at the time they are resolved.
#include "colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

using DUvada::TColor;

// Checks ColorToRGB and ToQColor against a palette the test sets itself, so the expected values
// don't depend on the desktop's theme. Qt Test runs initTestCase once before the other slots, and
// both the data rows and the last test count on the palette it leaves.
class TestColors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void colorToRGB_data();
    void colorToRGB();
    void followsPaletteChanges();
};

void TestColors::initTestCase()
{
    // Each colour has three different channel values, so red and blue swapped would show:
    // QColor(0x10, 0x20, 0x30) must come out as 0x302010, red in the low byte.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::WindowText, QColor(0x01, 0x02, 0x03));
    palette.setColor(QPalette::Base, QColor(0xFE, 0xFD, 0xFC));
    palette.setColor(QPalette::Highlight, QColor(0x40, 0x50, 0x60));
    palette.setColor(QPalette::HighlightedText, QColor(0x70, 0x80, 0x90));
    palette.setColor(QPalette::ButtonText, QColor(0x0A, 0x0B, 0x0C));
    QGuiApplication::setPalette(palette);
}

void TestColors::colorToRGB_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("rgb");
    QTest::newRow("plain") << TColor{0x123456} << TColor{0x123456};
    QTest::newRow("top byte cleared") << TColor{0x7F123456} << TColor{0x123456};
    QTest::newRow("clBtnFace is the button colour") << DUvada::clBtnFace << TColor{0x302010};
    QTest::newRow("clWindowText") << DUvada::clWindowText << TColor{0x030201};
    QTest::newRow("clWindow is the base colour") << DUvada::clWindow << TColor{0xFCFDFE};
    QTest::newRow("clHighlight") << DUvada::clHighlight << TColor{0x605040};
    QTest::newRow("clHighlightText") << DUvada::clHighlightText << TColor{0x908070};
    QTest::newRow("clBtnText") << DUvada::clBtnText << TColor{0x0C0B0A};
    // Clearing the top byte alone would give 0x0000C8, so black here shows that the value was
    // treated as a system colour.
    QTest::newRow("unknown system colour is black") << TColor{0xFF0000C8} << TColor{0};
}

void TestColors::colorToRGB()
{
    QFETCH(TColor, color);
    QFETCH(TColor, rgb);
    QCOMPARE(DUvada::ColorToRGB(color), rgb);
    const std::uint32_t bits = rgb.value();
    // 0x302010 unpacks to red 0x10, green 0x20, blue 0x30.
    QCOMPARE(DUvada::ToQColor(color), QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF)));
}

void TestColors::followsPaletteChanges()
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(0xAA, 0xBB, 0xCC));
    QGuiApplication::setPalette(palette);
    QCOMPARE(DUvada::ColorToRGB(DUvada::clBtnFace), TColor{0xCCBBAA});
    // Going back to the first palette must give the first value again, so a result remembered from
    // either palette would fail.
    QGuiApplication::setPalette(saved);
    QCOMPARE(DUvada::ColorToRGB(DUvada::clBtnFace), TColor{0x302010});
}

QTEST_MAIN(TestColors)
#include "tst_colors.moc"
