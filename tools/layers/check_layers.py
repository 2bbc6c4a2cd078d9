#!/usr/bin/python3
"""Holds the code to its layers (docs/architecture.md): fails when a file includes a header of a
layer it may not use, or when a layer's library needs a symbol that only a layer it may not use
defines (a call that runs the wrong way).

    check_layers.py SOURCE_TREE [ARCHIVE_DIR]

With ARCHIVE_DIR (where the build put libtopple_<layer>.a) the symbols are checked too (nm).
"""
import os
import re
import subprocess
import sys

# Each layer and what it may use directly; what those use it may use too.
ENGINE = {
    "core": [],
    "time": ["core"],
    "content": ["core"],
    "physics": ["core"],
    "render": ["content", "time"],
    "audio": ["content", "time"],
    "prefs": ["core"],
    "device": ["render"],
    "ui": ["content", "render", "time"],
    "input": ["content", "physics", "render", "ui"],
    "runtime": ["audio", "device", "input", "prefs"],
}
# The folders above the engine: each may use the engine and the folders before it.
TOP = ["engine", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/(?:([a-z]+)/)?', re.M)


def reach(layer):
    seen, todo = set(), [layer]
    while todo:
        for used in ENGINE[todo.pop()]:
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen | {layer}


def check_includes(root):
    faults = []
    for top in TOP:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                parts = rel.split(os.sep)
                text = open(path, encoding="utf-8").read()
                for m in INCLUDE.finditer(text):
                    to_top, to_layer = m.group(1), m.group(2)
                    if to_top not in TOP:
                        continue
                    if TOP.index(to_top) > TOP.index(top):
                        faults.append("%s includes %s/: %s/ may not use it" % (rel, to_top, top))
                    elif top == "engine" and to_top == "engine" and to_layer:
                        layer = parts[1]
                        if layer in ENGINE and to_layer not in reach(layer):
                            faults.append("%s includes engine/%s/: engine/%s may use only %s"
                                          % (rel, to_layer, layer, ", ".join(sorted(reach(layer) - {layer})) or "nothing"))
    return faults


def symbols(archive):
    out = subprocess.run(["nm", "-C", "--defined-only", "-g", archive], capture_output=True, text=True, check=True).stdout
    defined = {line.split(" ", 2)[2] for line in out.splitlines() if re.match(r"^[0-9a-f]+ [TDBRVWu] ", line)}
    out = subprocess.run(["nm", "-C", "-u", archive], capture_output=True, text=True, check=True).stdout
    undefined = {line.strip()[2:].strip() for line in out.splitlines() if line.strip().startswith("U ")}
    return defined, undefined


def check_symbols(archives):
    table = {layer: symbols(os.path.join(archives, "libtopple_%s.a" % layer)) for layer in ENGINE}
    faults = []
    for layer, (defined, undefined) in table.items():
        allowed = set()
        for used in reach(layer):
            allowed |= table[used][0]
        for other in ENGINE:
            if other in reach(layer):
                continue
            wrong = sorted((undefined - allowed) & table[other][0])
            for sym in wrong[:5]:
                faults.append("engine/%s calls %s, which engine/%s defines" % (layer, sym, other))
    return faults


def main(argv):
    faults = check_includes(argv[1])
    if len(argv) > 2:
        faults += check_symbols(argv[2])
    for f in faults:
        print("layers: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
