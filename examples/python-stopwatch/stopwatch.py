#!/usr/bin/python3
"""A stopwatch in Python on the display's PyQt6 module duvada: the running
time on a large display, the last lap on a smaller one below, and Start/Stop
and Lap/Reset buttons, all in layouts.

    python3 examples/python-stopwatch/stopwatch.py

needs the module (Debian: python3-duvadaliquidindicator); from a build,
    PYTHONPATH=build/indicator/python python3 examples/python-stopwatch/stopwatch.py
"""

import sys

from PyQt6.QtCore import QElapsedTimer, Qt, QTimer
from PyQt6.QtWidgets import QApplication, QHBoxLayout, QPushButton, QVBoxLayout, QWidget

from duvada import LiquidIndicator


def shown(ms):
    """mm:ss.t of a time in milliseconds."""
    tenths = ms // 100
    return f"{tenths // 600 % 100:02}:{tenths // 10 % 60:02}.{tenths % 10}"


def make_display(width, height, scheme):
    display = LiquidIndicator(7)
    display.setIndicatorWidth(width)
    display.setIndicatorHeight(height)
    display.setIndicatorKind(LiquidIndicator.IndicatorKind.Segment9)
    display.setColorScheme(scheme)
    display.display(shown(0))
    return display


class Stopwatch(QWidget):
    def __init__(self):
        super().__init__()
        self.setWindowTitle("Stopwatch")
        self.time = make_display(280, 64, LiquidIndicator.ColorScheme.Black)
        self.lap = make_display(140, 32, LiquidIndicator.ColorScheme.Silver)
        self.time.setAccessibleName("Time")
        self.lap.setAccessibleName("Last lap")
        self.start_stop = QPushButton("Start")
        self.lap_reset = QPushButton("Reset")

        buttons = QHBoxLayout()
        buttons.addWidget(self.start_stop)
        buttons.addWidget(self.lap_reset)
        layout = QVBoxLayout(self)
        layout.addWidget(self.time)
        layout.addWidget(self.lap, 0, Qt.AlignmentFlag.AlignRight)
        layout.addLayout(buttons)

        self.running = False
        self.before = 0  # milliseconds counted before the last start
        self.clock = QElapsedTimer()
        self.tick = QTimer(self, interval=50)
        self.tick.timeout.connect(lambda: self.time.display(shown(self.elapsed())))
        self.start_stop.clicked.connect(self.start_or_stop)
        self.lap_reset.clicked.connect(self.lap_or_reset)

    def elapsed(self):
        return self.before + (self.clock.elapsed() if self.running else 0)

    def start_or_stop(self):
        if self.running:
            self.before = self.elapsed()
            self.tick.stop()
        else:
            self.clock.start()
            self.tick.start()
        self.running = not self.running
        self.start_stop.setText("Stop" if self.running else "Start")
        self.lap_reset.setText("Lap" if self.running else "Reset")
        self.time.display(shown(self.elapsed()))

    def lap_or_reset(self):
        if self.running:
            self.lap.display(shown(self.elapsed()))
            return
        self.before = 0
        self.time.display(shown(0))
        self.lap.display(shown(0))


def main():
    app = QApplication(sys.argv)
    stopwatch = Stopwatch()
    stopwatch.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
