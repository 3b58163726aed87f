"""The examples in examples/python-stopwatch: started as a user starts them
(they keep running until closed), and the widget stopwatch driven in
process, with its screenshot taken offscreen (python-stopwatch.png in
DUVADA_TEST_OUTPUT)."""

import importlib.util
import os
import subprocess
import sys

import pytest
from PyQt6.QtCore import Qt

from conftest import SOURCE_DIR

EXAMPLES = SOURCE_DIR / "examples" / "python-stopwatch"


@pytest.mark.parametrize("script", ["stopwatch.py", "stopwatch_qml.py"])
def test_example_starts_and_keeps_running(script):
    if script.endswith("_qml.py") and "QML_IMPORT_PATH" not in os.environ:
        pytest.skip("the QML module or PyQt6's Qt Quick is missing (see the configure line)")
    program = subprocess.Popen([sys.executable, str(EXAMPLES / script)],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=os.environ)
    try:
        output, _ = program.communicate(timeout=3)
        pytest.fail(f"{script} ended with status {program.returncode}: {output.decode(errors='replace')}")
    except subprocess.TimeoutExpired:
        program.kill()
        program.communicate()


def load_stopwatch():
    found = importlib.util.spec_from_file_location("stopwatch", EXAMPLES / "stopwatch.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def test_stopwatch_counts_laps_and_resets(qtbot, work_dir):
    module = load_stopwatch()
    assert module.shown(0) == "00:00.0" and module.shown(61_234) == "01:01.2"
    stopwatch = module.Stopwatch()
    qtbot.addWidget(stopwatch)
    stopwatch.show()
    qtbot.waitExposed(stopwatch)
    assert stopwatch.time.text() == "00:00.0"

    qtbot.mouseClick(stopwatch.start_stop, Qt.MouseButton.LeftButton)
    qtbot.waitUntil(lambda: stopwatch.time.text() >= "00:00.3", timeout=3000)
    qtbot.mouseClick(stopwatch.lap_reset, Qt.MouseButton.LeftButton)  # Lap
    assert stopwatch.lap.text() != "00:00.0"
    qtbot.mouseClick(stopwatch.start_stop, Qt.MouseButton.LeftButton)  # Stop
    stopped = stopwatch.time.text()
    qtbot.wait(200)
    assert stopwatch.time.text() == stopped
    assert stopwatch.grab().save(str(work_dir / "python-stopwatch.png"))

    qtbot.mouseClick(stopwatch.lap_reset, Qt.MouseButton.LeftButton)  # Reset
    assert (stopwatch.time.text(), stopwatch.lap.text()) == ("00:00.0", "00:00.0")
