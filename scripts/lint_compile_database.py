"""Joins the compilation databases of the lint's three configurations into
one for clang-tidy: every native file, the fuzz targets, and the Win32 files
that only the MinGW configuration builds, rewritten for clang as
x86_64-w64-mingw32 with MinGW's own C++ headers.

    python3 scripts/lint_compile_database.py ROOT LINT_DIR "MINGW_CXX_INCLUDES"

Writes LINT_DIR/all/compile_commands.json.
"""

import json
import os
import shlex
import sys

# Flags that only GCC knows.
GCC_ONLY = {"-fno-tree-loop-distribute-patterns", "-fno-thread-jumps"}
# The Win32 sources: the program, the Windows tools of the end-to-end tests
# and the benchmark's Windows programs.
WIN32_FOLDERS = ("src/", "tests/e2e/tools/", "bench/")


def entries(lint, root, configuration):
    with open(f"{lint}/{configuration}/compile_commands.json") as database:
        return [e for e in json.load(database) if e["file"].startswith(root + "/")]


def main():
    root, lint, mingw_includes = sys.argv[1], sys.argv[2], sys.argv[3].split()
    native = entries(lint, root, "native")
    seen = {e["file"] for e in native}
    chosen = list(native)
    chosen += [e for e in entries(lint, root, "fuzz") if e["file"].startswith(root + "/fuzz/")]
    for e in entries(lint, root, "mingw"):
        if e["file"] in seen or not e["file"].startswith(tuple(root + "/" + f for f in WIN32_FOLDERS)):
            continue
        seen.add(e["file"])
        words = [w for w in shlex.split(e["command"]) if w not in GCC_ONLY]
        words[0:1] = ["clang++", "--target=x86_64-w64-mingw32"] + [f"-isystem{d}" for d in mingw_includes]
        chosen.append(dict(e, command=shlex.join(words)))
    os.makedirs(f"{lint}/all", exist_ok=True)
    with open(f"{lint}/all/compile_commands.json", "w") as database:
        json.dump(chosen, database, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
