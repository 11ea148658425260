"""What tethra.exe's windows look like to the probe: the texts it shows and
how its stop window and its message boxes are told apart."""

from wine_probe import child

# The name the suites' command lines give it (the launcher runs the program
# under test whatever the line names).
PROGRAM_NAME = "tethra.exe"
TITLE_TEXT = "Tethra - by the Tethra team"
USAGE_TEXT = ("Please start with 'X Y WIDTH HEIGHT' as parameter" "\r"
              "- 'X'/'Y' equals StartCoordinate" "\r"
              "- WIDTH/HEIGHT for width and height of Window to trap mouse into" "\r\r"
              "example: tethra.exe 0 0 1920 1080")
LABEL_TEXT = "close this Window to stop!"
LABEL_ID = 100
# The message box's text control, in Windows and in Wine alike.
MESSAGE_BOX_TEXT_ID = 0xFFFF
DIALOG_CLASS = "#32770"
MENU_CLASS = "#32768"


def is_message_box(window):
    return window["class"] == DIALOG_CLASS and any(c["id"] == MESSAGE_BOX_TEXT_ID for c in window["children"])


def is_stop_window(window):
    """The usage box has the same caption; only the stop window lacks its text control."""
    return window["class"] == DIALOG_CLASS and window["caption"] == TITLE_TEXT and not is_message_box(window)


def label(window):
    return child(window, "Static", LABEL_ID)


def message_text(box):
    return child(box, "Static", MESSAGE_BOX_TEXT_ID)["text"]


def buttons(box):
    return [c["text"] for c in box["children"] if c["class"].lower() == "button"]
