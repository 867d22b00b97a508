#!/usr/bin/env python3
"""The program's folders stand in layers, and none needs a folder above it.

Checks every #include "..." written in the program's sources and headers, and every header the
compiler read for each of the program's translation units (the dependency files next to their
objects in the build folder), against the order below. A folder may use its own headers and those
of any folder below it; the generated form headers in the build folder are the forms' own.

    include_order.py SOURCE_DIR BUILD_DIR
"""
import pathlib
import re
import sys

# Top to bottom; folders on one line stand side by side and need each other no more than they need
# a folder above them.
LAYERS = [
    ["."],
    ["ui"],
    ["engine"],
    ["highscore"],
    ["application"],
    ["widgets"],
    ["desktop"],
    ["sound", "help"],
    ["language"],
]
DEPTH = {folder: depth for depth, layer in enumerate(LAYERS) for folder in layer}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(relative: pathlib.PurePath):
    """The program folder a path in the source tree belongs to, or None for tests, tools, bench."""
    top = relative.parts[0] if len(relative.parts) > 1 else "."
    return top if top in DEPTH else None


def folder_of_include(name: str):
    """The folder an include names; one without a folder is a header beside the file or a form's
    generated header, the including folder's own."""
    path = pathlib.PurePath(name)
    return folder_of(path) if len(path.parts) > 1 else None


def allowed(user: str, used: str) -> bool:
    return user == used or DEPTH[used] > DEPTH[user]


def main() -> int:
    source = pathlib.Path(sys.argv[1]).resolve()
    build = pathlib.Path(sys.argv[2]).resolve()
    faults = set()

    for path in sorted(source.rglob("*")):
        if path.suffix not in (".h", ".cpp") or build in path.parents:
            continue
        relative = path.relative_to(source)
        user = folder_of(relative)
        if user is None or relative.parts[0].startswith("build"):
            continue
        for name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            used = folder_of_include(name)
            if used is not None and not allowed(user, used):
                faults.add(f"{relative} includes {name}")

    depfiles = list(build.rglob("*.o.d"))
    units = 0
    for depfile in depfiles:
        text = depfile.read_text(encoding="utf-8", errors="replace").replace("\\\n", " ")
        paths = [pathlib.Path(p) for p in text.split(":", 1)[-1].split()]
        if not paths or source not in paths[0].parents or build in paths[0].parents:
            continue
        user = folder_of(paths[0].relative_to(source))
        if user is None:
            continue
        units += 1
        for header in paths[1:]:
            if source not in header.parents or build in header.parents:
                continue
            used = folder_of(header.relative_to(source))
            if used is not None and not allowed(user, used):
                faults.add(f"{paths[0].relative_to(source)} reads {header.relative_to(source)}")

    for fault in sorted(faults):
        print(f"upward: {fault}")
    print(f"{units} translation units of the program read through their dependency files")
    if units == 0:
        print("no dependency files found: build the program first")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
