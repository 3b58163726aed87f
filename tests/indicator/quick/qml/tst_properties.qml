// The item's properties from QML: the widget's defaults, writes and their
// change signals, rejected values, the colour schemes, the text's bytes.
import QtQuick
import QtTest
import DUvada.LiquidIndicator

TestCase {
    id: testCase
    name: "LiquidIndicatorProperties"

    Component {
        id: display
        LiquidIndicator {}
    }
    SignalSpy {
        id: spy
    }

    function make(properties) {
        return createTemporaryObject(display, testCase, properties || {})
    }

    function test_defaults() {
        const lcd = make()
        compare(lcd.signNumber, 10)
        compare(lcd.indicatorWidth, 172)
        compare(lcd.indicatorHeight, 36)
        compare(lcd.indicatorAngle, 0)
        compare(lcd.indicatorGap, 2)
        compare(lcd.text, "")
        compare(lcd.indicatorKind, LiquidIndicator.Segment7)
        compare(lcd.indicatorStyle, LiquidIndicator.Normal)
        compare(lcd.outerBevel, LiquidIndicator.BevelUp)
        compare(lcd.innerBevel, LiquidIndicator.BevelDown)
        compare(lcd.colorScheme, LiquidIndicator.Silver)
        compare(lcd.mouseAction, LiquidIndicator.NoAction)
        compare(lcd.transparentMode, LiquidIndicator.Opaque)
        compare(lcd.materialShadowMode, LiquidIndicator.ShadowDark)
        compare(lcd.materialMode, LiquidIndicator.Stretch)
        verify(Qt.colorEqual(lcd.backColor, "#dddddd"))
        verify(Qt.colorEqual(lcd.numberForeColor, "#363636"))
        verify(Qt.colorEqual(lcd.numberForeColor1, "#ff0000"))
        compare(lcd.backMaterial, "")
        compare(lcd.hovered, false)
    }

    function test_write_data() {
        return [
            { tag: "signNumber", property: "signNumber", value: 5 },
            { tag: "indicatorHeight", property: "indicatorHeight", value: 50 },
            { tag: "indicatorAngle", property: "indicatorAngle", value: -450 },
            { tag: "indicatorGap", property: "indicatorGap", value: -3 },
            { tag: "text", property: "text", value: "12:34" },
            { tag: "indicatorKind", property: "indicatorKind", value: LiquidIndicator.Matrix5x7 },
            { tag: "innerBevel", property: "innerBevel", value: LiquidIndicator.BevelNone },
            { tag: "outerBevelWidth", property: "outerBevelWidth", value: 7 },
            { tag: "indicatorStyle", property: "indicatorStyle", value: LiquidIndicator.Thick },
            { tag: "mouseAction", property: "mouseAction", value: LiquidIndicator.ColorAndWidthEffect },
            { tag: "transparentMode", property: "transparentMode", value: LiquidIndicator.AllTransparent },
            { tag: "materialShadowMode", property: "materialShadowMode", value: LiquidIndicator.ShadowNone },
            { tag: "foreMaterialMode", property: "foreMaterialMode", value: LiquidIndicator.Tile },
        ]
    }

    // A new value is stored and signalled once; the same value again is not.
    function test_write(data) {
        const lcd = make()
        spy.clear()
        spy.target = lcd
        spy.signalName = data.property + "Changed"
        lcd[data.property] = data.value
        compare(lcd[data.property], data.value)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], data.value)
        lcd[data.property] = data.value
        compare(spy.count, 1)
    }

    function test_colorWrite_data() {
        return [
            { tag: "bevelColor", property: "bevelColor" },
            { tag: "backColor", property: "backColor" },
            { tag: "numberForeColor", property: "numberForeColor" },
            { tag: "numberForeColor1", property: "numberForeColor1" },
            { tag: "numberBackColor", property: "numberBackColor" },
        ]
    }

    // Colours keep their RGB; alpha is dropped, as a display has no alpha.
    function test_colorWrite(data) {
        const lcd = make()
        spy.clear()
        spy.target = lcd
        spy.signalName = data.property + "Changed"
        lcd[data.property] = Qt.rgba(0.2, 0.4, 0.6, 0.5)
        verify(Qt.colorEqual(lcd[data.property], "#336699"), String(lcd[data.property]))
        compare(spy.count, 1)
        lcd[data.property] = "#336699"
        compare(spy.count, 1)
    }

    function test_rejected_data() {
        return [
            { tag: "no cells", property: "signNumber", value: 0 },
            { tag: "negative width", property: "indicatorWidth", value: -1 },
            { tag: "no height", property: "indicatorHeight", value: 0 },
            { tag: "no bevel width", property: "innerBevelWidth", value: 0 },
            { tag: "kind beyond the last", property: "indicatorKind", value: 3 },
            { tag: "negative scheme", property: "colorScheme", value: -1 },
            { tag: "mode beyond the last", property: "materialMode", value: 2 },
        ]
    }

    function test_rejected(data) {
        const lcd = make()
        const before = lcd[data.property]
        spy.clear()
        spy.target = lcd
        spy.signalName = data.property + "Changed"
        lcd[data.property] = data.value
        compare(lcd[data.property], before)
        compare(spy.count, 0)
    }

    // A scheme writes its five colours, also over colours set since.
    function test_colorScheme() {
        const lcd = make()
        const backSpy = createTemporaryObject(spyComponent, testCase, { target: lcd, signalName: "backColorChanged" })
        lcd.colorScheme = LiquidIndicator.Plasma
        verify(Qt.colorEqual(lcd.backColor, "#800000"))
        verify(Qt.colorEqual(lcd.numberForeColor, "#ffbf48"))
        compare(backSpy.count, 1)
        lcd.backColor = "white"
        lcd.colorScheme = LiquidIndicator.Plasma
        verify(Qt.colorEqual(lcd.backColor, "#800000"))
        compare(backSpy.count, 3)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // The text is 8-bit: Latin-1 characters stay, others become "?".
    function test_textBytes() {
        const lcd = make()
        lcd.text = "12°C"
        compare(lcd.text, "12°C")
        lcd.text = "5€"
        compare(lcd.text, "5?")
    }
}
