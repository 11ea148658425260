"""What the native tethra shows: the texts of tethra.exe (tethra_windows.py)
as an X11 program gives them, and how its stop window is told apart."""

from tethra_windows import LABEL_TEXT, TITLE_TEXT, USAGE_TEXT as WINDOWS_USAGE_TEXT

# Line feeds for carriage returns, the example naming tethra, one line feed
# at the end.
USAGE_TEXT = WINDOWS_USAGE_TEXT.replace("\r", "\n").replace("tethra.exe", "tethra") + "\n"
WM_CLASS = ("tethra", "Tethra")
# The label's face and the stop window's background, which the reference
# drawing of the label repeats.
LABEL_FONT = "DejaVu Sans:pixelsize=13:antialias=true"
FACE_LEVEL = 0xF0F0

__all__ = ["LABEL_TEXT", "TITLE_TEXT", "USAGE_TEXT", "WM_CLASS", "LABEL_FONT", "FACE_LEVEL", "is_stop_window"]


def is_stop_window(window):
    return window["wm_class"] == WM_CLASS and window["name"] == TITLE_TEXT
