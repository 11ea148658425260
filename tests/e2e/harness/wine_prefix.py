"""One Wine prefix for a whole test run: made once (about ten seconds), set
to a virtual desktop, served by a persistent wineserver so that each program
starts in tens of milliseconds, and ended with everything it runs."""

import os
import subprocess
import tempfile

import processes

# Debian's fonts-wine; among them Marlett, which draws the caption buttons.
WINE_FONTS = "/usr/share/wine/fonts"
PREFIX_TIMEOUT = 120
COMMAND_TIMEOUT = 30
START_ATTEMPTS = 3


def failed_silently(status, output, errors):
    """Now and then wine64 itself fails (status 1, not a word printed) before
    the program runs. The project's tools always print before they fail."""
    return status == 1 and not output and not errors


def retry_silent_failure(what, attempt):
    """Calls attempt(), which starts one of the project's tools through wine64
    and returns None when that start failed silently (failed_silently), until
    it returns something else; at most START_ATTEMPTS times, each retry
    printed. The tool never ran then, so starting again hides nothing; the
    program under test is only ever started by a tool, never retried itself."""
    for number in range(1, START_ATTEMPTS + 1):
        result = attempt()
        if result is not None:
            return result
        if number < START_ATTEMPTS:
            print(f"wine64 ended with 1 before {what} ran, printing nothing: starting it again "
                  f"({number + 1} of {START_ATTEMPTS})", flush=True)
    raise AssertionError(f"wine64 ended with 1 before {what} ran, printing nothing, {START_ATTEMPTS} times in a row")


def wine_tool(name):
    """Debian keeps wine64 and wineserver in /usr/lib/wine; the `wine`
    wrapper only adds a warning about the missing 32-bit Wine."""
    return processes.installed([os.path.join("/usr/lib/wine", name), name] + (["wine"] if name == "wine64" else []),
                               "wine")


class WinePrefix:
    def __init__(self, path, display, screen_size):
        self.path = path
        self.screen_size = screen_size
        self.wine = wine_tool("wine64")
        self.wineserver = wine_tool("wineserver")
        self.env = dict(os.environ, DISPLAY=display, WINEPREFIX=path, WINEDEBUG="-all",
                        # No offer to install Mono and Gecko, and no menu
                        # entries or file associations written into $HOME.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.env.pop("WINESERVER", None)

    def create(self):
        self._server("-w")  # a stale server of an earlier run in this path
        subprocess.run([self.wine, "wineboot", "-i"], env=self.env, check=True, timeout=PREFIX_TIMEOUT,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A virtual desktop at +0+0 the size of the X screen: windows get
        # their title bars without a window manager, Wine sees every pointer
        # motion, and X root coordinates are Windows screen coordinates.
        self.set_value(r"HKCU\Software\Wine\Explorer", "Desktop", "Default")
        self.set_value(r"HKCU\Software\Wine\Explorer\Desktops", "Default", "{}x{}".format(*self.screen_size))
        self._link_wine_fonts()
        # wineboot's desktop was made before those values existed: end it, so
        # that the first program of the tests makes the virtual one.
        self._server("-k")
        self._server("-w")
        self._server("-p")

    def _link_wine_fonts(self):
        """Debian's Wine 8 looks for its own fonts beside its data folder, not
        in it, and so finds none: the caption buttons then show the letters
        "0", "1" and "r" in place of their glyphs. Linked into the prefix's
        Fonts folder, they are found there."""
        if not os.path.isdir(WINE_FONTS):
            return
        fonts = os.path.join(self.path, "drive_c", "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        for name in os.listdir(WINE_FONTS):
            link = os.path.join(fonts, name)
            if not os.path.lexists(link):
                os.symlink(os.path.join(WINE_FONTS, name), link)

    def close(self):
        self._server("-k")
        self._server("-w")

    def _server(self, option):
        subprocess.run([self.wineserver, option], env=self.env, timeout=PREFIX_TIMEOUT,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, program, *arguments):
        """Runs one of the project's console tools to its end and returns its
        exit status, its output and its error output. Both go through files,
        not pipes: a program may start Wine's desktop process, which inherits
        the handles and would hold a pipe open for as long as the prefix lives."""
        def attempt():
            with tempfile.TemporaryFile(mode="w+") as output, tempfile.TemporaryFile(mode="w+") as errors:
                done = subprocess.run([self.wine, program, *arguments], env=self.env, stdout=output, stderr=errors,
                                      stdin=subprocess.DEVNULL, timeout=COMMAND_TIMEOUT)
                output.seek(0)
                errors.seek(0)
                result = done.returncode, output.read(), errors.read()
            return None if failed_silently(*result) else result
        return retry_silent_failure(os.path.basename(program), attempt)

    def set_value(self, key, name, data):
        self._reg("add", key, "/v", name, "/d", data, "/f")

    def delete_value(self, key, name):
        self._reg("delete", key, "/v", name, "/f")

    def _reg(self, *arguments):
        subprocess.run([self.wine, "reg", *arguments], env=self.env, check=True, timeout=COMMAND_TIMEOUT,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
