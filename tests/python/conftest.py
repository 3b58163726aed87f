"""Shared set-up of the Python module's tests, run by CTest (label python)
with PYTHONPATH on the build's module and QT_QPA_PLATFORM=offscreen:

    cd build && ctest -L python
    PYTHONPATH=build/indicator/python QT_QPA_PLATFORM=offscreen python3 -m pytest tests/python
"""

import os
from pathlib import Path

import pytest

from duvada import LiquidIndicator

SOURCE_DIR = Path(__file__).resolve().parents[2]


@pytest.fixture
def lcd(qtbot):
    """A display owned by qtbot, which closes and deletes it after the test."""
    widget = LiquidIndicator()
    qtbot.addWidget(widget)
    return widget


@pytest.fixture
def work_dir(tmp_path):
    """Where a test writes the pictures it keeps: DUVADA_TEST_OUTPUT (the
    build's folder of this test) when set, else pytest's scratch folder."""
    folder = Path(os.environ.get("DUVADA_TEST_OUTPUT", tmp_path))
    folder.mkdir(parents=True, exist_ok=True)
    return folder
