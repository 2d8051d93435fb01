#!/usr/bin/env python3
"""Checks that every #include of the product folders points down the layers.

Usage: check-layering.py [ROOT]   (ROOT defaults to the repository)

Each product folder may include only the folders its row names; a Qt header
(#include <Q...>) only where QT_ALLOWED says. Prints one line per offence,
FILE:LINE: what is wrong, and exits 1 when there is any.
"""
import pathlib
import re
import sys

CORE = ["model", "analysis", "results", "design", "results_view", "runs"]

# folder -> folders it may include (its own included)
MAY_INCLUDE = {
    "model": ["model"],
    "analysis": ["analysis", "model"],
    "results": ["results", "model"],
    "design": ["design", "analysis", "results", "model"],
    "results_view": ["results_view", "design", "results", "model"],
    "runs": ["runs", "results_view", "design", "analysis", "results", "model"],
    "toolkit": ["toolkit"] + CORE,
    "panels": ["panels", "toolkit", "model"],
    "results_window": ["results_window", "toolkit"] + CORE,
    "apps/fenrik": ["apps/fenrik", "panels", "results_window", "toolkit"] + CORE,
    "apps/brisden": ["apps/brisden", "panels", "toolkit", "model"],
    "apps/fenrik-batch": ["apps/fenrik-batch"] + CORE,
    "apps/fenrik-views": ["apps/fenrik-views", "results_window"] + CORE,
}

# Folders (or single files) that may include a Qt header.
QT_ALLOWED = ["toolkit", "results_window", "apps/fenrik/fenrik_main.cpp",
              "apps/brisden/brisden_main.cpp", "apps/fenrik-views/fenrik_views_main.cpp"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(relative):
    """The product folder a path lies in, the longest match, or None."""
    best = None
    for folder in MAY_INCLUDE:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def qt_allowed(relative):
    return any(relative == a or relative.startswith(a + "/") for a in QT_ALLOWED)


def check(root):
    offences = []
    for folder in MAY_INCLUDE:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            if folder_of(relative) != folder:
                continue  # a deeper product folder checks it
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, start=1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                where = f"{relative}:{number}"
                if kind == "<":
                    if name.startswith("Q") and not qt_allowed(relative):
                        offences.append(f"{where}: <{name}> is a Qt header; only "
                                        + ", ".join(QT_ALLOWED) + " may include Qt")
                    continue
                target = folder_of(name)
                if target is None:
                    continue  # a header beside the file, or not a product folder
                if target not in MAY_INCLUDE[folder]:
                    offences.append(f'{where}: {folder}/ may not include "{name}" '
                                    f"({target}/ is not below it)")
    return offences


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent)
    offences = check(root)
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} include(s) against the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
