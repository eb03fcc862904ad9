#!/usr/bin/python3
"""Builds the Debian package from a temporary copy of the source (without its tests), runs lintian
on it and checks what it holds: the files and their owners and modes, nothing from a build tree or
from the tests, the menu entry, icons and AppStream file, one version everywhere, and a Depends field
that is exactly what the program needs at run time: the packages of the libraries its ELF files are
linked against, plus the data it loads that no library scan can see. When run as root it also
installs the package into a throw-away root and purges it again.

Usage: check_package.py SOURCE_DIR PROJECT_VERSION
"""

import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

APP_ID = "nl.smoeltjes.Smoeltjes"
PROGRAM_DIR = "usr/lib/smoeltjes"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

# Packages whose files are loaded at run time without a library link, with the reason.
RUNTIME_DATA = {
    "timgm6mb-soundfont": "the instruments the MIDI tunes are played with",
    "fonts-liberation": "Arial, Times New Roman and Courier New of the design",
    "qt6-image-formats-plugins": "the reader of WebP photos in the own-photos folder",
}
# Libraries the program opens itself at first use (dlopen), so no ELF file names them.
OPENED_AT_FIRST_USE = {
    "libheif1": "the reader of HEIF photos, opened at the first one",
}
# A library whose package does not bring everything it needs to work: the data package it needs.
DATA_FOR_LIBRARY = {
    "libespeak-ng.so": "espeak-ng-data",
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def build_package(source, work, out):
    # Without debug information, which dh_strip takes out of the package anyway: the same files,
    # built in about a quarter less time.
    env = dict(os.environ, DEB_BUILD_OPTIONS="nocheck", DEB_CXXFLAGS_MAINT_STRIP="-g")
    if shutil.which("ccache"):
        # The copy lies in a new folder each run; paths below the base folder are hashed
        # relative to it, so a second run compiles nothing again.
        env.update(CMAKE_CXX_COMPILER_LAUNCHER="ccache", CCACHE_BASEDIR=work, TMPDIR=work)
    log = os.path.join(out, "build.log")
    with open(log, "w") as handle:
        status = subprocess.run([os.path.join(source, "scripts", "package.sh"), out], env=env,
                                stdout=handle, stderr=subprocess.STDOUT).returncode
    if status != 0:
        with open(log) as handle:
            print("".join(handle.readlines()[-60:]))
        sys.exit(f"FAIL: scripts/package.sh ended with status {status}")
    return [os.path.join(out, f) for f in sorted(os.listdir(out)) if f.endswith(".deb")]


def parse_relations(field):
    """Depends text -> list of alternatives, each a list of package names (versions dropped)."""
    groups = []
    for group in filter(None, (g.strip() for g in field.split(","))):
        groups.append([re.sub(r"[\s(\[<].*$", "", alt.strip()).split(":")[0] for alt in group.split("|")])
    return groups


MERGED = ("/usr/lib", "/usr/lib32", "/usr/lib64", "/usr/libx32", "/usr/bin", "/usr/sbin")


def merged_key(path):
    """One spelling for /lib/x and /usr/lib/x, which are the same file on a merged-/usr system."""
    for folder in MERGED:
        if path.startswith(folder + "/"):
            return path[4:]
    return path


class FileOwners:
    """Which installed package holds a file, read once from dpkg's file lists."""

    def __init__(self):
        self.owner = {}
        info = "/var/lib/dpkg/info"
        for name in os.listdir(info):
            if name.endswith(".list"):
                package = name[:-5].split(":")[0]
                with open(os.path.join(info, name), encoding="utf-8", errors="replace") as handle:
                    for line in handle:
                        self.owner.setdefault(merged_key(line.rstrip("\n")), package)

    def __call__(self, path):
        for p in (path, os.path.realpath(path)):
            if merged_key(p) in self.owner:
                return self.owner[merged_key(p)]
        return None


class InstalledPackages:
    """Depends and Provides of the packages installed here, for following dependencies."""

    def __init__(self):
        out = run(["dpkg-query", "-W", "-f", "${Package}\t${Status}\t${Depends}, ${Pre-Depends}\t${Provides}\n"]).stdout
        self.depends = {}
        self.providers = {}
        for line in out.splitlines():
            name, status, depends, provides = line.split("\t")
            if not status.endswith(" installed"):
                continue
            self.depends[name] = parse_relations(depends)
            for provided in parse_relations(provides):
                self.providers.setdefault(provided[0], set()).add(name)

    def resolve(self, name):
        return ({name} if name in self.depends else set()) | self.providers.get(name, set())

    def closure(self, roots):
        seen = set()
        todo = [p for name in roots for p in self.resolve(name)]
        while todo:
            name = todo.pop()
            if name in seen:
                continue
            seen.add(name)
            for group in self.depends.get(name, []):
                for alternative in group:
                    todo.extend(self.resolve(alternative) - seen)
        return seen


def elf_files(root):
    for folder, _, files in os.walk(root):
        for f in files:
            path = os.path.join(folder, f)
            if not os.path.islink(path):
                with open(path, "rb") as handle:
                    if handle.read(4) == b"\x7fELF":
                        yield path


def linked_libraries(elf):
    """(names the file is linked against, {name: path} of everything ldd finds, names not found)."""
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(["readelf", "-d", elf]).stdout)
    found, missing = {}, []
    for line in run(["ldd", elf]).stdout.splitlines():
        m = re.match(r"\s*(\S+) => (.*?)(?: \(0x[0-9a-f]+\))?$", line)
        if not m:
            continue
        if m.group(2) == "not found":
            missing.append(m.group(1))
        else:
            found[m.group(1)] = m.group(2)
    return needed, found, missing


def check_control(deb, version, arch):
    info = run(["dpkg-deb", "-I", deb]).stdout
    print("--- dpkg-deb -I " + os.path.basename(deb))
    print(info)
    field = lambda name: run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    if field("Package") != "smoeltjes":
        fail(f"package name is {field('Package')!r}")
    if field("Version") != version:
        fail(f"package version {field('Version')!r} is not the project's {version!r}")
    if field("Architecture") != arch:
        fail(f"package architecture {field('Architecture')!r} is not {arch!r}")
    if field("Pre-Depends") or field("Recommends"):
        fail("the package pre-depends on or recommends packages")
    # Purging must leave nothing behind: no conffiles, and nothing a maintainer script could make.
    with tempfile.TemporaryDirectory() as control:
        subprocess.run(["dpkg-deb", "-e", deb, control], check=True)
        extra = sorted(set(os.listdir(control)) - {"control", "md5sums"})
    if extra:
        fail(f"control area holds {extra} (conffiles or maintainer scripts)")
    return parse_relations(field("Depends"))


def check_files(deb, root, source, version):
    # Owners and modes as the package states them.
    for line in run(["dpkg-deb", "-c", deb]).stdout.splitlines():
        parts = line.split(None, 5)
        mode, owner, path = parts[0], parts[1], parts[5].split(" -> ")[0]
        if owner != "root/root":
            fail(f"{path} belongs to {owner}")
        if mode[0] != "l" and (mode[5] == "w" or mode[8] == "w"):
            fail(f"{path} can be written by others than root ({mode})")

    expected = {}  # path in the package -> source file it must equal (None: checked below)
    for folder in ("Beeld", "Geluid", "Data"):
        src = os.path.join(source, "assets", folder)
        for f in os.listdir(src):
            expected[f"{PROGRAM_DIR}/{folder}/{f}"] = os.path.join(src, f)
    expected[f"usr/share/applications/{APP_ID}.desktop"] = os.path.join(source, "assets/desktop", APP_ID + ".desktop")
    expected[f"usr/share/metainfo/{APP_ID}.metainfo.xml"] = os.path.join(source, "assets/desktop", APP_ID + ".metainfo.xml")
    for size in ICON_SIZES:
        name = f"usr/share/icons/hicolor/{size}x{size}/apps/smoeltjes.png"
        expected[name] = os.path.join(source, "assets/icons", name.split("icons/", 1)[1])
    for name in (f"{PROGRAM_DIR}/smoeltjes", "usr/games/smoeltjes", "usr/share/man/man6/smoeltjes.6.gz",
                 "usr/share/doc/smoeltjes/copyright", "usr/share/doc/smoeltjes/changelog.gz"):
        expected[name] = None

    present = set()
    for folder, _, files in os.walk(root):
        for f in files:
            present.add(os.path.relpath(os.path.join(folder, f), root))
    for name in sorted(set(expected) - present):
        fail(f"{name} is not in the package")
    for name in sorted(present - set(expected)):
        path = os.path.join(root, name)
        # A module the program loads may lie beside it; nothing else from the build may.
        is_module = (os.path.dirname(name) == PROGRAM_DIR and name.endswith(".so") and path in set(elf_files(root))
                     and "test" not in os.path.basename(name))
        allowed_override = name == "usr/share/lintian/overrides/smoeltjes"
        if not (is_module or allowed_override):
            fail(f"{name} is in the package but is none of the game's files")
    for name, src in expected.items():
        if src and name in present:
            with open(src, "rb") as a, open(os.path.join(root, name), "rb") as b:
                if a.read() != b.read():
                    fail(f"{name} differs from {os.path.relpath(src, source)}")

    link = os.path.join(root, "usr/games/smoeltjes")
    if not os.path.islink(link) or os.readlink(link) != "../lib/smoeltjes/smoeltjes":
        fail("/usr/games/smoeltjes is not a relative link to /usr/lib/smoeltjes/smoeltjes")
    program = os.path.join(root, PROGRAM_DIR, "smoeltjes")
    if os.path.exists(program) and not os.stat(program).st_mode & stat.S_IXOTH:
        fail("the program cannot be run by every user")

    desktop = os.path.join(root, f"usr/share/applications/{APP_ID}.desktop")
    if os.path.exists(desktop):
        text = open(desktop, encoding="utf-8").read()
        for line in ("Exec=smoeltjes", "Icon=smoeltjes", "Type=Application"):
            if line not in text.splitlines():
                fail(f"menu entry lacks {line}")
        result = run(["desktop-file-validate", desktop])
        if result.returncode != 0 or re.search(r": (error|warning): ", result.stdout):
            fail("desktop-file-validate rejects the menu entry:\n" + result.stdout)
    metainfo = os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")
    if os.path.exists(metainfo):
        result = run(["appstreamcli", "validate-tree", "--no-net", "--strict", root])
        if result.returncode != 0:
            fail("appstreamcli rejects the installed tree:\n" + result.stdout + result.stderr)
        releases = re.findall(r'<release version="([^"]+)"', open(metainfo, encoding="utf-8").read())
        if not releases or releases[0] != version:
            fail(f"the newest AppStream release is {releases[:1]}, not {version}")

    # Started with no display and an X11 platform: any window would fail, so it must not open one.
    if os.path.exists(program):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["QT_QPA_PLATFORM"] = "xcb"
        result = run([program, "--version"], env=env, timeout=30)
        if result.returncode != 0 or result.stdout != f"smoeltjes {version}\n":
            fail(f"smoeltjes --version gave {result.stdout!r} with status {result.returncode}")


def check_depends(depends, root):
    """Depends must be exactly the packages of the linked libraries plus the run-time data, and
    every library any ELF file maps at run time must come with those packages."""
    installed = InstalledPackages()
    package_of = FileOwners()
    direct, data = set(), set(RUNTIME_DATA) | set(OPENED_AT_FIRST_USE)
    everything = {}
    for elf in elf_files(root):
        needed, found, missing = linked_libraries(elf)
        name = os.path.relpath(elf, root)
        for lib in missing:
            fail(f"{name} needs {lib}, which is not found")
        for lib in needed:
            if lib not in found:
                continue
            owner = package_of(found[lib])
            if owner is None:
                fail(f"{name} is linked against {found[lib]}, which no package holds")
            else:
                direct.add(owner)
        for lib, path in found.items():
            everything[path] = name
            for prefix, package in DATA_FOR_LIBRARY.items():
                if lib.startswith(prefix):
                    data.add(package)

    named = {alternatives[0] for alternatives in depends}
    for package in sorted(direct - named):
        fail(f"Depends lacks {package}, whose library the program is linked against")
    for package in sorted(data - named):
        fail(f"Depends lacks {package}, which is loaded at run time")
    for package in sorted(named - direct - data):
        fail(f"Depends names {package}, which the program does not need at run time")

    closure = installed.closure(named)
    for path, name in sorted(everything.items()):
        owner = package_of(path)
        if owner is None or owner not in closure:
            fail(f"{path} (mapped by {name}) comes from {owner}, which Depends does not bring")
    print(f"Depends covers the {len(everything)} libraries the ELF files map")


def check_install_and_purge(deb, work):
    """Installs into an empty root and purges again: nothing but dpkg's own records may remain."""
    if os.geteuid() != 0:
        print("SKIP: installing into a throw-away root needs root")
        return
    root = os.path.join(work, "root")
    admin = os.path.join(root, "var/lib/dpkg")
    for sub in ("info", "updates", "triggers"):
        os.makedirs(os.path.join(admin, sub))
    open(os.path.join(admin, "status"), "w").close()
    dpkg = ["dpkg", "--root", root, "--force-depends", "--force-script-chrootless", "--log=/dev/null"]
    for args in (["-i", deb], ["--purge", "smoeltjes"]):
        result = run(dpkg + args)
        if result.returncode != 0:
            fail(f"dpkg {args[0]} into a throw-away root failed:\n{result.stdout}{result.stderr}")
            return
        if args[0] == "-i" and not os.path.exists(os.path.join(root, PROGRAM_DIR, "smoeltjes")):
            fail("dpkg -i did not install the program")
    left = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == "var/lib/dpkg" or rel.startswith("var/lib/dpkg/"):
            continue
        left += [os.path.join(rel, f) for f in files]
    if left:
        fail(f"purge leaves {sorted(left)}")
    else:
        print("installed into a throw-away root with dpkg and purged again: nothing left")


def main():
    source, version = sys.argv[1], sys.argv[2]
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out")
        os.makedirs(out)
        debs = build_package(source, work, out)
        if [os.path.basename(d) for d in debs] != [f"smoeltjes_{version}_{arch}.deb"]:
            sys.exit(f"FAIL: expected only smoeltjes_{version}_{arch}.deb, the build made {debs}")
        deb = debs[0]

        lint = run(["lintian", "--fail-on", "error,warning", "--display-info", "--show-overrides", deb])
        print("--- lintian " + os.path.basename(deb))
        print(lint.stdout + lint.stderr)
        if lint.returncode != 0:
            fail("lintian reports errors or warnings")

        depends = check_control(deb, version, arch)
        root = os.path.join(work, "content")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        check_files(deb, root, source, version)
        check_depends(depends, root)
        check_install_and_purge(deb, work)

    if failures:
        sys.exit(f"{len(failures)} fault(s) in the package")
    print("the package is complete, lintian-clean and depends on what it needs")


if __name__ == "__main__":
    main()
