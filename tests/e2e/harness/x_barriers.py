"""A pointer barrier of a client of the harness's own, as a desktop's panel
or hot corner places one (XFixes 5, which python3-xlib does not cover: the
two requests are written out here)."""

from Xlib.ext import xfixes
from Xlib.protocol import rq

from x_connection import connect

# XFixes' request numbers, and the directions a barrier lets motion through.
CREATE_POINTER_BARRIER = 31
BLOCK_BOTH_WAYS = 0


class _CreatePointerBarrier(rq.Request):
    _request = rq.Struct(rq.Card8("opcode"), rq.Opcode(CREATE_POINTER_BARRIER), rq.RequestLength(),
                         rq.Card32("barrier"), rq.Window("window"), rq.Int16("x1"), rq.Int16("y1"), rq.Int16("x2"),
                         rq.Int16("y2"), rq.Card32("directions"), rq.Pad(2), rq.LengthOf("devices", 2),
                         rq.List("devices", rq.Card16Obj))


class ForeignBarrier:
    """A barrier from (x1, y1) to (x2, y2) on the root, stopping motion both
    ways, for as long as this client's connection lasts."""

    def __init__(self, display_name, x1, y1, x2, y2):
        self.connection = connect(display_name)
        opcode = self.connection.display.get_extension_major(xfixes.extname)
        # Barrier requests are refused to a client that has not announced 5.0.
        xfixes.QueryVersion(display=self.connection.display, opcode=opcode, major_version=5, minor_version=0)
        _CreatePointerBarrier(display=self.connection.display, opcode=opcode,
                              barrier=self.connection.display.allocate_resource_id(),
                              window=self.connection.screen().root, x1=x1, y1=y1, x2=x2, y2=y2,
                              directions=BLOCK_BOTH_WAYS, devices=[])
        self.connection.sync()

    def close(self):
        self.connection.close()
