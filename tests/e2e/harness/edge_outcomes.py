"""The shared table of edge outcomes (tests/trap/edge_outcomes.txt): for a
rectangle X Y WIDTH HEIGHT in the trap's coordinates, where a pointer
pushed outwards stops on each edge (None on an axis without rest) and where
the rule puts back one found past it."""

import os

PATH = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "trap",
                    "edge_outcomes.txt")
EDGES = ("left", "right", "top", "bottom")


def read(path=PATH):
    """The rows, each a dict: name, rect (x, y, width, height), stops and
    back (each a dict by edge)."""
    rows = []
    with open(path) as table:
        for line in table:
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            name, *cells = text.split()
            if len(cells) != 12:
                raise ValueError(f"{path}: {name} has {len(cells)} values, not 12")
            values = [None if cell == "-" else int(cell) for cell in cells]
            rows.append({"name": name, "rect": tuple(values[0:4]), "stops": dict(zip(EDGES, values[4:8])),
                         "back": dict(zip(EDGES, values[8:12]))})
    if not rows:
        raise ValueError(f"{path} has no rows")
    return rows


def row(name):
    return next(r for r in read() if r["name"] == name)
