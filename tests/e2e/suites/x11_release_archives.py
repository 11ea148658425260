"""The release's two archives (scripts/make-archives.sh) as a user unpacks
them: each holds one folder with a short text of its own, README.txt, that
lists exactly what the archive holds and links to nothing it lacks; the
Linux one names every package the Debian package depends on, the library the
loader stops at where they are missing, and how to read the man page there; the Windows one is plain text with CR LF line ends, with
nothing of Linux in it."""

import json
import os
import re
import tarfile
import tempfile
import unittest
import zipfile

import processes
import session

TIMEOUT = 120
# Markdown links and pictures, and <...> links.
LINK = re.compile(r"\]\(([^)\s]+)[^)]*\)|<([^>\s]+)>")
HOLDS = "This archive holds:"
# The C and C++ runtimes, which every Debian has: the loader stops at the
# first library of the program's, in their DT_NEEDED order, that is not one.
RUNTIMES = {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1"}


def run(command, **options):
    return processes.run_to_end(command, TIMEOUT, **options)


def held(text):
    """The names the text's "This archive holds:" list gives, one a line,
    up to the blank line after it."""
    lines = text.splitlines()
    start = lines.index(HOLDS) + 2
    end = lines.index("", start)
    return {line.split()[0] for line in lines[start:end]}


class ReleaseArchivesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x11 = session.current()
        root = os.path.join(os.path.dirname(cls.x11.tool("make_archives")), "..")
        with open(os.path.join(root, "VERSION"), encoding="utf-8") as version:
            cls.version = version.read().strip()
        directory = tempfile.mkdtemp(prefix="archives-", dir=cls.x11.directory)
        packaged = run(["bash", cls.x11.tool("package_deb"), os.path.dirname(cls.x11.program), directory, "12"])
        cls.deb = packaged.splitlines()[-1]
        # The archives' texts do not depend on which tethra.exe goes in.
        exe = os.path.join(directory, "tethra.exe")
        with open(exe, "wb") as placeholder:
            placeholder.write(b"MZ")
        out = os.path.join(directory, "dist")
        made = run(["bash", cls.x11.tool("make_archives"), root, exe, cls.x11.program, cls.deb, out],
                   env=dict(os.environ, SOURCE_DATE_EPOCH="1700000000")).split()
        cls.linux_path = os.path.join(out, f"tethra-{cls.version}-linux-x86_64.tar.gz")
        cls.windows_path = os.path.join(out, f"tethra-{cls.version}-windows-x64.zip")
        assert made == [cls.linux_path, cls.windows_path], made
        with tarfile.open(cls.linux_path) as archive:
            cls.linux = {member.name: (archive.extractfile(member).read() if member.isfile() else None)
                         for member in archive.getmembers()}
        with zipfile.ZipFile(cls.windows_path) as archive:
            cls.windows = {name: (None if name.endswith("/") else archive.read(name)) for name in archive.namelist()}

    def files(self, entries, folder):
        """The archive's files under its one folder, by their names there."""
        self.assertEqual({name.split("/")[0] for name in entries}, {folder})
        return {name[len(folder) + 1:]: data for name, data in entries.items() if data is not None}

    def check_text(self, files):
        text = files["README.txt"].decode("utf-8").replace("\r\n", "\n")
        top = {name.split("/")[0] + ("/" if "/" in name else "") for name in files}
        self.assertEqual(held(text), top, "the text's list is not what the archive holds")
        for match in LINK.finditer(text):
            target = match.group(1) or match.group(2)
            if not re.match(r"^[a-z]+:", target):
                self.assertIn(target.split("#")[0], sorted(files), f"a link to a file the archive lacks: {target}")
        self.assertIn(self.version, text.splitlines()[0])
        self.assertNotRegex(text, r"@[A-Z]+@", "a placeholder left unfilled")
        return text

    def test_the_linux_archive_says_what_it_holds_what_to_install_and_how_to_read_the_man_page(self):
        folder = f"tethra-{self.version}-linux-x86_64"
        files = self.files(self.linux, folder)
        tree = os.path.join(os.path.dirname(self.x11.tool("make_archives")), "..")
        extension = {os.path.relpath(os.path.join(directory, name), tree)
                     for directory, _, names in os.walk(os.path.join(tree, "gnome-shell")) for name in names}
        self.assertEqual(set(files), {"tethra", "tethra.1", "README.txt", "LICENSE", *extension})
        text = self.check_text(files)
        depends = run(["dpkg-deb", "--field", self.deb, "Depends"]).strip()
        packages = [item.split("|")[0].split()[0] for item in depends.split(", ")]
        install = re.search(r"sudo apt install ((?:\\\n|[^\n])*)", text)
        self.assertIsNotNone(install, text)
        self.assertEqual(install.group(1).replace("\\\n", " ").split(), packages)
        self.assertIn("sudo apt update", text)
        self.assertIn(f"sudo apt install ./{os.path.basename(self.deb)}", text)
        self.assertIn(f"tethra_{self.version}-1+deb13_amd64.deb", text)
        self.assertIn("sh gnome-shell/install-extension.sh ~/.local/share/gnome-shell/extensions", text)
        self.assertIn("man -l tethra.1", text)
        self.assertIn("./tethra --list-monitors", text)
        program = os.path.join(tempfile.mkdtemp(prefix="unpacked-", dir=self.x11.directory), "tethra")
        with open(program, "wb") as unpacked:
            unpacked.write(files["tethra"])
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(["readelf", "--dynamic", program]))
        first = next(name for name in needed if name not in RUNTIMES)
        self.assertIn(f"error while loading shared libraries: {first}: cannot\n    open shared object file", text)

    def test_the_linux_archive_installs_the_extension_for_each_shell(self):
        """Its gnome-shell/ makes the extension's folder for the oldest and
        the newest GNOME Shell it serves, with the entry each one loads."""
        folder = f"tethra-{self.version}-linux-x86_64"
        files = self.files(self.linux, folder)
        unpacked = tempfile.mkdtemp(prefix="unpacked-", dir=self.x11.directory)
        for name, data in files.items():
            if name.startswith("gnome-shell/"):
                os.makedirs(os.path.dirname(os.path.join(unpacked, name)), exist_ok=True)
                with open(os.path.join(unpacked, name), "wb") as file:
                    file.write(data)
        for shell, entry in (("42", "extension-42.js"), ("51", "extension-45.js")):
            with self.subTest(shell=shell):
                home = os.path.join(unpacked, f"home-{shell}")
                installed = run(["sh", os.path.join(unpacked, "gnome-shell", "install-extension.sh"), "-s", shell,
                                 home]).strip()
                self.assertEqual(installed, os.path.join(home, "tethra@tethra"))
                with open(os.path.join(installed, "extension.js"), "rb") as loaded:
                    self.assertEqual(loaded.read(), files[f"gnome-shell/{entry}"])
                with open(os.path.join(installed, "metadata.json"), encoding="utf-8") as metadata:
                    self.assertIn(shell, json.load(metadata)["shell-version"])

    def test_the_windows_archive_has_a_plain_text_for_windows_users(self):
        folder = f"tethra-{self.version}-windows-x64"
        files = self.files(self.windows, folder)
        self.assertEqual(set(files), {"tethra.exe", "README.txt", "LICENSE.txt"})
        for name in ("README.txt", "LICENSE.txt"):
            with self.subTest(name):
                lines = files[name].split(b"\n")
                self.assertEqual(lines[-1], b"")
                self.assertTrue(all(line.endswith(b"\r") for line in lines[:-1]), f"{name}: a line without CR LF")
        text = self.check_text(files)
        self.assertIn("tethra.exe 0 0 1919 1079", text)
        self.assertNotIn("![", text)
        self.assertIsNone(LINK.search(text), "a Markdown link in a plain text")
        for linux in ("Linux", "X11", "apt ", "man ", "./tethra"):
            self.assertNotIn(linux, text)


if __name__ == "__main__":
    unittest.main()
