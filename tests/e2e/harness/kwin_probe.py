"""The test probe inside KWin (tests/e2e/tools/kwin-probe/, a KWin plugin,
bus name org.tethra.Probe): GNOME's probe's interface (gnome_probe.py),
its motion coming from input devices of its own, and two calls more: a new
device, and the newest cut off the pointer's processing."""

import gnome_probe


class Probe(gnome_probe.Probe):
    def add_pointer(self):
        """A new input device, which the later motions come from."""
        return self._call("AddPointer")[0]

    def cut_newest_device(self, cut):
        """Cuts the newest device's motion off the pointer (as a KWin that
        passes motion otherwise would), or joins it again."""
        self._call("CutNewestDevice", "b", [cut])
