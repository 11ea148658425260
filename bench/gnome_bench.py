"""The GNOME row of the benchmark: tethra confining through its Shell
extension in a private headless GNOME Shell 43 session (the test harness's,
tests/e2e/harness/gnome_session.py; it needs root).

    python3 bench/gnome_bench.py --program build/bench/native/tethra [--pushes N] [--results DIR]

- Crossings: N pushes across each edge and corner of the rectangle, by the
  test probe's relative and absolute motion, from the rectangle's middle;
  a push counts as a crossing when the shell's cursor tracker reported any
  position outside the rectangle.
- CPU at rest: the CPU time of gnome-shell and of tethra over spells of
  10 s with no tethra and with tethra confining a pointer at rest (three of
  each, alternating), and over one with an axis that has no rest going to
  and fro; the ratio at rest to none is the cost of a confinement while
  nothing moves.

Prints the table and writes it to DIR/gnome.txt."""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
HARNESS = os.path.join(os.path.dirname(HERE), "tests", "e2e", "harness")
sys.path.insert(0, HARNESS)

import gnome_bus  # noqa: E402
import gnome_probe  # noqa: E402
import gnome_session  # noqa: E402
import processes  # noqa: E402
from waiting import wait_for  # noqa: E402

RECTANGLE = (200, 150, 400, 300)
PUSH = 3000
SPELL = 10.0
SETTLE = 3.0
ROUNDS = 3
# A push's stop is seen by the probe within milliseconds; the bound is for a loaded machine.
STOP_TIMEOUT = 5
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat", encoding="ascii").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def shell_pid():
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/comm", encoding="ascii") as comm:
                    if comm.read().strip() == "gnome-shell":
                        return int(entry)
            except OSError:
                continue
    raise RuntimeError("no gnome-shell process in this session")


def stops():
    x, y, width, height = RECTANGLE
    right, bottom = x + width, y + height
    middle = (x + width // 2, y + height // 2)
    return middle, [((PUSH, 0), (right, middle[1])), ((-PUSH, 0), (x, middle[1])),
                    ((0, PUSH), (middle[0], bottom)), ((0, -PUSH), (middle[0], y)),
                    ((PUSH, PUSH), (right, bottom)), ((-PUSH, -PUSH), (x, y)),
                    ((PUSH, -PUSH), (right, y)), ((-PUSH, PUSH), (x, bottom))]


class Tethra:
    def __init__(self, program, arguments):
        self.process = subprocess.Popen([program, *arguments], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        processes.stop(self.process)
        return False


def confined(probe, program, arguments, outside, put_back):
    """tethra started with the pointer at outside, once its confinement has
    put the pointer back to put_back."""
    # Warped again until the last tethra's barriers are gone.
    def warped():
        probe.warp(*outside)
        return probe.pointer()
    wait_for(warped, lambda p: p == outside, STOP_TIMEOUT, f"the pointer at {outside}")
    tethra = Tethra(program, arguments)
    try:
        probe.wait_for_pointer(put_back, "the pointer put back by tethra's confinement", STOP_TIMEOUT)
    except BaseException:
        tethra.__exit__()
        raise
    return tethra


def crossings(probe, absolute, pushes):
    """(pushes that crossed, pushes made)."""
    x, y, width, height = RECTANGLE
    middle, cases = stops()
    crossed = made = 0
    for push, stop in cases:
        if absolute and push[0] and push[1]:
            continue  # an absolute motion's line meets a corner only by chance
        for _ in range(pushes):
            probe.clear_record()
            if absolute:
                probe.move_absolute(middle[0] + push[0], middle[1] + push[1])
            else:
                probe.move_relative(*push)
            probe.wait_for_pointer(stop, f"the push {push} on {stop}", STOP_TIMEOUT)
            outside, _, _ = probe.seen_outside(x, y, x + width, y + height)
            crossed += 1 if outside else 0
            made += 1
            probe.move_relative(middle[0] - stop[0], middle[1] - stop[1])
            probe.wait_for_pointer(middle, "back in the middle", STOP_TIMEOUT)
    return crossed, made


def mean(spells):
    return tuple(sum(values) / len(values) for values in zip(*spells))


def cpu_spell(shell, tethra=None):
    """CPU of gnome-shell and of tethra over the spell, in % of one core."""
    start = time.monotonic()
    shell_before = cpu_seconds(shell)
    tethra_before = cpu_seconds(tethra.process.pid) if tethra else 0.0
    time.sleep(SPELL)
    elapsed = time.monotonic() - start
    shell_cpu = 100 * (cpu_seconds(shell) - shell_before) / elapsed
    tethra_cpu = 100 * (cpu_seconds(tethra.process.pid) - tethra_before) / elapsed if tethra else 0.0
    return shell_cpu, tethra_cpu


def inside(options):
    bus = gnome_bus.Bus()
    probe = gnome_probe.Probe(bus)
    probe.wait_until_ready()
    bus.wait_for_owner("org.tethra.Tethra", STOP_TIMEOUT)
    shell = shell_pid()
    middle, _ = stops()
    x, y, width, height = RECTANGLE
    # Right of the rectangle, put back one pixel inside its right edge.
    outside, put_back = (x + width + 100, middle[1]), (x + width - 1, middle[1])
    lines = []
    arguments = [str(n) for n in RECTANGLE]
    with confined(probe, options.program, arguments, outside, put_back):
        probe.move_relative(middle[0] - put_back[0], 0)
        probe.wait_for_pointer(middle, "the pointer in the middle", STOP_TIMEOUT)
        for absolute, name in ((False, "relative"), (True, "absolute")):
            crossed, made = crossings(probe, absolute, options.pushes)
            lines.append(f"crossings, {name} motion: {crossed} of {made} pushes")
    # The shell settles after the pushes before it is measured at rest; the
    # spells without and with a confinement alternate, so that the machine's
    # other load falls on both alike.
    time.sleep(SETTLE)
    none, rest = [], []
    for _ in range(ROUNDS):
        none.append(cpu_spell(shell))
        with confined(probe, options.program, arguments, outside, put_back) as tethra:
            # The stop window is mapped and framed meanwhile.
            time.sleep(SETTLE)
            rest.append(cpu_spell(shell, tethra))
    spells = [("no tethra", mean(none)), ("confined, at rest", mean(rest))]
    # WIDTH 0: from the right, the rule puts the pointer on column 299, then 301, and so on.
    with confined(probe, options.program, ["300", "150", "0", "300"], outside, (299, middle[1])) as tethra:
        spells.append(("an axis to and fro", cpu_spell(shell, tethra)))
    lines.append(f"CPU, % of one core (at rest: the mean of {ROUNDS} alternating spells of {SPELL:g} s; "
                 f"to and fro: one):")
    lines.append("                         gnome-shell   tethra   together")
    for name, (shell_cpu, tethra_cpu) in spells:
        lines.append(f"  {name:<22} {shell_cpu:12.2f} {tethra_cpu:8.2f} {shell_cpu + tethra_cpu:10.2f}")
    rest = spells[1][1][0] + spells[1][1][1]
    none = spells[0][1][0]
    if none > 0:
        lines.append(f"at rest against none: {rest / none:.2f}x")
    text = "\n".join(lines) + "\n"
    sys.stdout.write(text)
    if options.results:
        os.makedirs(options.results, exist_ok=True)
        with open(os.path.join(options.results, "gnome.txt"), "w", encoding="utf-8") as out:
            out.write(text)
    bus.close()
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the native tethra")
    parser.add_argument("--pushes", type=int, default=100, help="pushes across each edge and corner")
    parser.add_argument("--results", help="a folder for gnome.txt")
    options = parser.parse_args()
    options.program = os.path.abspath(options.program)
    if options.results:
        options.results = os.path.abspath(options.results)
    if gnome_session.inside():
        return inside(options)
    reason = gnome_session.unavailable()
    if reason:
        print(f"gnome row: skipped: {reason}")
        return 0
    return gnome_session.run([sys.executable, os.path.abspath(__file__), *sys.argv[1:]],
                             extensions=[gnome_session.TETHRA_EXTENSION])


if __name__ == "__main__":
    sys.exit(main())
