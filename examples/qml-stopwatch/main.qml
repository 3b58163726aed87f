// A stopwatch in QML on the display's module DUvada.LiquidIndicator: the
// running time on a large display, the last lap on a smaller one, and
// Start/Stop and Lap/Reset buttons. It needs no build; run it with Qt's qml
// tool (Debian: qml-qt6, with qml6-module-qtquick-window for its Window)
// against the installed module:
//
//   cmake --install build --prefix <prefix> --component Runtime
//   cmake --install build --prefix <prefix> --component Qml
//   QML_IMPORT_PATH=<prefix>/lib/<multiarch>/qt6/qml /usr/lib/qt6/bin/qml examples/qml-stopwatch/main.qml
//
// (With the prefix /usr the module is in Qt's own import path already.)
import QtQuick
import DUvada.LiquidIndicator

Window {
    id: stopwatch

    property bool running: false
    property real before: 0 // milliseconds counted before the last start
    property real startedAt: 0
    property real elapsed: 0

    // mm:ss.t of a time in milliseconds.
    function shown(ms) {
        const tenths = Math.floor(ms / 100)
        const two = n => (n < 10 ? "0" : "") + n
        return two(Math.floor(tenths / 600) % 100) + ":" + two(Math.floor(tenths / 10) % 60) + "." + tenths % 10
    }
    function startOrStop() {
        if (running) {
            before = elapsed
        } else {
            startedAt = Date.now()
        }
        running = !running
    }
    function lapOrReset() {
        if (running) {
            lap.text = shown(elapsed)
            return
        }
        before = elapsed = 0
        lap.text = shown(0)
    }

    title: "Stopwatch"
    visible: true
    width: layout.implicitWidth + 24
    height: layout.implicitHeight + 24
    color: "#30343a"

    // 20 times a second; the display repaints only the segments that change.
    Timer {
        interval: 50
        repeat: true
        running: stopwatch.running
        onTriggered: stopwatch.elapsed = stopwatch.before + Date.now() - stopwatch.startedAt
    }

    component Button: Rectangle {
        id: button
        property alias label: caption.text
        signal clicked
        implicitWidth: 96
        implicitHeight: 32
        radius: 4
        color: area.pressed ? "#5a6270" : "#474d57"
        Text {
            id: caption
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: 15
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    Column {
        id: layout
        anchors.centerIn: parent
        spacing: 10

        LiquidIndicator {
            id: time
            signNumber: 7
            indicatorWidth: 280
            indicatorHeight: 64
            indicatorKind: LiquidIndicator.Segment9
            colorScheme: LiquidIndicator.Black
            text: stopwatch.shown(stopwatch.elapsed)
        }
        LiquidIndicator {
            id: lap
            anchors.right: parent.right
            signNumber: 7
            indicatorWidth: 140
            indicatorHeight: 32
            indicatorKind: LiquidIndicator.Segment9
            colorScheme: LiquidIndicator.Plasma
            mouseAction: LiquidIndicator.ColorEffect // the pointer over it lights the lap's digits
            text: stopwatch.shown(0)
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            Button {
                label: stopwatch.running ? "Stop" : "Start"
                onClicked: stopwatch.startOrStop()
            }
            Button {
                label: stopwatch.running ? "Lap" : "Reset"
                onClicked: stopwatch.lapOrReset()
            }
        }
    }
}
