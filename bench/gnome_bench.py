#!/usr/bin/env python3
"""The benchmark's GNOME rows: tethra confining through its GNOME Shell
extension in a private headless GNOME Shell session (Wayland): this
machine's (Debian 12: 43), or with --root-filesystem SUITE that of a Debian
root filesystem (trixie: 48); a virtual monitor of 1280 x 1024 (the
primary) and one of 1024 x 768 on its right, the same rectangle as the X11
rows on the first.

- Crossings: pushes across each edge and each corner, by relative motion
  of a virtual pointer (a mouse) and by absolute motion (a tablet), each
  from the middle to 1..300 pixels past the edge in a fixed pseudo-random
  sequence; a push crosses when the shell's cursor tracker reported the
  pointer outside at all, or when the pointer did not come to rest on the
  edge's pixel. Beside it, the same pushes with nothing confining.
- A mouse's paths: short diagonal steps across each edge near both its
  corners, sliding away from them, and seeded random walks, the X11 rows'
  (tests/e2e/harness/mouse_paths.py), each step a relative motion of the
  virtual pointer; a step that got out is put back by a warp. Counted: the
  steps that ended outside the rectangle or not on its edge, and the
  positions the cursor tracker reported outside. With tethra, and with
  nothing confining.
- Put-back: a pointer found outside when a confinement begins or moves
  (Confine from a bus connection of this program's, for a rectangle away
  from the pointer), from the call to the cursor tracker's report of the
  rule's point inside.
- CPU at rest: the time tethra, gnome-shell and Xwayland ran over 10 s
  (each process's CPU clock, exited threads included; llvmpipe's from its
  threads alive over the whole window), with the stage's paints, each
  window 25 s after its case began and within one minute of the wall
  clock (from :02 to :58, clear of the top bar clock's repaint at :00):
  nothing confining,
  tethra confining with the pointer at rest inside, and tethra's two
  halves alone, an X11 window of another program and the extension
  confining for this program's own bus connection, in turns, four windows
  each, compared by their medians; then rectangles whose put-back point
  lies on no monitor (off every monitor, below the desktop, the 32-bit
  extremes, below the smaller monitor: the pointer held on an edge), and
  tethra pushing an axis without rest to and fro. --rest-only measures
  these alone.

    python3 bench/gnome_bench.py --program build/bench/native/tethra --results DIR [--pushes N] \\
        [--root-filesystem trixie] [--rest-only]

The session needs root; without it this says so and measures nothing.
scripts/bench.sh runs it after bench.py; see docs/benchmark.md."""

import argparse
import os
import random
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "harness"))

import gnome_session  # noqa: E402
import shell_extension  # noqa: E402
from bench import WALK_SEED, WALK_STEPS, WALKS  # noqa: E402
from gnome_bus import Bus, BusError  # noqa: E402
from gnome_mouse import MousePaths  # noqa: E402
from gnome_probe import Probe  # noqa: E402
from probe_pushes import push, push_target, to_the_middle  # noqa: E402
from waiting import wait_for  # noqa: E402

MONITORS = ("1280x1024", "1024x768")
FIRST_MONITOR = (1280, 1024)
# The X11 rows' rectangle (bench.py): 400 x 400 in the middle of 1280 x 1024.
AREA = (440, 312, 400, 400)
# An axis without rest (WIDTH 0): the pointer goes to and fro on it.
TO_AND_FRO = (640, 312, 0, 400)
# Rectangles whose put-back point lies on no monitor, and where the pointer,
# resting in the middle of the first monitor, is then held: on that
# monitor's edge, where mutter stops a warp to a point on no monitor.
HELD = (("off every monitor", (5000, 5000, 10, 10), (1279, 1023)),
        ("below the desktop", (-1, 2000, 3000, 10), (640, 1023)),
        ("the 32-bit extremes", (-2147483648, -2147483648, 2147483647, 2147483647), (0, 0)),
        ("below the smaller monitor", (1400, 800, 200, 100), (1279, 801)))
PUSHES = 100
SEED = 20261225
REST_SECONDS = 10.0
REST_ROUNDS = 4
PUT_BACKS = 200
# A rectangle right of AREA, away from its middle: the pointer is outside
# each of the two when the other one is confining.
PUT_BACK_AWAY = (900, 312, 300, 400)
# After tethra starts (its stop window mapped and painted) or ends.
SETTLE_SECONDS = 5.0
# Before a window at rest: the headless shell repaints both monitors once
# some 15 to 20 s after any X11 window is mapped, tethra's or another's.
REST_SETTLE_SECONDS = 25.0
# A window at rest starts from this second of a wall-clock minute on and
# ends by REST_LAST_SECOND: the top bar clock repaints the whole view at
# each minute's :00.
REST_FIRST_SECOND = 2.0
REST_LAST_SECOND = 58.0
# A push that has not come to rest on the edge within this long crossed.
REST_TIMEOUT = 1.0
DIRECTIONS = ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1))


def cpu_seconds(pid):
    """The time a process has run so far, its threads that exited included:
    its CPU clock (the kernel's clock id for a process is ~pid << 3 | 2),
    in nanoseconds, where /proc/PID/stat counts in ticks of 10 ms, too
    coarse for a shell at rest."""
    return time.clock_gettime((~pid << 3) | 2)


def thread_seconds(pid, threads):
    """{thread id: seconds run} of the threads whose name starts with
    threads, from each /proc/PID/task/TID/schedstat."""
    run = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                if not comm.read().startswith(threads):
                    continue
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                run[task] = int(schedstat.read().split()[0]) / 1e9
        except OSError:
            continue
    return run


def wait_for_rest_window():
    """Sleeps until a window of REST_SECONDS fits before the minute's
    REST_LAST_SECOND."""
    second = time.time() % 60
    latest = REST_LAST_SECOND - REST_SECONDS - 1
    if second < REST_FIRST_SECOND:
        time.sleep(REST_FIRST_SECOND - second)
    elif second > latest:
        time.sleep(60 - second + REST_FIRST_SECOND)


def pid_of_program(name):
    """The session's one process running name (the namespace's /proc)."""
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/comm") as comm:
                    if comm.read().strip() == name:
                        return int(entry)
            except OSError:
                continue
    raise RuntimeError(f"no {name} in the session")


class Bench:
    def __init__(self, program, pushes, results):
        self.program = program
        self.pushes = pushes
        self.results = results
        self.bus = Bus()
        self.probe = Probe(self.bus)
        self.probe.wait_until_ready()
        self.shell = self.bus.process_of(self.bus.owner("org.gnome.Shell"))
        self.xwayland = pid_of_program("Xwayland")
        left, top, width, height = AREA
        self.bounds = (left, top, left + width, top + height)
        self.centre = (left + width // 2, top + height // 2)

    def start_tethra(self, rect, start, held=None):
        """tethra confining to rect, the pointer at start once it does; held:
        where a pointer at start is held, for a rectangle on no monitor."""
        process = subprocess.Popen([self.program, *map(str, rect)], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        if held is not None:
            def moved():
                self.probe.warp(*start)
                return self.probe.pointer()
            wait_for(moved, lambda p: p == held, 10, f"tethra holding the pointer at {held}")
            return process

        # Confining once a push from inside no longer leaves: on the desktop's
        # far right the pointer is outside every rectangle of the benchmark.
        def confining():
            self.probe.warp(*start)
            self.probe.move_relative(2000, 0)
            try:
                wait_for(self.probe.pointer, lambda p: p != start and p[0] < 1279, 0.2, "the push held")
                return True
            except AssertionError:
                return False
        wait_for(confining, bool, 10, "tethra confining")
        self.probe.warp(*start)
        return process

    def crossings(self, kind, confined, log):
        """(pushes, crossings) over the fixed sequence."""
        left, top, right, bottom = self.bounds
        sequence = random.Random(SEED)
        crossed = 0
        total = 0
        for direction in DIRECTIONS:
            for _ in range(self.pushes):
                distance = sequence.randint(1, 300)
                target = push_target(self.bounds, self.centre, FIRST_MONITOR, direction, distance)
                to_the_middle(self.probe, self.centre)
                expected = push(self.probe, kind, self.centre, target, self.bounds, confined)
                try:
                    wait_for(self.probe.pointer, lambda p: p == expected, REST_TIMEOUT, "the push at rest")
                    rested = True
                except AssertionError:
                    rested = False
                outside, seen, first = self.probe.seen_outside(left, top, right, bottom)
                out = outside > 0 or not rested
                crossed += out
                total += 1
                log.write(f"{kind} {'confined' if confined else 'free'} {direction[0]} {direction[1]} {distance} "
                          f"{'crossed' if out else 'held'} {outside} {seen}\n")
        return total, crossed

    def mouse_paths(self, held):
        """The corner steps, then WALKS random walks from WALK_SEED on: for
        each, the steps, those that ended outside or off the edge, and the
        positions reported outside."""
        left, top, right, bottom = self.bounds
        area = (left, top, right - left, bottom - top)
        results = {}
        for path in ("corner steps", "random walk"):
            paths = MousePaths(self.probe, FIRST_MONITOR, area, held)
            if path == "corner steps":
                paths.corner_steps()
            else:
                for walk in range(WALKS):
                    paths.random_walk(WALK_SEED + walk, WALK_STEPS)
            outside, seen, _ = paths.seen_outside()
            ended_out = sum(1 for _, _, _, where in paths.missed
                            if not (left <= where[0] <= right and top <= where[1] <= bottom))
            results[path] = (paths.steps, ended_out, len(paths.missed), outside, seen)
        return results

    def put_backs(self, log):
        """The seconds from each Confine to the put-back point reported."""
        times = []
        rectangles = (PUT_BACK_AWAY, AREA)

        def confine(rectangle):
            self.bus.call(shell_extension.BUS_NAME, shell_extension.PATH, shell_extension.INTERFACE, "Confine",
                          "iiii", list(rectangle))
        # The last tethra's confinement ends once the extension sees its
        # connection gone: Busy until then.
        def free():
            try:
                confine(AREA)
                return True
            except BusError:
                return False
        wait_for(free, bool, 10, "the extension free")
        to_the_middle(self.probe, self.centre)
        try:
            for trial in range(PUT_BACKS):
                x, y, width, height = rectangles[trial % 2]
                at = self.probe.pointer()
                target = (min(max(at[0], x + 1), x + width - 1), min(max(at[1], y + 1), y + height - 1))
                self.probe.clear_record()
                called = time.monotonic()
                confine((x, y, width, height))
                wait_for(lambda: self.probe.positions(1), lambda last: last == [target], REST_TIMEOUT,
                         f"the pointer put back at {target}")
                positions = self.probe.positions(64)
                first = positions.index(target)
                reported = self.probe.times(len(positions))[first]
                times.append(reported - called)
                log.write(f"put-back {trial} from {at} to {target} {1e6 * (reported - called):.0f} us\n")
        finally:
            self.bus.call(shell_extension.BUS_NAME, shell_extension.PATH, shell_extension.INTERFACE, "Release")
        return sorted(times)

    def rest_with(self, rect, start, held=None):
        """rest() of tethra confining to rect, from the pointer at start,
        once its start-up (the stop window mapped and painted) is over."""
        process = self.start_tethra(rect, start, held)
        try:
            time.sleep(REST_SETTLE_SECONDS)
            return self.rest(process.pid)
        finally:
            process.terminate()
            process.wait(timeout=10)

    def rest_with_window(self):
        """rest() with an X11 window of another program (xmessage) where the
        stop window would be, and nothing confining."""
        window = subprocess.Popen(["xmessage", "-center", "a window at rest"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        try:
            time.sleep(REST_SETTLE_SECONDS)
            return self.rest(None)
        finally:
            window.terminate()
            window.wait(timeout=10)

    def rest_confined_by_bus(self, rect):
        """rest() of the extension confining to rect for this program's own
        bus connection: no tethra, no window."""
        self.bus.call(shell_extension.BUS_NAME, shell_extension.PATH, shell_extension.INTERFACE, "Confine", "iiii",
                      list(rect))
        try:
            time.sleep(REST_SETTLE_SECONDS)
            return self.rest(None)
        finally:
            self.bus.call(shell_extension.BUS_NAME, shell_extension.PATH, shell_extension.INTERFACE, "Release")

    def rest(self, tethra_pid):
        """CPU seconds over REST_SECONDS, between two of the minute's clock
        repaints: {tethra, gnome-shell, of it llvmpipe, Xwayland, and the
        stage's paints}."""
        pids = {"gnome-shell": self.shell, "Xwayland": self.xwayland}
        if tethra_pid:
            pids["tethra"] = tethra_pid
        wait_for_rest_window()
        paints = self.probe.paints()
        llvmpipe = thread_seconds(self.shell, "llvmpipe")
        before = {name: cpu_seconds(pid) for name, pid in pids.items()}
        time.sleep(REST_SECONDS)
        cpu = {name: cpu_seconds(pid) - before[name] for name, pid in pids.items()}
        # Only the threads alive over the whole window: one that exits takes
        # its time along.
        after = thread_seconds(self.shell, "llvmpipe")
        cpu["llvmpipe"] = sum(after[task] - run for task, run in llvmpipe.items() if task in after)
        cpu["paints"] = self.probe.paints() - paints
        return cpu


def cell(value):
    return "—" if value is None else f"{value:.3f}"


def total(cpu):
    return cpu.get("tethra", 0.0) + cpu["gnome-shell"] + cpu["Xwayland"]


def median_window(windows):
    """The window of the median total: the shell's own bursts (its garbage
    collector) land in one window or another, tens of times the rest of a
    window's time."""
    return sorted(windows, key=total)[len(windows) // 2]


def percentile(ordered, fraction):
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def measure(arguments):
    bench = Bench(arguments.program, arguments.pushes, arguments.results)
    rows = []
    shell = gnome_session.shell_version()
    rest_log = open(os.path.join(arguments.results, f"gnome-{shell}-rest.txt"), "w")

    def logged(name, cpu):
        rest_log.write(f"{time.strftime('%H:%M:%S')} {name}: " + ", ".join(
            f"{key} {value:.4f}" if key != "paints" else f"paints {value}" for key, value in cpu.items()) + "\n")
        rest_log.flush()
        return cpu
    # At rest first, before the pushes leave the shell anything to catch up
    # on; nothing confining and tethra confining in turns, as the shell's
    # own bursts (its garbage collector) fall into one window or another.
    # Beside them, what tethra brings in two halves: an X11 window alone,
    # and the extension confining alone.
    turns = {"idle": [], "tethra": [], "window": [], "extension": []}
    for _ in range(REST_ROUNDS):
        bench.probe.warp(*bench.centre)
        time.sleep(REST_SETTLE_SECONDS)
        turns["idle"].append(logged("idle", bench.rest(None)))
        turns["tethra"].append(logged("tethra", bench.rest_with(AREA, bench.centre)))
        bench.probe.warp(*bench.centre)
        turns["window"].append(logged("window", bench.rest_with_window()))
        turns["extension"].append(logged("extension", bench.rest_confined_by_bus(AREA)))
    for name, windows in turns.items():
        rest_log.write(f"at rest, {name}, each window: {[round(total(cpu), 4) for cpu in windows]}, "
                       f"paints {[cpu['paints'] for cpu in windows]}\n")
    rest_log.flush()
    idle, confined = median_window(turns["idle"]), median_window(turns["tethra"])
    held = [(name, rect, logged(name, bench.rest_with(rect, bench.centre, at))) for name, rect, at in HELD]
    # Off the axis's one fixed point, so that the rule moves the pointer.
    to_and_fro = logged("to and fro", bench.rest_with(TO_AND_FRO, (TO_AND_FRO[0] + 50, bench.centre[1])))
    rest_log.close()
    windows = f"median of {REST_ROUNDS} windows of {REST_SECONDS:g} s"
    rest_rows = [("nothing confining", f"pointer at rest ({windows})", idle),
                 ("tethra (extension)", f"pointer at rest inside ({windows}, in turns)", confined),
                 ("an X11 window alone (xmessage)", f"pointer at rest ({windows}, in turns)",
                  median_window(turns["window"])),
                 ("the extension alone (Confine over the bus, no window)", f"pointer at rest inside ({windows}, "
                  "in turns)", median_window(turns["extension"])),
                 *[("tethra (extension)", f"held, {name} ({' '.join(map(str, rect))})", cpu) for name, rect, cpu in held],
                 ("tethra (extension)", f"an axis to and fro ({' '.join(map(str, TO_AND_FRO))})", to_and_fro)]
    nothing = total(idle)
    lines = ["| program | setting | crossings | CPU at rest, tethra s | gnome-shell s | of which llvmpipe s "
             "| Xwayland s | stage paints | CPU / nothing |", "|---|---|---|---|---|---|---|---|---|"]
    rest_lines = []
    for program, setting, cpu in rest_rows:
        compared = "—" if cpu is idle else f"{total(cpu) / nothing:.2f}" if nothing else "n/a"
        rest_lines.append(f"| {program} | {setting} | — | {cell(cpu.get('tethra'))} | {cell(cpu['gnome-shell'])} | "
                          f"{cell(cpu['llvmpipe'])} | {cell(cpu['Xwayland'])} | {cpu['paints']} | {compared} |")
    if arguments.rest_only:
        text = f"GNOME Shell {shell}\n\n" + "\n".join(lines + rest_lines) + "\n"
        with open(os.path.join(arguments.results, f"gnome-{shell}-rest-table.md"), "w") as out:
            out.write(text)
        print(text, flush=True)
        return 0
    with open(os.path.join(arguments.results, f"gnome-{shell}-crossings.txt"), "w") as log:
        for kind in ("relative", "absolute"):
            pushes, crossed = bench.crossings(kind, False, log)
            rows.append(("nothing confining", f"{kind} motion", f"{crossed} of {pushes}", None))
        paths = [("nothing confining", bench.mouse_paths(False))]
        tethra = bench.start_tethra(AREA, bench.centre)
        try:
            for kind in ("relative", "absolute"):
                pushes, crossed = bench.crossings(kind, True, log)
                rows.append(("tethra (extension)", f"{kind} motion", f"{crossed} of {pushes}", None))
            paths.append(("tethra (extension)", bench.mouse_paths(True)))
        finally:
            tethra.terminate()
            tethra.wait(timeout=10)
        put_back = bench.put_backs(log)
    for program, setting, crossings, _ in rows:
        lines.append(f"| {program} | {setting} | {crossings} | — | — | — | — | — | — |")
    lines += rest_lines
    lines += ["", "| program | path | steps | ended outside | ended off the edge | positions seen outside |",
              "|---|---|---|---|---|---|"]
    for program, results in paths:
        for path, (steps, ended_out, missed, outside, seen) in results.items():
            lines.append(f"| {program} | {path} | {steps} | {ended_out} | {missed} | {outside} of {seen} |")
    lines += ["", f"Put-back of a pointer found outside ({len(put_back)} Confine calls): p50 "
              f"{1e6 * percentile(put_back, 0.5):.0f} us, p99 {1e6 * percentile(put_back, 0.99):.0f} us, "
              f"max {1e6 * put_back[-1]:.0f} us"]
    text = f"GNOME Shell {shell}\n\n" + "\n".join(lines) + "\n"
    with open(os.path.join(arguments.results, f"gnome-{shell}-table.md"), "w") as out:
        out.write(text)
    print(text, flush=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the native tethra")
    parser.add_argument("--results", required=True, help="folder for the raw pushes and the table")
    parser.add_argument("--pushes", type=int, default=PUSHES, help="pushes per direction and kind of motion")
    parser.add_argument("--root-filesystem", metavar="SUITE",
                        help="the GNOME Shell of a Debian root filesystem of this suite (trixie) instead of this "
                             "machine's")
    parser.add_argument("--rest-only", action="store_true", help="only the CPU at rest")
    arguments = parser.parse_args()
    arguments.program = os.path.abspath(arguments.program)
    arguments.results = os.path.abspath(arguments.results)
    if gnome_session.inside():
        return measure(arguments)
    reason = gnome_session.unavailable()
    if reason:
        print(f"GNOME rows not measured: {reason}", flush=True)
        return 0
    if not os.access(arguments.program, os.X_OK):
        print(f"GNOME rows not measured: {arguments.program} not built", flush=True)
        return 0
    os.makedirs(arguments.results, exist_ok=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    root = None if arguments.root_filesystem is None else gnome_session.root_filesystem(arguments.root_filesystem)
    # The session has a /tmp of its own, and a root filesystem nothing of
    # this machine: the tree, the results folder and the program are
    # carried in.
    kept = [ROOT, arguments.results, os.path.dirname(arguments.program)]
    return gnome_session.run([sys.executable, os.path.abspath(__file__), *sys.argv[1:]], MONITORS,
                             [gnome_session.TETHRA_EXTENSION], kept, root)


if __name__ == "__main__":
    sys.exit(main())
