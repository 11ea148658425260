#!/usr/bin/env python3
"""Tethra's benchmark: each program that keeps the pointer in, beside the
minimal loop it is measured against, on one private Xvfb display.

For every row: the start-up to the first correction, the escape-to-correction
latency over a fixed sequence of XTest escapes, and the CPU time at rest of
each process involved, kept apart. The native program runs once more while
another client holds the pointer grabbed; its escapes are taken in turns with
those of the row without, for the two to be compared; and once more built
without its pointer barriers, its escapes taken in turns with those of the
program as shipped. A second table counts, for pushes made as a mouse makes
them (XTest relative motion), how many reached a window outside the
rectangle, and a third does for a mouse's paths (short diagonal steps near
the corners, long random walks). Prints the tables, writes the raw samples
and a plot of the latency distributions. scripts/bench.sh builds the
programs and runs this; see docs/benchmark.md."""

import argparse
import contextlib
import datetime
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The shared test harness: its Xvfb display and its Wine prefix, used only by
# the four functions below, and a mouse's paths with its input connection
# (Bench.measure_mouse_paths).
HARNESS = os.path.join(ROOT, "tests", "e2e", "harness")
sys.path.insert(0, HARNESS)

from x_server import SCREEN_SIZE, start_xvfb, stop  # noqa: E402
from wine_prefix import WinePrefix  # noqa: E402
from x_input import Input  # noqa: E402
from x_mouse import MousePaths  # noqa: E402


def start_display():
    """A private Xvfb: (the server, its display name)."""
    server = start_xvfb()
    return server, server.name


def display_server_pid(server):
    return server.process.pid


def stop_display(server):
    stop(server)


def new_prefix(path, display):
    return WinePrefix(path, display, SCREEN_SIZE)


# The rectangle: 400 x 400 in the middle of the harness's screen (1280 x
# 1024), with at least 300 pixels of room on every side for the escapes.
AREA = ((SCREEN_SIZE[0] - 400) // 2, (SCREEN_SIZE[1] - 400) // 2, 400, 400)
OUTSIDE = (AREA[0] + AREA[2] + 100, AREA[1] + AREA[3] // 2)
ESCAPES = 500
SEED = 20261222
STARTUP_RUNS = 10
# Rows compared side by side (the native program without and with another
# client's grab) take their escapes in this many turns each, alternately,
# so that a change in the machine's load reaches both alike.
LATENCY_TURNS = 5
REST_SECONDS = 10.0
# A program that has just had pointer motion may poll faster for a while.
SETTLE_SECONDS = 1.0
TOOL_TIMEOUT = 600
# A mouse's paths (tests/e2e/harness/mouse_paths.py): the corner steps once,
# and random walks of WALK_STEPS steps from seeds WALK_SEED onwards.
WALK_SEED = 20270103
WALK_STEPS = 4000
WALKS = 5
READY_TIMEOUT = 10.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
EXPLORER_KEY = r"HKCU\Software\Wine\Explorer"

NATIVE, DESKTOP, PLAIN = "Xvfb", "Wine, virtual desktop", "Wine, plain X, native window under the pointer"
# The native program once more with a window of the measuring tool over the
# whole screen: an X program sees the pointer over any window alike.
NATIVE_COVERED = "Xvfb, native window under the pointer"
# And with a helper client of the tool holding the pointer grabbed for the
# whole row, as an open menu or a window manager dragging a window does.
NATIVE_GRABBED = "Xvfb, another client holds a pointer grab"
# The program as shipped and built without its pointer barriers, each
# started anew for each turn of escapes.
NATIVE_BARRIERS = "Xvfb, in turns with the build without barriers"
NATIVE_UNBARRED = "Xvfb, in turns with the build as shipped"
NATIVE_SETTINGS = (NATIVE, NATIVE_COVERED, NATIVE_GRABBED, NATIVE_BARRIERS, NATIVE_UNBARRED)


class Row:
    def __init__(self, name, setting, command, loop=None, kind="trap"):
        self.name = name
        self.setting = setting
        self.command = command  # None: the program has not been built
        self.loop = loop  # the row this one is compared with
        self.kind = kind  # "trap", or "exit" for a program that only starts and ends
        self.latency = None
        self.cpu = None
        self.startup = None

    @property
    def slug(self):
        return "".join(c if c.isalnum() else "-" for c in f"{self.name} {self.setting}".lower()).strip("-")


def cpu_seconds(pid):
    """utime + stime of a process so far, from /proc/PID/stat."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            text = stat.read()
    except OSError:
        return None
    fields = text[text.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def processes_of_prefix(prefix_path):
    """Every process started in the prefix, found by its environment."""
    marker = f"WINEPREFIX={prefix_path}".encode()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as environ:
                if marker in environ.read().split(b"\0"):
                    found.append(int(name))
        except OSError:
            continue
    return found


def wineserver_pid(prefix_path):
    for pid in processes_of_prefix(prefix_path):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                if comm.read().strip().startswith("wineserver"):
                    return pid
        except OSError:
            continue
    return None


def summary(line):
    """The measuring tool's last line: `samples N missed M p50 A ...`."""
    words = line.split()
    values = dict(zip(words[0::2], words[1::2]))
    return {key: (int(value) if key in ("samples", "missed") else float(value)) for key, value in values.items()}


def stop_program(process):
    if process.poll() is None:
        process.kill()
    process.wait(timeout=30)


class Bench:
    def __init__(self, arguments):
        self.tool = arguments.tool
        self.results = arguments.results
        self.plot = arguments.plot
        self.escapes = arguments.escapes
        self.xvfb = None
        self.display = None
        self.prefix = None
        self.directory = None
        self.idle = {}

    def x_env(self, extra=None):
        env = dict(os.environ, DISPLAY=self.display)
        env.update(extra or {})
        return env

    def run_tool(self, *arguments, env=None):
        """Output through files, not pipes: a Wine program the tool starts
        may start Wine's own processes, which inherit the handles and would
        hold a pipe open for as long as the prefix lives."""
        with tempfile.TemporaryFile(mode="w+") as output, tempfile.TemporaryFile(mode="w+") as errors:
            done = subprocess.run([self.tool, *map(str, arguments)], env=env or self.x_env(), stdout=output,
                                  stderr=errors, stdin=subprocess.DEVNULL, timeout=TOOL_TIMEOUT)
            output.seek(0)
            errors.seek(0)
            text, problems = output.read(), errors.read()
        if done.returncode != 0:
            raise RuntimeError(f"escape_latency {arguments[0]} failed: {problems.strip()}")
        lines = text.strip().splitlines()
        result = summary(lines[-1])
        for line in lines[:-1]:
            if line.startswith("moved at rest "):
                result["moved at rest"] = int(line.split()[-1])
        return result

    def samples_path(self, row, what):
        return os.path.join(self.results, f"{row.slug}.{what}.txt")

    def env_of(self, row):
        return self.prefix.env if row.setting not in NATIVE_SETTINGS else self.x_env()

    def measure_rest(self, program_pid, cover, env):
        """CPU seconds over REST_SECONDS with the pointer resting inside,
        per process: the program, wineserver, Wine's other processes of this
        prefix (its desktop, services, ...) and the X server."""
        rest = (str(AREA[0] + AREA[2] // 3), str(AREA[1] + AREA[3] // 3))
        holder = subprocess.Popen([self.tool, "hold", *rest, *(["cover"] if cover else [])],
                                  env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            if holder.stdout.readline().strip() != "ready":
                raise RuntimeError("escape_latency hold did not get ready")
            time.sleep(SETTLE_SECONDS)
            before = self.cpu_snapshot(program_pid, holder.pid)
            time.sleep(REST_SECONDS)
            after = self.cpu_snapshot(program_pid, holder.pid)
        finally:
            holder.stdin.close()
            holder.wait(timeout=30)
        return {key: None if after[key] is None or before[key] is None else after[key] - before[key]
                for key in after}

    def cpu_snapshot(self, program_pid, holder_pid):
        """The holder has the prefix in its environment too, but is no part of Wine."""
        snapshot = {"program": cpu_seconds(program_pid) if program_pid else None,
                    "X server": cpu_seconds(display_server_pid(self.xvfb)), "wineserver": None, "other Wine": None}
        if self.prefix is not None:
            server = wineserver_pid(self.prefix.path)
            snapshot["wineserver"] = cpu_seconds(server) if server else None
            others = [pid for pid in processes_of_prefix(self.prefix.path)
                      if pid not in (server, program_pid, holder_pid)]
            snapshot["other Wine"] = sum(cpu_seconds(pid) or 0.0 for pid in others)
        return snapshot

    @contextlib.contextmanager
    def pointer_grab(self, env):
        """Another client holds the pointer grabbed while the block runs."""
        grabber = subprocess.Popen([self.tool, "grab"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   text=True)
        try:
            if grabber.stdout.readline().strip() != "ready":
                raise RuntimeError("escape_latency grab did not get ready")
            yield
        finally:
            grabber.stdin.close()
            grabber.wait(timeout=30)
        if grabber.returncode != 0:
            raise RuntimeError(f"escape_latency grab ended with status {grabber.returncode}")

    def setting_of(self, row, env):
        """What the row's setting asks of another client, held while the block runs."""
        return self.pointer_grab(env) if row.setting == NATIVE_GRABBED else contextlib.nullcontext()

    def measure_row(self, row, latency=True):
        """latency False: the escapes are measured in turns with another row
        (measure_latency_in_turns)."""
        if row.command is None:
            return
        env = self.env_of(row)
        with self.setting_of(row, env):
            self.measure_program(row, env, latency)

    def measure_latency_in_turns(self, rows):
        """The escapes of rows that run the same program, LATENCY_TURNS turns
        each, the order of the rows swapped every turn; each turn the same
        part of the sequence for every row. One program runs throughout."""
        rows = [row for row in rows if row.command is not None]
        if not rows:
            return
        if any(row.command != rows[0].command or self.env_of(row) != self.env_of(rows[0]) for row in rows):
            raise RuntimeError("rows measured in turns must run the same program alike")
        env = self.env_of(rows[0])
        share, rest = divmod(self.escapes, LATENCY_TURNS)
        counts = [share + (turn < rest) for turn in range(LATENCY_TURNS)]
        turn_path = os.path.join(self.results, "turn.latency.txt")
        merged = {row.slug: open(self.samples_path(row, "latency"), "w") for row in rows}
        moved = {row.slug: 0 for row in rows}
        process = subprocess.Popen(rows[0].command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            for row in rows:
                merged[row.slug].write("# milliseconds direction distance rest-milliseconds\n")
            for turn, count in enumerate(counts):
                for row in (rows if turn % 2 == 0 else rows[::-1]):
                    print(f"  {row.name} ({row.setting}): {count} escapes, turn {turn + 1} of {LATENCY_TURNS}",
                          flush=True)
                    with self.setting_of(row, env):
                        result = self.run_tool("latency", *AREA, count, SEED + turn, turn_path, env=env)
                    moved[row.slug] += result.get("moved at rest", 0)
                    with open(turn_path) as samples:
                        merged[row.slug].writelines(line for line in samples if not line.startswith("# milliseconds"))
            if process.poll() is not None:
                raise RuntimeError(f"{rows[0].name} ended during its measurement")
        finally:
            stop_program(process)
            for file in merged.values():
                file.close()
        os.remove(turn_path)
        for row in rows:
            row.latency = latency_summary(*read_latencies(self.samples_path(row, "latency")))
            row.latency["moved at rest"] = moved[row.slug]

    def measure_programs_in_turns(self, rows):
        """The escapes of rows that run different programs, LATENCY_TURNS
        turns each, the order of the rows swapped every turn, each program
        started for its turn and ended after it; each turn the same part of
        the sequence for every row."""
        rows = [row for row in rows if row.command is not None]
        share, rest = divmod(self.escapes, LATENCY_TURNS)
        counts = [share + (turn < rest) for turn in range(LATENCY_TURNS)]
        turn_path = os.path.join(self.results, "turn.latency.txt")
        merged = {row.slug: open(self.samples_path(row, "latency"), "w") for row in rows}
        moved = {row.slug: 0 for row in rows}
        try:
            for row in rows:
                merged[row.slug].write("# milliseconds direction distance rest-milliseconds\n")
            for turn, count in enumerate(counts):
                for row in (rows if turn % 2 == 0 else rows[::-1]):
                    print(f"  {row.name} ({row.setting}): {count} escapes, turn {turn + 1} of {LATENCY_TURNS}",
                          flush=True)
                    env = self.env_of(row)
                    process = subprocess.Popen(row.command, env=env, stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    try:
                        result = self.run_tool("latency", *AREA, count, SEED + turn, turn_path, env=env)
                        if process.poll() is not None:
                            raise RuntimeError(f"{row.name} ended during its measurement")
                    finally:
                        stop_program(process)
                    moved[row.slug] += result.get("moved at rest", 0)
                    with open(turn_path) as samples:
                        merged[row.slug].writelines(line for line in samples if not line.startswith("# milliseconds"))
        finally:
            for file in merged.values():
                file.close()
        os.remove(turn_path)
        for row in rows:
            row.latency = latency_summary(*read_latencies(self.samples_path(row, "latency")))
            row.latency["moved at rest"] = moved[row.slug]

    def measure_pushes(self, name, command):
        """escape_latency pushes beside the program: its totals."""
        if command is None:
            return None
        print(f"  {name}: {self.escapes} pushes of relative motion", flush=True)
        env = self.x_env()
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        slug = "".join(c if c.isalnum() else "-" for c in name.lower())
        try:
            result = self.run_tool("pushes", *AREA, self.escapes, os.path.join(self.results, f"{slug}.pushes.txt"),
                                   env=env)
            if process.poll() is not None:
                raise RuntimeError(f"{name} ended during its measurement")
        finally:
            stop_program(process)
        return {key: int(value) for key, value in result.items()}

    def measure_mouse_paths(self, name, command, stopped=False):
        """A mouse's paths beside the program (command [] for none; stopped:
        SIGSTOPped once it keeps the pointer in): for the corner steps and the
        random walks, the steps, those that ended outside the rectangle or not
        on its edge, the EnterNotify of the windows outside and the farthest
        they saw the pointer."""
        if command is None:
            return None
        print(f"  {name}: corner steps and {WALKS} walks of {WALK_STEPS} steps", flush=True)
        x, y, width, height = AREA
        area = (x, y, width, height)
        mouse = Input(self.display)
        process = None
        try:
            if command:
                process = subprocess.Popen(command, env=self.x_env(), stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                self.wait_until_kept_in(mouse, area)
                if stopped:
                    process.send_signal(signal.SIGSTOP)
            results = {}
            for path in ("corner steps", "random walk"):
                paths = MousePaths(mouse, self.display, SCREEN_SIZE, area)
                try:
                    if path == "corner steps":
                        paths.corner_steps()
                    else:
                        for walk in range(WALKS):
                            paths.random_walk(WALK_SEED + walk, WALK_STEPS)
                    results[path] = {"steps": paths.steps, "out": paths.out, "missed": len(paths.missed),
                                     "entered": len(paths.entered()), "farthest": paths.farthest()}
                finally:
                    paths.close()
            if process is not None and process.poll() is not None:
                raise RuntimeError(f"{name} ended during its measurement")
            return results
        finally:
            if process is not None:
                process.send_signal(signal.SIGCONT)
                stop_program(process)
            mouse.close()

    @staticmethod
    def wait_until_kept_in(mouse, area):
        """Until the program puts back a pointer moved outside: it runs."""
        deadline = time.monotonic() + READY_TIMEOUT
        while time.monotonic() < deadline:
            mouse.motion(OUTSIDE)
            time.sleep(0.05)
            px, py = mouse.pointer()
            if area[0] <= px <= area[0] + area[2] and area[1] <= py <= area[1] + area[3]:
                return
        raise RuntimeError("the program never put the pointer back")

    def measure_program(self, row, env, latency=True):
        cover = row.setting in (PLAIN, NATIVE_COVERED)
        if row.kind == "exit":
            row.startup = self.run_tool("exit", STARTUP_RUNS, self.samples_path(row, "startup"), "--",
                                        *row.command, env=env)
            return
        print(f"  {row.name} ({row.setting}): start-up", flush=True)
        row.startup = self.run_tool("startup", *AREA, *OUTSIDE, STARTUP_RUNS, self.samples_path(row, "startup"),
                                    "--", *row.command, env=env)
        process = subprocess.Popen(row.command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            if latency:
                print(f"  {row.name} ({row.setting}): {self.escapes} escapes", flush=True)
                row.latency = self.run_tool("latency", *AREA, self.escapes, SEED, self.samples_path(row, "latency"),
                                            *(["cover"] if cover else []), env=env)
            print(f"  {row.name} ({row.setting}): {REST_SECONDS:.0f} s at rest", flush=True)
            row.cpu = self.measure_rest(process.pid, cover, env)
            if process.poll() is not None:
                raise RuntimeError(f"{row.name} ended during its measurement")
        finally:
            stop_program(process)

    def measure_idle(self, label):
        self.idle[label] = self.measure_rest(None, False, self.x_env())

    def use_virtual_desktop(self, on):
        if on:
            self.prefix.set_value(EXPLORER_KEY, "Desktop", "Default")
        else:
            self.prefix.delete_value(EXPLORER_KEY, "Desktop")
        # The desktop process of the other setting must go: a fresh, again
        # persistent wineserver starts the right one with the next program.
        self.prefix.close()
        subprocess.run([self.prefix.wineserver, "-p"], env=self.prefix.env, timeout=60, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def __enter__(self):
        os.makedirs(self.results, exist_ok=True)
        self.xvfb, self.display = start_display()
        return self

    def open_prefix(self):
        self.directory = tempfile.mkdtemp(prefix="tethra-bench-")
        self.prefix = new_prefix(os.path.join(self.directory, "prefix"), self.display)
        self.prefix.create()

    def __exit__(self, *exception):
        if self.prefix is not None:
            self.prefix.close()
        if self.xvfb is not None:
            stop_display(self.xvfb)
        if self.directory is not None:
            shutil.rmtree(self.directory, ignore_errors=True)
        return False


def ratio(value, reference):
    if value is None or reference is None or reference <= 0 or math.isinf(value) or math.isinf(reference):
        return "—"
    return f"{value / reference:.2f}"


def milliseconds(value):
    """A percentile that falls among the escapes never put back is "missed"."""
    if value is None:
        return "—"
    return "missed" if math.isinf(value) else f"{value:.2f}"


def seconds(value):
    return "—" if value is None else f"{value:.2f}"


def cpu_total(row):
    if row.cpu is None:
        return None
    return sum(value for value in row.cpu.values() if value is not None)


def startup_missed(row):
    missed = (row.startup or {}).get("missed", 0)
    return f" ({missed} of {missed + row.startup['samples']} missed)" if missed else ""


def table(rows, idle):
    header = ("| program | setting | escapes (missed) | p50 ms | p90 ms | p99 ms | max ms | p50 / loop | p99 / loop "
              "| CPU at rest, program s | wineserver s | other Wine s | X server s | CPU / loop "
              "| start-up ms | start-up / loop |")
    lines = [header, "|" + "---|" * (header.count("|") - 1)]
    for row in rows:
        if row.command is None:
            lines.append(f"| {row.name} | {row.setting} | not built |" + " — |" * 13)
            continue
        loop = row.loop
        lat = row.latency or {}
        ref = (loop.latency or {}) if loop else {}
        cpu = row.cpu or {}
        start = (row.startup or {}).get("p50")
        ref_start = (loop.startup or {}).get("p50") if loop else None
        escapes = f"{lat['samples']} ({lat['missed']})" if lat else "—"
        cells = [row.name, row.setting, escapes,
                 milliseconds(lat.get("p50")), milliseconds(lat.get("p90")), milliseconds(lat.get("p99")),
                 milliseconds(lat.get("max")),
                 ratio(lat.get("p50"), ref.get("p50")) if loop else "—",
                 ratio(lat.get("p99"), ref.get("p99")) if loop else "—",
                 seconds(cpu.get("program")), seconds(cpu.get("wineserver")), seconds(cpu.get("other Wine")),
                 seconds(cpu.get("X server")),
                 ratio(cpu_total(row), cpu_total(loop)) if loop else "—",
                 milliseconds(start) + startup_missed(row), ratio(start, ref_start) if loop else "—"]
        lines.append("| " + " | ".join(cells) + " |")
    for label, cpu in idle.items():
        cells = [label, "at rest", "—", "—", "—", "—", "—", "—", "—", "—", seconds(cpu.get("wineserver")),
                 seconds(cpu.get("other Wine")), seconds(cpu.get("X server")), "—", "—", "—"]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def pushes_table(results):
    header = "| program | pushes | reached a window outside | farthest seen outside, px |"
    lines = [header, "|---|---|---|---|"]
    for name, result in results:
        if result is None:
            lines.append(f"| {name} | not built | — | — |")
        else:
            lines.append(f"| {name} | {result['pushes']} | {result['crossed']} | {result['farthest']} |")
    return "\n".join(lines)


def mouse_paths_table(results):
    header = ("| program | path | steps | ended outside | ended off the edge | reached a window outside "
              "(EnterNotify) | farthest seen outside, px |")
    lines = [header, "|---|---|---|---|---|---|---|"]
    for name, result in results:
        if result is None:
            lines.append(f"| {name} | not built | — | — | — | — | — |")
            continue
        for path, counts in result.items():
            lines.append(f"| {name} | {path} | {counts['steps']} | {counts['out']} | {counts['missed']} | "
                         f"{counts['entered']} | {counts['farthest']} |")
    return "\n".join(lines)


def read_latencies(path):
    """The corrected escapes' times, sorted, and how many were missed."""
    values = []
    missed = 0
    with open(path) as samples:
        for line in samples:
            if line.startswith("# missed"):
                missed += 1
            elif line.strip() and not line.startswith("#"):
                values.append(float(line.split()[0]))
    return sorted(values), missed


def latency_summary(values, missed):
    """The measuring tool's summary of sorted samples: its nearest rank over
    every escape, a missed one counting as slower than any sample."""
    def percentile(p):
        rank = max(math.ceil(p / 100 * (len(values) + missed)), 1)
        return values[rank - 1] if rank <= len(values) else math.inf

    return {"samples": len(values), "missed": missed, "p50": percentile(50), "p90": percentile(90),
            "p99": percentile(99), "max": math.inf if missed or not values else values[-1]}


# One hue per setting: the program solid and dark, its loop dashed and light.
COLOURS = {NATIVE: ("#08519c", "#6baed6"), NATIVE_COVERED: ("#54278f", "#9e9ac8"),
           NATIVE_BARRIERS: ("#01665e", "#80cdc1"), NATIVE_UNBARRED: ("#636363", "#bdbdbd"),
           NATIVE_GRABBED: ("#8c510a", "#dfc27d"), DESKTOP: ("#006d2c", "#74c476"), PLAIN: ("#a50f15", "#fb6a4a")}
SHORT_SETTINGS = {NATIVE: "Xvfb", NATIVE_COVERED: "Xvfb, native window", NATIVE_GRABBED: "Xvfb, pointer grabbed",
                  NATIVE_BARRIERS: "Xvfb, beside the build without barriers",
                  NATIVE_UNBARRED: "Xvfb, beside the build as shipped",
                  DESKTOP: "Wine virtual desktop", PLAIN: "Wine on plain X, native window"}


def plot(bench, rows, title):
    curves = []
    for row in rows:
        if row.latency is None:
            continue
        values, missed = read_latencies(bench.samples_path(row, "latency"))
        path = bench.samples_path(row, "cdf")
        with open(path, "w") as cdf:
            # Missed escapes count in the whole: the curve stays below 1.
            total = len(values) + missed
            for i, value in enumerate(values, 1):
                cdf.write(f"{value:.4f} {i / total:.5f}\n")
        program = row.loop is not None
        style = "lw 3 dt 1" if program else "lw 3 dt (8,5)"
        colour = COLOURS[row.setting][0 if program else 1]
        label = f"{row.name}, {SHORT_SETTINGS[row.setting]}" + (f" ({missed} of {total} missed)" if missed else "")
        curves.append(f"'{path}' using 1:2 with steps {style} lc rgb '{colour}' title '{label}'")
    if not curves:
        return
    script = "\n".join([
        "set terminal pngcairo size 1320,840 font 'DejaVu Sans,11' noenhanced",
        f"set output '{bench.plot}'",
        f"set title '{title}'",
        "set xlabel 'escape to correction, ms (log scale)'",
        "set ylabel 'fraction of escapes corrected'",
        "set logscale x",
        "set xrange [0.1:1000]",
        "set yrange [0:1]",
        "set ytics 0.1",
        "set grid xtics mxtics ytics",
        "set bmargin 11",
        "set key outside below center vertical maxrows 5 box",
        'set label 1 "an escape not back\\ninside within 1 s\\nis missed: its curve\\nends below 1" '
        "at graph 0.98, graph 0.6 right",
        "plot " + ", \\\n     ".join(curves),
        ""])
    subprocess.run(["gnuplot"], input=script, text=True, check=True, timeout=60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="escape_latency")
    parser.add_argument("--native-loop", required=True)
    parser.add_argument("--native-program", required=True, help="tethra, native (a row 'not built' when missing)")
    parser.add_argument("--native-without-barriers", required=True,
                        help="the benchmark's build of tethra without pointer barriers")
    parser.add_argument("--without-wine", action="store_true", help="leave out the rows of tethra.exe under Wine")
    parser.add_argument("--tethra-exe", required=True)
    parser.add_argument("--windows-loop", required=True)
    parser.add_argument("--empty-exe", required=True)
    parser.add_argument("--results", required=True, help="folder for the raw samples and the table")
    parser.add_argument("--plot", required=True, help="PNG to write")
    parser.add_argument("--escapes", type=int, default=ESCAPES)
    arguments = parser.parse_args()
    for name in ("tool", "native_loop", "native_program", "native_without_barriers", "tethra_exe", "windows_loop",
                 "empty_exe", "results", "plot"):
        setattr(arguments, name, os.path.abspath(getattr(arguments, name)))

    area = [str(value) for value in AREA]
    native_program = arguments.native_program if os.access(arguments.native_program, os.X_OK) else None
    native_loop = Row("native loop", NATIVE, [arguments.native_loop, *area])
    native_command = [native_program, *area] if native_program else None
    without_barriers = arguments.native_without_barriers
    without_command = [without_barriers, *area] if os.access(without_barriers, os.X_OK) else None
    shipped = Row("tethra", NATIVE_BARRIERS, native_command, native_loop)
    unbarred = Row("tethra without barriers", NATIVE_UNBARRED, without_command, native_loop)
    native_rows = [Row("tethra", NATIVE, native_command, native_loop),
                   Row("tethra", NATIVE_COVERED, native_command, native_loop),
                   Row("tethra", NATIVE_GRABBED, native_command, native_loop), shipped, unbarred, native_loop]

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    started = time.monotonic()
    with Bench(arguments) as bench:
        print(f"display {bench.display}; rectangle {' '.join(area)}; {arguments.escapes} escapes per row", flush=True)
        bench.measure_idle("nothing running (X server alone)")
        free, grabbed = native_rows[0], native_rows[2]
        for row in native_rows:
            bench.measure_row(row, latency=row not in (free, grabbed, shipped, unbarred))
        bench.measure_latency_in_turns([free, grabbed])
        bench.measure_programs_in_turns([shipped, unbarred])
        pushes = [(name, bench.measure_pushes(name, command))
                  for name, command in (("tethra", native_command), ("tethra without barriers", without_command),
                                        ("native loop (1 ms)", native_loop.command))]
        mouse_paths = [(name, bench.measure_mouse_paths(name, command, stopped))
                       for name, command, stopped in (("tethra", native_command, False),
                                                      ("tethra, stopped (SIGSTOP)", native_command, True),
                                                      ("tethra without barriers", without_command, False),
                                                      ("nothing confining", [], False))]

        wine_rows = []
        if not arguments.without_wine:
            wine_rows = measure_wine_rows(bench, arguments, area)
        rows = native_rows + wine_rows
        date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d")
        text = table(rows, bench.idle) + "\n\n" + pushes_table(pushes) + "\n\n" + mouse_paths_table(mouse_paths)
        plot(bench, rows, f"Tethra: escape-to-correction latency, {arguments.escapes} XTest escapes per row "
                          f"(Xvfb, {date}, {os.cpu_count()} cores)")
    elapsed = time.monotonic() - started
    write_results(arguments, rows, text, date, elapsed, free, grabbed, shipped, unbarred, native_program)


def measure_wine_rows(bench, arguments, area):
    """tethra.exe and its loop, in a virtual desktop and on plain X, and an
    empty program's start."""
    bench.open_prefix()
    wine = bench.prefix.wine
    empty = Row("empty exe (start to exit)", DESKTOP, [wine, arguments.empty_exe], kind="exit")
    wine_rows = [empty]
    for setting in (DESKTOP, PLAIN):
        bench.use_virtual_desktop(setting == DESKTOP)
        loop = Row("Windows loop", setting, [wine, arguments.windows_loop, *area])
        program = Row("tethra.exe", setting, [wine, arguments.tethra_exe, *area], loop)
        if setting == DESKTOP:
            bench.measure_row(empty)
            bench.measure_idle("nothing running (X server, persistent wineserver)")
        for row in (program, loop):
            bench.measure_row(row)
        wine_rows += [program, loop]
    return wine_rows


def write_results(arguments, rows, text, date, elapsed, free, grabbed, shipped, unbarred, native_program):
    notes = [f"{date}, `bash scripts/bench.sh`, {os.cpu_count()} cores; run took {elapsed:.0f} s.",
             "Latency: XTest escape to the pointer read back inside (ms). CPU: utime + stime over "
             f"{REST_SECONDS:.0f} s at rest. Start-up: median of {STARTUP_RUNS} starts, pointer outside until "
             "the first correction (the empty exe: until it ends). Ratios: to the loop of the same setting."]
    if grabbed.latency and free.latency:
        notes.append(f"tethra with another client's pointer grab against without, escapes taken in "
                     f"{LATENCY_TURNS} turns each: p50 "
                     f"{ratio(grabbed.latency['p50'], free.latency['p50'])}, p99 "
                     f"{ratio(grabbed.latency['p99'], free.latency['p99'])}.")
    if shipped.latency and unbarred.latency:
        notes.append(f"tethra against its build without pointer barriers, escapes taken in {LATENCY_TURNS} turns "
                     f"each, each program started for its turn: p50 "
                     f"{ratio(shipped.latency['p50'], unbarred.latency['p50'])}, p99 "
                     f"{ratio(shipped.latency['p99'], unbarred.latency['p99'])}; CPU at rest "
                     f"{ratio(cpu_total(shipped), cpu_total(unbarred))}.")
    notes.append("Relative motion: each push 8 steps of 20 pixels a millisecond apart (XTest relative, as a mouse "
                 "moves), from 40 pixels inside, by turns across each side and corner; windows of the measuring tool "
                 "cover everything outside the rectangle, and a push reached one when it got an EnterNotify.")
    notes.append(f"A mouse's paths (tests/e2e/harness/mouse_paths.py): short diagonal steps across each edge near "
                 f"both its corners, sliding away from the corner, and {WALKS} seeded random walks of {WALK_STEPS} "
                 "steps; each step one XTest relative motion from where the last left the pointer, put back by a warp "
                 "when it ended outside; off the edge: not where an edge holding the pointer leaves it.")
    for row in rows:
        moved = (row.latency or {}).get("moved at rest", 0)
        if moved:
            notes.append(f"{row.name}, {row.setting}: {moved} times a late correction moved the pointer resting "
                         "inside before an escape; the rest was taken again.")
    if native_program is None:
        notes.append(f"tethra (native): not built ({arguments.native_program} does not exist).")
    with open(os.path.join(arguments.results, "table.md"), "w") as out:
        out.write(text + "\n\n" + "\n".join(notes) + "\n")
    print()
    print(text)
    print()
    print("\n".join(notes))
    print(f"raw samples: {arguments.results}; plot: {arguments.plot}")


if __name__ == "__main__":
    main()
