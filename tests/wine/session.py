"""What a whole test run shares: one X display, one Wine prefix, the probe,
and the paths of the programs under test. Made once by run_tests.py (or
screenshots.py) and handed to every test through current()."""

import os
import shutil
import tempfile

from display import Input, start_xvfb, stop_xvfb
from probe import Probe
from wine_prefix import WinePrefix

_current = None


class Session:
    def __init__(self, tethra, probe):
        self.tethra = os.path.abspath(tethra)
        self.probe_program = os.path.abspath(probe)
        self.directory = None
        self.xvfb = None
        self.display = None
        self.input = None
        self.prefix = None
        self.probe = None
        # The slowest pointer correction seen so far: a pointer that must be
        # left alone is watched for many times that long (see pointer.py).
        self.slowest_correction = 0.0

    def __enter__(self):
        for program in (self.tethra, self.probe_program):
            if not os.path.isfile(program):
                raise RuntimeError(f"{program} does not exist; build the MinGW configuration first")
        self.directory = tempfile.mkdtemp(prefix="tethra-wine-")
        try:
            self.xvfb, self.display = start_xvfb()
            self.input = Input(self.display)
            self.prefix = WinePrefix(os.path.join(self.directory, "prefix"), self.display)
            self.prefix.create()
            self.probe = Probe(self.prefix, self.probe_program)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        global _current
        _current = self
        return self

    def __exit__(self, *exception):
        global _current
        _current = None
        if self.prefix is not None:
            self.prefix.close()
        if self.xvfb is not None:
            stop_xvfb(self.xvfb)
        if self.directory is not None:
            shutil.rmtree(self.directory, ignore_errors=True)
        return False

    def copy_of_tethra(self, name):
        """tethra.exe under another name, for settings that Wine keys on the
        program's file name."""
        path = os.path.join(self.directory, name)
        shutil.copyfile(self.tethra, path)
        return path


def current():
    if _current is None:
        raise RuntimeError("no Wine session: run the tests through tests/wine/run_tests.py")
    return _current
