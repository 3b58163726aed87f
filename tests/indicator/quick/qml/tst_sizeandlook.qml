// The item's size rules, hover, materials and its picture from QML.
import QtQuick
import QtTest
import DUvada.LiquidIndicator

Rectangle {
    id: stage
    width: 500
    height: 400
    color: "#ff00ff"

    Component {
        id: display
        LiquidIndicator {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "LiquidIndicatorSizeAndLook"
        when: windowShown

        function make(properties) {
            return createTemporaryObject(display, stage, properties || {})
        }
        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        // The implicit size is the widget's size hint: the turned indicator.
        function test_implicitSize_data() {
            return [
                { tag: "upright", angle: 0, width: 172, height: 36 },
                { tag: "quarter turn", angle: 900, width: 36, height: 172 },
                { tag: "half turn", angle: 1800, width: 172, height: 36 },
                { tag: "turned back", angle: -900, width: 36, height: 172 },
            ]
        }
        function test_implicitSize(data) {
            const lcd = make({ indicatorAngle: data.angle })
            compare(lcd.implicitWidth, data.width)
            compare(lcd.implicitHeight, data.height)
            compare(lcd.width, data.width)
            compare(lcd.indicatorWidth, 172)
        }

        function test_implicitSizeTurned() {
            const lcd = make({ indicatorAngle: 450 })
            compare(lcd.implicitWidth, lcd.implicitHeight)
            verify(lcd.implicitWidth > 140 && lcd.implicitWidth < 150, lcd.implicitWidth)
            lcd.indicatorWidth = 300
            verify(lcd.implicitWidth > 230, lcd.implicitWidth)
        }

        // At multiples of 90 degrees the indicator follows the item's size,
        // its sides exchanged at a quarter turn; at other angles it keeps its own.
        function test_followsItemSize_data() {
            return [
                { tag: "upright", angle: 0, indicatorWidth: 240, indicatorHeight: 60 },
                { tag: "half turn", angle: 1800, indicatorWidth: 240, indicatorHeight: 60 },
                { tag: "quarter turn", angle: 2700, indicatorWidth: 60, indicatorHeight: 240 },
                { tag: "45 degrees", angle: 450, indicatorWidth: 172, indicatorHeight: 36 },
            ]
        }
        function test_followsItemSize(data) {
            const lcd = make({ indicatorAngle: data.angle })
            const widthSpy = spyOn(lcd, "indicatorWidthChanged")
            lcd.width = 240
            lcd.height = 60
            compare(lcd.indicatorWidth, data.indicatorWidth)
            compare(lcd.indicatorHeight, data.indicatorHeight)
            compare(widthSpy.count, data.indicatorWidth === 172 ? 0 : 1)
        }

        // A turn to a quarter takes the item's size as it is.
        function test_turnTakesTheItemsSize() {
            const lcd = make({ width: 200, height: 50 })
            compare(lcd.indicatorWidth, 200)
            lcd.indicatorAngle = 900
            compare(lcd.indicatorWidth, 50)
            compare(lcd.indicatorHeight, 200)
        }

        function test_hover() {
            const lcd = make({ x: 20, y: 20, mouseAction: LiquidIndicator.ColorEffect, text: "88" })
            const entered = spyOn(lcd, "entered")
            const exited = spyOn(lcd, "exited")
            waitForRendering(lcd)
            const plain = grabImage(lcd)
            mouseMove(lcd, lcd.width - 10, lcd.height / 2)
            compare(entered.count, 1)
            verify(lcd.hovered)
            waitForRendering(lcd)
            verify(!grabImage(lcd).equals(plain), "the colour effect shows")
            mouseMove(stage, 480, 380)
            compare(exited.count, 1)
            verify(!lcd.hovered)
        }

        // A turned display is hovered inside its rectangle, not in the corners beside it.
        function test_hoverTurned() {
            const lcd = make({ x: 20, y: 20, indicatorAngle: 450 })
            const entered = spyOn(lcd, "entered")
            mouseMove(stage, 490, 390)
            mouseMove(lcd, 2, 2)
            compare(entered.count, 0)
            mouseMove(lcd, lcd.width / 2, lcd.height / 2)
            compare(entered.count, 1)
        }

        // Materials are read in the background: the picture changes once read.
        function showsAtLast(lcd, shown, message) {
            tryVerify(function() { waitForRendering(lcd, 50); return shown(grabImage(lcd)) }, 5000, message)
        }

        function test_materials() {
            const lcd = make({ text: "12" })
            waitForRendering(lcd)
            const plain = grabImage(lcd)
            lcd.backMaterial = Qt.resolvedUrl("../data/material.png")
            showsAtLast(lcd, image => !image.equals(plain), "the file's material")
            const fromFile = grabImage(lcd)
            lcd.backMaterial = ""
            showsAtLast(lcd, image => image.equals(plain), "no material")
            lcd.backMaterial = "qrc:/materials/material.png"
            showsAtLast(lcd, image => image.equals(fromFile), "the resource's picture is the file's")
            ignoreWarning(new RegExp("cannot read the material .*missing\\.png"))
            lcd.backMaterial = Qt.resolvedUrl("missing.png")
            compare(lcd.backMaterial, Qt.resolvedUrl("missing.png"))
            showsAtLast(lcd, image => image.equals(plain), "no material")
        }

        // What the display leaves out shows what lies behind it.
        function test_transparency_data() {
            return [
                { tag: "opaque, corner", mode: LiquidIndicator.Opaque, angle: 0, x: 0, y: 0, behind: false },
                { tag: "opaque, gap", mode: LiquidIndicator.Opaque, angle: 0, x: 6, y: 18, behind: false },
                { tag: "opaque, turned", mode: LiquidIndicator.Opaque, angle: 450, x: 0, y: 0, behind: true },
                { tag: "back transparent, gap", mode: LiquidIndicator.BackTransparent, angle: 0, x: 6, y: 18,
                  behind: true },
                { tag: "back transparent, bevel", mode: LiquidIndicator.BackTransparent, angle: 0, x: 0, y: 0,
                  behind: false },
            ]
        }
        function test_transparency(data) {
            const lcd = make({ transparentMode: data.mode, indicatorAngle: data.angle })
            waitForRendering(lcd)
            const pixel = grabImage(lcd).pixel(data.x, data.y)
            compare(Qt.colorEqual(pixel, stage.color), data.behind, String(pixel))
        }
    }
}
