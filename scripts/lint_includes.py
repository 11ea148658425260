"""Checks which file of src/ is whose, and what each may include, against
the one list of portable files (cmake/portable_files.cmake):

    python3 scripts/lint_includes.py ROOT PORTABLE_LIST COMPILE_DATABASE

PORTABLE_LIST holds the list, one path a line (cmake -P prints it);
COMPILE_DATABASE is the native configuration's, which tells the X11
program's files that need no X server (the tethra_linux_logic library).
Prints each finding and exits 1 when there is one.

- Names: every file of src/params, src/trap, src/ui, src/main and src/ is
  portable (in the list, no suffix), tethra.exe's (NAME_win32.*) or a seam's
  file for the Linux program (NAME_linux.cpp); no base name stands in two
  folders.
- Style: every quoted include in src/ and in the unit tests is a path from
  src/ (or, for a test's helper, from tests/), never "../" or a bare name.
- Portable files and the Linux seams include the standard library and
  portable files only; src/linux/ includes no file of the four folders that
  is not portable; the X11 files that need no X server include no X11
  header and no other X11 file that does.
- Users: each portable file is used (included, or a header's own .cpp) by
  exactly the programs the list gives it: tethra.exe from its NAME_win32
  files, the Linux program from src/linux/.
- No file of src/linux/ carries a program's suffix: the folder already says
  whose it is, and seams live in the four folders.
- The Linux program's folders: src/linux/ itself is every desktop's and
  reaches into a backend's folder only from the entry and the session; a
  backend's folder includes no other's (GNOME's shows X11's stop window and
  uses the session bus); the session bus includes no backend.
- The unit tests mirror src/: each tests/.../NAME_test.cpp has its
  src/.../NAME.*; docs/development.md's map names every folder of src/.
"""

import json
import os
import re
import shlex
import sys
from collections import defaultdict

FOUR_FOLDERS = ("params", "trap", "ui", "main")
# The files of src/linux/ itself that may reach into a backend's folder:
# the entry, which picks the backend, and the session, read once for all.
LINUX_ENTRY_FILES = ("main.cpp", "session.cpp", "session.h")
# What a folder of src/linux/ may include of the others: no backend's folder
# includes another backend's. The service run (service/), which GNOME's and
# KWin's backends share since both compositors serve tethra's interface,
# shows the X11 stop window through Xwayland and reaches the compositor over
# the shared session bus; GNOME's backend also asks the shell itself.
LINUX_FOLDER_REACH = {
    "service": ("x11", "session_bus"),
    "gnome": ("service", "session_bus"),
    "kwin": ("service",),
}
UNIT_TEST_FOLDERS = tuple(f"tests/{f}" for f in FOUR_FOLDERS + ("linux",))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# The standard library's headers have bare lower-case names (<cstdint>,
# <string_view>); a platform's have an extension or a folder.
STANDARD_HEADER = re.compile(r"^[a-z_]+$")


def sources(root, folder):
    found = []
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                found.append(os.path.relpath(os.path.join(directory, name), root))
    return sorted(found)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1) == "<", match.group(2)


def linux_folder(path):
    """The folder of src/linux/ a path lies in ("x11", "gnome", ...), or ""
    for src/linux/ itself."""
    parts = path.split("/")
    return parts[2] if len(parts) > 3 and parts[:2] == ["src", "linux"] else ""


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def linux_logic_files(root, database):
    """The sources of tethra_linux_logic and the headers named after them."""
    with open(database, encoding="utf-8") as data:
        entries = json.load(data)
    logic = set()
    for entry in entries:
        words = shlex.split(entry["command"])
        output = words[words.index("-o") + 1] if "-o" in words else ""
        if "/tethra_linux_logic.dir/" in "/" + output:
            logic.add(os.path.relpath(entry["file"], root))
    headers = {os.path.splitext(p)[0] + ".h" for p in logic}
    return logic | {h for h in headers if os.path.exists(os.path.join(root, h))}


def main():
    root, list_file, database = sys.argv[1], sys.argv[2], sys.argv[3]
    users = {}
    with open(list_file, encoding="utf-8") as listed:
        for line in listed:
            words = line.split()
            if words:
                users[words[0]] = set(words[1:])
    portable = set(users)
    findings = []

    def finding(path, number, text):
        findings.append(f"{path}:{number}: {text}" if number else f"{path}: {text}")

    for path in sorted(portable):
        if not os.path.exists(os.path.join(root, path)):
            finding("cmake/portable_files.cmake", 0, f"lists {path}, which does not exist")

    everything = sources(root, "src")
    seams_linux = []
    by_stem = defaultdict(set)
    for path in everything:
        by_stem[stem(path)].add(os.path.dirname(path))
        folder = path.split("/")[1] if path.count("/") > 1 else ""
        if folder not in FOUR_FOLDERS and folder != "":
            continue
        name = stem(path)
        if path in portable:
            if name.endswith(("_win32", "_linux")):
                finding(path, 0, "is listed as portable but named after a program")
        elif name.endswith("_linux") and path.endswith(".cpp"):
            seams_linux.append(path)
        elif not name.endswith("_win32"):
            finding(path, 0, "is neither in cmake/portable_files.cmake nor named NAME_win32 or NAME_linux")
    for name, folders in sorted(by_stem.items()):
        if len(folders) > 1:
            finding("src", 0, f"'{name}' names files in {', '.join(sorted(folders))}")

    def exists(include, test):
        return os.path.exists(os.path.join(root, "src", include)) or (
            test and os.path.exists(os.path.join(root, "tests", include)))

    for path in everything + [p for f in UNIT_TEST_FOLDERS for p in sources(root, f)]:
        test = path.startswith("tests/")
        for number, system, include in includes(root, path):
            if system:
                continue
            if include.startswith("../") or "/../" in include:
                finding(path, number, f'"{include}": include from src/, not with ../')
            elif not exists(include, test):
                finding(path, number, f'"{include}" is not a path from src/' + (" or tests/" if test else ""))

    for path in sorted(portable) + seams_linux:
        if not os.path.exists(os.path.join(root, path)):
            continue
        for number, system, include in includes(root, path):
            if system and not STANDARD_HEADER.match(include):
                finding(path, number, f"<{include}>: a portable file includes only the standard library")
            elif not system and exists(include, False) and "src/" + include not in portable:
                finding(path, number, f'"{include}": a portable file includes only portable files')

    logic = linux_logic_files(root, database)
    for path in sources(root, "src/linux"):
        for number, system, include in includes(root, path):
            if not system and not exists(include, False):
                continue  # found above
            if system:
                if path in logic and include.startswith("X11/"):
                    finding(path, number, f"<{include}>: this file needs no X server, so no X11 header")
                continue
            if include.startswith("linux/"):
                if path in logic and "src/" + include not in logic:
                    finding(path, number, f'"{include}": this file needs no X server, nor may what it includes')
            elif "src/" + include not in portable:
                finding(path, number, f'"{include}": src/linux/ includes only the portable files of the four folders')

    def used_from(roots):
        """The portable files that roots include, directly or through each
        other, with the .cpp of each header so taken."""
        seen = set()
        waiting = list(roots)
        while waiting:
            path = waiting.pop()
            for _, system, include in includes(root, path):
                found = "src/" + include
                if system or found not in portable or found in seen:
                    continue
                seen.add(found)
                waiting.append(found)
                definition = os.path.splitext(found)[0] + ".cpp"
                if definition in portable and definition not in seen:
                    seen.add(definition)
                    waiting.append(definition)
        return seen

    win32_roots = [p for f in FOUR_FOLDERS for p in sources(root, "src/" + f) if stem(p).endswith("_win32")]
    linux_roots = sources(root, "src/linux")
    actual = defaultdict(set)
    for program, roots in (("win32", win32_roots), ("linux", linux_roots)):
        for path in used_from(roots):
            actual[path].add(program)
    names = {"win32": "tethra.exe", "linux": "the Linux program"}
    for path in sorted(portable):
        listed, used = users[path], actual[path]
        if listed != used:
            said = " and ".join(names[p] for p in sorted(listed)) or "no program"
            really = " and ".join(names[p] for p in sorted(used)) or "no program"
            finding("cmake/portable_files.cmake", 0, f"gives {path} to {said}, but {really} uses it")

    for path in linux_roots:
        if stem(path).endswith(("_win32", "_linux")):
            finding(path, 0, "src/linux/ is the Linux program's own: no file there is named after a program")

    # The Linux program's folders: what each may include of the others.
    for path in linux_roots:
        folder = linux_folder(path)
        for number, system, include in includes(root, path):
            if system or not include.startswith("linux/"):
                continue
            target = linux_folder("src/" + include)
            if target == folder or target == "":
                continue
            if folder == "" and os.path.basename(path) not in LINUX_ENTRY_FILES:
                finding(path, number, f'"{include}": only {", ".join(LINUX_ENTRY_FILES)} of src/linux/ reach into '
                        "a backend's folder; the rest is every desktop's")
            elif folder != "" and target not in LINUX_FOLDER_REACH.get(folder, ()):
                finding(path, number, f'"{include}": src/linux/{folder}/ includes nothing of src/linux/{target}/')

    # The unit tests mirror src/: tests/X/NAME_test.cpp covers src/X/NAME.*.
    for folder in UNIT_TEST_FOLDERS:
        for path in sources(root, folder):
            if not path.endswith("_test.cpp"):
                continue
            covered = "src/" + os.path.relpath(path, "tests")[: -len("_test.cpp")]
            if not any(os.path.exists(os.path.join(root, covered + ext)) for ext in (".h", ".cpp")):
                finding(path, 0, f"covers no {covered}.* (tests/ mirrors src/)")

    # docs/development.md's map names every folder of src/.
    with open(os.path.join(root, "docs/development.md"), encoding="utf-8") as text:
        guide = text.read()
    for directory, _, _ in os.walk(os.path.join(root, "src")):
        folder = os.path.relpath(directory, root)
        if folder != "src" and f"`{folder}/`" not in guide:
            finding("docs/development.md", 0, f"its source layout does not name `{folder}/`")

    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
