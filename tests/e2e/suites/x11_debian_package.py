"""The Debian package of the build's own tethra (scripts/package-deb.sh): its
entries (the GNOME Shell extension's files as the tree has them), their modes and owners, its fields, the same bytes when made again
elsewhere, no error or warning from lintian; and the tethra unpacked from
it (dpkg-deb -x) runs: --version, and --list-monitors on this display."""

import os
import re
import tempfile
import unittest

import processes
import session

TIMEOUT = 120
# Every entry of the package with its mode; all of them are root's.
ENTRIES = {
    "./": "drwxr-xr-x",
    "./usr/": "drwxr-xr-x",
    "./usr/bin/": "drwxr-xr-x",
    "./usr/bin/tethra": "-rwxr-xr-x",
    "./usr/share/": "drwxr-xr-x",
    "./usr/share/doc/": "drwxr-xr-x",
    "./usr/share/doc/tethra/": "drwxr-xr-x",
    "./usr/share/doc/tethra/changelog.Debian.gz": "-rw-r--r--",
    "./usr/share/doc/tethra/changelog.gz": "-rw-r--r--",
    "./usr/share/doc/tethra/copyright": "-rw-r--r--",
    "./usr/share/gnome-shell/": "drwxr-xr-x",
    "./usr/share/gnome-shell/extensions/": "drwxr-xr-x",
    "./usr/share/lintian/": "drwxr-xr-x",
    "./usr/share/lintian/overrides/": "drwxr-xr-x",
    "./usr/share/lintian/overrides/tethra": "-rw-r--r--",
    "./usr/share/man/": "drwxr-xr-x",
    "./usr/share/man/man1/": "drwxr-xr-x",
    "./usr/share/man/man1/tethra.1.gz": "-rw-r--r--",
}
EXTENSION = "./usr/share/gnome-shell/extensions/tethra@tethra/"
# What GNOME Shell needs of an extension, the interface tethra calls, and
# the modules the entry loads.
EXTENSION_FILES = ("metadata.json", "extension.js", "org.tethra.Tethra1.xml", "service.js", "confinement.js",
                   "decisions.js", "shell_calls.js")
# The GNOME Shell of the release the package is made for (Debian 12).
GNOME_SHELL = "43"
MONITOR_LINE = re.compile(r"(?P<name>\S+) (?P<width>\d+)x(?P<height>\d+)(?P<primary> primary)?: (?P<command>.*)")


def run(command, **options):
    return processes.run_to_end(command, TIMEOUT, **options)


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x11 = session.current()
        cls.script = cls.x11.tool("package_deb")
        with open(os.path.join(os.path.dirname(cls.script), "..", "VERSION"), encoding="utf-8") as version:
            cls.version = version.read().strip()
        cls.directory = tempfile.mkdtemp(prefix="package-", dir=cls.x11.directory)
        cls.deb = cls.package("first")
        cls.unpacked = os.path.join(cls.directory, "unpacked")
        run(["dpkg-deb", "-x", cls.deb, cls.unpacked])
        cls.program = os.path.join(cls.unpacked, "usr", "bin", "tethra")

    @classmethod
    def package(cls, name, umask="022"):
        """Packages the build's tethra into a folder of its own, with a scratch
        folder of its own and the given umask; returns the .deb's path."""
        out = os.path.join(cls.directory, name)
        scratch = os.path.join(cls.directory, f"{name}-scratch")
        os.makedirs(scratch)
        build_dir = os.path.dirname(cls.x11.program)
        printed = run(["sh", "-c", f'umask {umask} && exec bash "$0" "$1" "$2"', cls.script, build_dir, out],
                      env=dict(os.environ, TMPDIR=scratch)).strip()
        deb = os.path.join(out, f"tethra_{cls.version}-1_amd64.deb")
        if printed.splitlines()[-1:] != [deb]:
            raise AssertionError(f"package-deb.sh printed {printed!r}, not the path {deb}")
        return deb

    def test_entries_modes_and_owners(self):
        listing = run(["dpkg-deb", "--contents", self.deb]).splitlines()
        entries = {}
        for line in listing:
            mode, owner, _size, _date, _time, path = line.split(maxsplit=5)
            entries[path] = mode
            self.assertEqual(owner, "root/root", line)
        extension = {path: mode for path, mode in entries.items() if path.startswith(EXTENSION)}
        self.assertEqual({path: mode for path, mode in entries.items() if path not in extension}, ENTRIES)
        self.assertEqual(extension, self.extension_entries())
        for name in EXTENSION_FILES:
            self.assertIn(EXTENSION + name, extension)
        self.assertEqual(listing, sorted(listing, key=lambda line: line.split()[-1]), "entries not sorted by name")

    def extension_entries(self):
        """The extension's folder as install-extension.sh makes it for the
        release's GNOME Shell, as the package should hold it."""
        tool = os.path.join(os.path.dirname(self.script), "..", "gnome-shell", "install-extension.sh")
        tree = run(["sh", tool, "-s", GNOME_SHELL, os.path.join(self.directory, "extension")]).strip()
        entries = {EXTENSION: "drwxr-xr-x"}
        for directory, folders, files in os.walk(tree):
            inside = os.path.relpath(directory, tree)
            prefix = EXTENSION if inside == "." else f"{EXTENSION}{inside}/"
            entries.update({f"{prefix}{name}/": "drwxr-xr-x" for name in folders})
            entries.update({f"{prefix}{name}": "-rw-r--r--" for name in files})
        return entries

    def test_the_copyright_file_covers_the_extension(self):
        copyright_file = os.path.join(self.unpacked, "usr", "share", "doc", "tethra", "copyright")
        with open(copyright_file, encoding="utf-8") as text:
            copyright_text = text.read()
        self.assertRegex(copyright_text, r"Files: \*\nCopyright: .*\nLicense: Expat\nComment: [^\n]*tethra@tethra")

    def test_fields(self):
        fields = dict(re.findall(r"^(\S+): (.*)$", run(["dpkg-deb", "--field", self.deb]), re.MULTILINE))
        self.assertEqual(fields["Package"], "tethra")
        self.assertEqual(fields["Version"], f"{self.version}-1")
        self.assertEqual(fields["Architecture"], "amd64")
        self.assertRegex(fields["Maintainer"], r"^The Tethra team <[^@>]+@[^>]+>$")
        depends = [name.split()[0] for name in fields["Depends"].split(", ")]
        for library in ("libc6", "libx11-6", "libxi6", "libxrandr2", "libxft2", "libglib2.0-0", "fonts-dejavu-core"):
            self.assertIn(library, depends)

    def test_made_again_elsewhere_it_has_the_same_bytes(self):
        again = self.package("again", umask="077")
        with open(self.deb, "rb") as first, open(again, "rb") as second:
            self.assertTrue(first.read() == second.read(), "two packages of one program differ")

    def test_lintian_finds_no_error_or_warning(self):
        run(["lintian", "--fail-on", "error,warning", self.deb])

    def test_the_unpacked_program_prints_its_version(self):
        with self.x11.start([self.program, "--version"]) as tethra:
            self.assertEqual(tethra.exit_status(), 0)
            self.assertEqual(tethra.output(), (f"tethra {self.version}\n", ""))

    def test_the_unpacked_program_lists_this_display_s_monitor(self):
        with self.x11.start([self.program, "--list-monitors"]) as tethra:
            self.assertEqual(tethra.exit_status(), 0)
            output, errors = tethra.output()
        self.assertEqual(errors, "")
        lines = output.splitlines()
        self.assertEqual(len(lines), 1, output)
        line = MONITOR_LINE.fullmatch(lines[0])
        self.assertIsNotNone(line, output)
        width, height = self.x11.screen_size
        self.assertEqual((int(line["width"]), int(line["height"])), (width, height))
        self.assertEqual(line["command"], f"tethra 0 0 {width - 1} {height - 1}")


if __name__ == "__main__":
    unittest.main()
