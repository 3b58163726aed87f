// Loads the QML stopwatch example, lets it run for a moment, takes a lap and
// saves its window as qml-stopwatch.png (take-qml-screenshot.sh runs it).
import QtQuick

Item {
    Loader {
        id: loader
        source: Qt.resolvedUrl("../../examples/qml-stopwatch/main.qml")
    }
    Timer {
        interval: 1000
        running: true
        onTriggered: loader.item.startOrStop()
    }
    Timer {
        interval: 2300
        running: true
        onTriggered: loader.item.lapOrReset()
    }
    Timer {
        interval: 3400
        running: true
        onTriggered: loader.item.contentItem.grabToImage(result => {
            result.saveToFile(Qt.resolvedUrl("qml-stopwatch.png").toString().replace("file://", ""))
            Qt.quit()
        })
    }
}
