#!/usr/bin/env python3
"""The benchmark's KWin rows: the KWin plugin confining in a private
headless KWin 6.3 (Wayland, the Debian 13 root filesystem of the test
harness), one virtual output of 1280 x 1024, the same rectangle as the X11
and GNOME rows, for three plugins in turn: the plugin as shipped, its build
that only puts the pointer back (cmake -DTETHRA_KWIN_CLAMP=OFF), and none.

- Crossings: pushes across each edge and each corner by one relative motion
  of the probe's input device (a mouse), and by one absolute motion (a
  tablet), from the middle to 1..300 pixels past the edge in a fixed
  pseudo-random sequence; and a random walk of small relative steps from
  the middle. A push crosses when KWin gave the pointer any position
  outside (the probe records every one), or when it did not come to rest on
  the edge's pixel; a walk's step crosses when it ends outside. A drawn
  window of another X11 client covers everything outside the rectangle and
  counts its EnterNotify events.
- CPU at rest: the time KWin, Xwayland and the confining caller ran over
  10 s (each thread's schedstat), with nothing confining, confining with
  the pointer at rest inside, nothing confining again, and confining to an
  axis without rest, where the pointer goes to and fro, each after 3 s to
  settle (the shipped plugin's session).

    python3 bench/kwin_bench.py --results DIR [--pushes N]

With --program the native tethra confines (scripts/bench.sh gives it);
without it a bus client making tethra's call. Needs root; without it this says so and measures
nothing. Builds the two plugins with scripts/build-kwin-plugin.sh."""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "harness"))

import kwin_session  # noqa: E402
from gnome_bench import AREA, DIRECTIONS, PUSHES, REST_SECONDS, REST_TIMEOUT, SEED, SETTLE_SECONDS, TO_AND_FRO, \
    pid_of_program  # noqa: E402
from gnome_bus import Bus  # noqa: E402
from gnome_client import BusClient  # noqa: E402
from kwin_probe import Probe  # noqa: E402
from probe_pushes import push, push_target, to_the_middle  # noqa: E402
from waiting import wait_for  # noqa: E402
from x_covers import OutsideWindows  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "bench"))

VARIANTS = (("the plugin", "shipped"), ("the plugin, put-back only", "put-back-only"), ("nothing confining", None))
WALK_STEPS = 2000
WALK_REACH = 12
SCREEN = (1280, 1024)


def thread_times(pid):
    """Each thread's run time so far, in nanoseconds, by thread id
    (/proc/PID/task/TID/schedstat)."""
    times = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                times[task] = int(schedstat.read().split()[0])
        except OSError:
            continue
    return times


def ran_since(pid, before):
    """Seconds the process's threads ran since before (thread_times): a
    thread that ended meanwhile is left out rather than subtracted."""
    now = thread_times(pid)
    return sum(t - before.get(task, 0) for task, t in now.items()) / 1e9


class Started:
    """A tethra run, closed as a caller is."""

    def __init__(self, process):
        self.process = process
        self.pid = process.pid

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Bench:
    def __init__(self, pushes, program):
        self.pushes = pushes
        self.program = program
        self.bus = Bus()
        self.probe = Probe(self.bus)
        self.kwin = self.bus.process_of(self.bus.owner("org.kde.KWin"))
        left, top, width, height = AREA
        self.bounds = (left, top, left + width, top + height)
        self.centre = (left + width // 2, top + height // 2)
        self.probe.warp(*self.centre)
        self.covers = OutsideWindows(os.environ["DISPLAY"], AREA, SCREEN, drawn=True)
        # Xwayland's own pointer, at its root's centre until a surface of
        # it gets the real one, may enter a window as it is mapped.
        self.covers.take()
        self.xwayland = pid_of_program("Xwayland")

    def confine(self, rect=AREA, start=None):
        """tethra confining to rect (or, without --program, a bus caller of
        the plugin's interface making tethra's call), the pointer at start
        once it does; what to close() and its pid."""
        start = start or self.centre
        self.probe.warp(*start)
        if self.program is None:
            caller = BusClient("org.tethra.Tethra", "/org/tethra/Tethra", "org.tethra.Tethra1")
            caller.call("Confine", "iiii", list(rect))
            return caller
        process = subprocess.Popen([self.program, *map(str, rect)], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # Confining once the plugin's name has a holder: a second caller is Busy.
        probe = BusClient("org.tethra.Tethra", "/org/tethra/Tethra", "org.tethra.Tethra1")

        def held():
            try:
                probe.call("Confine", "iiii", [0, 0, 1, 1])
            except Exception:  # noqa: BLE001 - Busy: tethra holds it
                return True
            probe.call("Release")
            return False
        try:
            wait_for(held, bool, 10, "tethra confining")
        finally:
            probe.close()
        self.probe.warp(*start)
        return Started(process)

    def pushes_of(self, kind, confined):
        """(pushes, crossings, EnterNotify) over the fixed sequence."""
        left, top, right, bottom = self.bounds
        sequence = random.Random(SEED)
        crossed = total = 0
        self.covers.take()
        entered = 0
        for direction in DIRECTIONS:
            for _ in range(self.pushes):
                target = push_target(self.bounds, self.centre, SCREEN, direction, sequence.randint(1, 300))
                to_the_middle(self.probe, self.centre)
                entered += len(self.covers.take())
                expected = push(self.probe, kind, self.centre, target, self.bounds, confined)
                # The probe's motion is done when its call returns: a push
                # seen outside has crossed, whatever comes after.
                outside, _, _ = self.probe.seen_outside(left, top, right, bottom)
                rested = outside > 0
                if not rested:
                    try:
                        wait_for(self.probe.pointer, lambda p: p == expected, REST_TIMEOUT, "the push at rest")
                        rested = True
                    except AssertionError:
                        pass
                crossed += outside > 0 or not rested
                total += 1
        # The warps back to the middle leave a window the pointer was over
        # without entering one: what is counted is the pushes' entering.
        entered += len(self.covers.take())
        return total, crossed, entered

    def walk(self):
        """(steps, steps ending outside, positions outside, EnterNotify)."""
        left, top, right, bottom = self.bounds
        sequence = random.Random(SEED)
        to_the_middle(self.probe, self.centre)
        self.covers.take()
        self.probe.clear_record()
        ended_outside = 0
        for _ in range(WALK_STEPS):
            self.probe.move_relative(sequence.uniform(-WALK_REACH, WALK_REACH), sequence.uniform(-WALK_REACH, WALK_REACH))
            x, y = self.probe.pointer()
            ended_outside += not (left <= x <= right and top <= y <= bottom)
        outside, _, _ = self.probe.seen_outside(left, top, right, bottom)
        return WALK_STEPS, ended_outside, outside, len(self.covers.take())

    def rest(self, caller):
        pids = {"kwin": self.kwin, "Xwayland": self.xwayland}
        if caller is not None:
            pids["caller"] = caller.pid
        before = {name: thread_times(pid) for name, pid in pids.items()}
        time.sleep(REST_SECONDS)
        return {name: ran_since(pid, before[name]) for name, pid in pids.items()}


def measure(arguments):
    bench = Bench(arguments.pushes, arguments.program)
    result = {"kwin": kwin_session.kwin_version()}
    confined = arguments.variant != "nothing"
    caller = bench.confine() if confined else None
    try:
        for kind in ("relative", "absolute"):
            result[kind] = bench.pushes_of(kind, confined)
        result["walk"] = bench.walk()
    finally:
        if caller is not None:
            caller.close()
    if arguments.variant == "shipped":
        bench.probe.warp(*bench.centre)
        time.sleep(SETTLE_SECONDS)
        result["rest idle"] = bench.rest(None)
        caller = bench.confine()
        try:
            time.sleep(SETTLE_SECONDS)
            result["rest confined"] = bench.rest(caller)
        finally:
            caller.close()
        time.sleep(SETTLE_SECONDS)
        result["rest idle after"] = bench.rest(None)
        # Off the axis's one fixed point, so that the rule moves the pointer.
        caller = bench.confine(TO_AND_FRO, (TO_AND_FRO[0] + 50, bench.centre[1]))
        try:
            time.sleep(SETTLE_SECONDS)
            result["to and fro"] = bench.rest(caller)
        finally:
            caller.close()
    with open(os.path.join(arguments.results, f"kwin-{arguments.variant}.json"), "w") as out:
        json.dump(result, out)
    return 0


def table(results, confining):
    lines = ["| program | setting | crossings | EnterNotify outside | walk: steps ending outside | "
             f"walk: positions outside | CPU at rest, KWin s | Xwayland s | {confining} s | CPU / nothing |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for name, variant in VARIANTS:
        if confining == "tethra" and variant:
            name = name.replace("the plugin", "tethra (KWin plugin)")
        r = results[variant or "nothing"]
        for kind in ("relative", "absolute"):
            total, crossed, entered = r[kind]
            lines.append(f"| {name} | {kind} pushes | {crossed} of {total} | {entered} | — | — | — | — | — | — |")
        steps, ended, outside, entered = r["walk"]
        lines.append(f"| {name} | random walk, {steps} steps of up to {WALK_REACH} px | — | {entered} | {ended} | "
                     f"{outside} | — | — | — | — |")
    shipped = results["shipped"]

    def total(cpu):
        return sum(cpu.values())
    nothing = (total(shipped["rest idle"]) + total(shipped["rest idle after"])) / 2
    for label, key in (("nothing confining, pointer at rest", "rest idle"),
                       (f"the plugin, {confining} confining, pointer at rest inside", "rest confined"),
                       ("nothing confining, pointer at rest, after", "rest idle after"),
                       (f"the plugin, an axis to and fro ({' '.join(map(str, TO_AND_FRO))})", "to and fro")):
        cpu = shipped[key]
        ratio = "—" if key not in ("rest confined", "to and fro") else f"{total(cpu) / nothing:.2f}" if nothing else \
            "nothing used none" if not total(cpu) else "more than none"
        caller = f"{cpu['caller']:.4f}" if "caller" in cpu else "—"
        if confining == "tethra":
            label = label.replace("the plugin, tethra confining", "tethra (KWin plugin), confining").replace(
                "the plugin, an axis", "tethra (KWin plugin), an axis")
        lines.append(f"| {label.split(',')[0]} | {label.split(', ', 1)[1]} | — | — | — | — | {cpu['kwin']:.4f} | "
                     f"{cpu['Xwayland']:.4f} | {caller} | {ratio} |")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--results", required=True, help="folder for the raw results and the table")
    parser.add_argument("--pushes", type=int, default=PUSHES, help="pushes per direction and kind of motion")
    parser.add_argument("--program", help="the native tethra, which confines (default: a bus caller of the plugin)")
    parser.add_argument("--variant", help=argparse.SUPPRESS)
    arguments = parser.parse_args()
    arguments.results = os.path.abspath(arguments.results)
    if arguments.program:
        arguments.program = os.path.abspath(arguments.program)
    if kwin_session.inside():
        return measure(arguments)
    reason = kwin_session.unavailable()
    if reason:
        print(f"KWin rows not measured: {reason}", flush=True)
        return 0
    os.makedirs(arguments.results, exist_ok=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    started = time.monotonic()
    root = kwin_session.root_filesystem("trixie")
    builds = {}
    for variant, options in (("shipped", []), ("put-back-only", ["-DTETHRA_KWIN_CLAMP=OFF"])):
        builds[variant] = os.path.join(ROOT, "build", "bench", f"kwin-{variant}")
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "build-kwin-plugin.sh"), "trixie", builds[variant],
                        "-DTETHRA_KWIN_PROBE=ON", *options], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    results = {}
    for _, variant in VARIANTS:
        name = variant or "nothing"
        build = builds[variant or "shipped"]
        plugins = [os.path.join(build, "probe-plugins")] + ([os.path.join(build, "plugins")] if variant else [])
        given = ["--program", arguments.program] if arguments.program else []
        status = kwin_session.run(["/usr/bin/python3", os.path.abspath(__file__), "--results", arguments.results,
                                   "--pushes", str(arguments.pushes), "--variant", name, *given],
                                  root, plugins, kept=[arguments.results] + [os.path.join(ROOT, "bench")])
        if status != 0:
            print(f"KWin rows: the {name} session ended with status {status}", flush=True)
            return 1
        with open(os.path.join(arguments.results, f"kwin-{name}.json")) as data:
            results[name] = json.load(data)
    text = table(results, "tethra" if arguments.program else "a caller")
    with open(os.path.join(arguments.results, "kwin-table.md"), "w") as out:
        out.write(text)
    print(f"KWin {results['shipped']['kwin']}, took {time.monotonic() - started:.0f} s", flush=True)
    print(text, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
