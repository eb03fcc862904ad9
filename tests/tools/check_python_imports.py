#!/usr/bin/python3
"""Every module a Python file of the project imports must come with a fresh Debian 12 machine's set-up.

Reads every Python file under tools/, tests/ and bench/, collects the modules it imports and fails
for any that is neither in Python's standard library, nor one of the project's own files, nor
provided by a Debian package that scripts/install-deps.sh installs.

Usage: check_python_imports.py <source-dir> [install-deps.sh]
"""
import ast
import re
import sys
from pathlib import Path

# Third-party modules the project uses, and the Debian package for /usr/bin/python3 that has them.
DEBIAN_PACKAGE_OF_MODULE = {
    "numpy": "python3-numpy",
    "PIL": "python3-pil",
    "Xlib": "python3-xlib",
    "pyatspi": "python3-pyatspi",
}

SCANNED_FOLDERS = ("tools", "tests", "bench")


def installed_packages(install_script: Path) -> set[str]:
    """The package names in the script's packages=( ... ) list."""
    text = install_script.read_text(encoding="utf-8")
    match = re.search(r"^packages=\((.*?)^\)", text, re.S | re.M)
    if not match:
        raise SystemExit(f"{install_script}: no packages=( ... ) list found")
    lines = (line.split("#", 1)[0] for line in match.group(1).splitlines())
    return {word for line in lines for word in line.split()}


def imported_modules(path: Path) -> set[str]:
    """The top-level names of the modules a file imports (relative imports are the file's own)."""
    tree = ast.parse(path.read_text(encoding="utf-8"), filename=str(path))
    names = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            names.update(alias.name.split(".")[0] for alias in node.names)
        elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module:
            names.add(node.module.split(".")[0])
    return names


def problems(source: Path, install_script: Path) -> list[str]:
    packages = installed_packages(install_script)
    python_files = sorted(p for folder in SCANNED_FOLDERS for p in (source / folder).rglob("*.py"))
    own_modules = {p.stem for p in python_files}
    found = []
    for path in python_files:
        for module in sorted(imported_modules(path)):
            if module in sys.stdlib_module_names or module in own_modules or module == "__future__":
                continue
            where = path.relative_to(source)
            package = DEBIAN_PACKAGE_OF_MODULE.get(module)
            if package is None:
                found.append(f"{where}: imports '{module}', which no Debian package in the table "
                             f"of {Path(__file__).name} provides; add it there and to {install_script.name}")
            elif package not in packages:
                found.append(f"{where}: imports '{module}' from {package}, "
                             f"which {install_script.name} does not install")
    return found


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    source = Path(sys.argv[1]).resolve()
    install_script = Path(sys.argv[2]) if len(sys.argv) == 3 else source / "scripts" / "install-deps.sh"
    found = problems(source, install_script)
    for line in found:
        print(line, file=sys.stderr)
    if not found:
        print("every imported module is in the standard library, the project or an installed package")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
