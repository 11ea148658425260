"""What the native tethra shows: its own usage text, the texts it shares with
tethra.exe (tethra_windows.py), and how its stop window is told apart."""

from tethra_windows import LABEL_TEXT, TITLE_TEXT

# The X11 program's own usage text (tethra.exe keeps its message box's).
USAGE_TEXT = ("usage: tethra X Y WIDTH HEIGHT   keep the pointer in a rectangle\n"
              "       tethra --list-monitors    list the monitors, each with its command\n"
              "       tethra --monitor NAME     keep the pointer on the monitor NAME\n"
              "       tethra --help             how to stop it, and more\n"
              "       tethra --version          print the version\n"
              "\n"
              "Both edges belong to the rectangle: tethra 0 0 1919 1079 keeps the pointer on\n"
              "one 1920 x 1080 monitor. tethra --list-monitors prints the command for each of\n"
              "your monitors.\n")


def too_few(count):
    """The line before the usage text for one to three parameters."""
    return f"tethra: a rectangle takes four parameters, X Y WIDTH HEIGHT, and this command line has {count}"


def unknown_option(echoed):
    """The line before the usage text for an option no form has, as echoed
    in its quotation marks."""
    return f"tethra: unknown option {echoed}"


# The line of a tethra that finds Ctrl+Alt+Shift+Backspace held by another client.
KEY_COMBINATION_HELD = ("tethra: another program holds Ctrl+Alt+Shift+Backspace (an earlier tethra, perhaps, which it "
                        "then ends); close the stop window to end this one")
WM_CLASS = ("tethra", "Tethra")
# The label's face and the stop window's background, which the reference
# drawing of the label repeats.
LABEL_FONT = "DejaVu Sans:pixelsize=13:antialias=true"
FACE_LEVEL = 0xF0F0

__all__ = ["LABEL_TEXT", "TITLE_TEXT", "USAGE_TEXT", "too_few", "unknown_option", "KEY_COMBINATION_HELD", "WM_CLASS", "LABEL_FONT", "FACE_LEVEL", "is_stop_window"]


def is_stop_window(window):
    return window["wm_class"] == WM_CLASS and window["name"] == TITLE_TEXT
