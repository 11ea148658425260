"""Checks that every file of cases in tests/e2e/suites/ runs in exactly one
registered suite, as run_suite.py picks a suite's files, that every
suite registered (each --suite NAME of the CMake files) has files, and that
the cases of each shared module (suites/*_cases.py, which no suite runs by
itself: compositors' suites build TestCases on its classes) run in at least
one registered suite, through a file of that suite that imports it:

    python3 tests/e2e/check_suite_files.py

Prints each finding and exits 1 when there is one."""

import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from run_suite import suite_modules  # noqa: E402

SUITE_OPTION = re.compile(r"--suite\s+(\w+)")
# A case is a test method, whatever its class derives from.
TEST_CASE = re.compile(r"^    def test_\w+\(self", re.M)
SHARED_SUFFIX = "_cases"


def importer(module):
    return re.compile(rf"^(?:import {module}|from {module} import)\b", re.M)


def registered_suites():
    names = set()
    for path in [os.path.join(HERE, "CMakeLists.txt"), *glob.glob(os.path.join(ROOT, "cmake", "*.cmake"))]:
        with open(path, encoding="utf-8") as text:
            names.update(SUITE_OPTION.findall(text.read()))
    return names


def files_of_cases():
    found = []
    for path in sorted(glob.glob(os.path.join(HERE, "suites", "*.py"))):
        with open(path, encoding="utf-8") as text:
            if TEST_CASE.search(text.read()):
                found.append(os.path.splitext(os.path.basename(path))[0])
    return found


def text_of(module):
    with open(os.path.join(HERE, "suites", f"{module}.py"), encoding="utf-8") as text:
        return text.read()


def main():
    findings = []
    suites = {name: suite_modules(name) for name in sorted(registered_suites())}
    for name, modules in suites.items():
        if not modules:
            findings.append(f"suite {name} is registered but has no file in suites/")
    for module in files_of_cases():
        if module.endswith(SHARED_SUFFIX):
            pattern = importer(module)
            users = [name for name, modules in suites.items() if any(pattern.search(text_of(m)) for m in modules)]
            if not users or any(module in modules for modules in suites.values()):
                findings.append(f"suites/{module}.py is built on by {len(users)} registered suites; "
                                "its cases run only through a suite's own file")
            continue
        holders = [name for name, modules in suites.items() if module in modules]
        if len(holders) != 1:
            findings.append(f"suites/{module}.py runs in {len(holders)} registered suites ({', '.join(holders)})")
    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
