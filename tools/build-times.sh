#!/usr/bin/env bash
# Prints how long the GCC build takes and how far a change reaches: the clean build (no ccache, a
# fresh folder, DEBUG_INFO=none as scripts/test.sh builds), the rebuild after touching each of a few
# engine headers (how many files recompile, how long), and how many translation units include
# nlohmann/json, through their own includes and through the precompiled header. Run it on the cores
# you may use, e.g. `taskset -c 8-9 bash tools/build-times.sh`; JOBS (2) is the build's job count,
# BUILD_DIR (a new folder under /tmp, removed after) where it builds, HEADERS the headers to touch.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-2}
HEADERS=${HEADERS:-engine/core/TypeRegistry.h engine/physics/PhysicsWorld.h engine/audio/AudioSystem.h engine/time/Clock.h}
KEEP=${BUILD_DIR:+1}
BUILD_DIR=${BUILD_DIR:-$(mktemp -d /tmp/topple-build-times.XXXXXX)}
[ -n "$KEEP" ] || trap 'rm -rf "$BUILD_DIR"' EXIT
export CCACHE_DISABLE=1
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

MEDIA_PREFIX=""
[ "${TOPPLE_SYSTEM_MEDIA:-0}" = 1 ] || MEDIA_PREFIX=$(bash scripts/desktop/deps.sh | tail -n 1)
rm -rf "$BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOPPLE_DEBUG_INFO=none \
  -DTOPPLE_MEDIA_PREFIX="$MEDIA_PREFIX" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc >/dev/null
start=$(now)
cmake --build "$BUILD_DIR" -j "$JOBS" >"$BUILD_DIR/clean.log"
end=$(now)
objects=$(grep -c 'Building C' "$BUILD_DIR/clean.log" || true)
echo "clean build (-j$JOBS): $(seconds "$start" "$end") s, $objects compiles"

for header in $HEADERS; do
  touch "$header"
  start=$(now)
  cmake --build "$BUILD_DIR" -j "$JOBS" >"$BUILD_DIR/touch.log"
  end=$(now)
  echo "touch $header: $(grep -c 'Building CXX' "$BUILD_DIR/touch.log" || true) files rebuild, $(seconds "$start" "$end") s"
done

# Who includes json: each file's own includes, listed by the preprocessor (-M) with the precompiled
# header left out; the precompiled header (cmake/pch/Common.h) gives json to every file of its target.
python3 - "$BUILD_DIR/compile_commands.json" "$JOBS" "$PWD" <<'EOF'
import json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor
entries = [e for e in json.load(open(sys.argv[1])) if "cmake_pch" not in e["file"]]
root = sys.argv[3]
pch_files = sum(1 for e in entries if "cmake_pch.hxx" in e["command"])
pch_targets = len({e["command"].split("-include ")[1].split()[0] for e in entries if "-include " in e["command"]})
def includes(entry):
    args, out, skip = shlex.split(entry["command"]), [], False
    for i, a in enumerate(args):
        if skip:
            skip = False
        elif a in ("-o", "-include"):
            skip = True
        elif a not in ("-c", "-Winvalid-pch"):
            out.append(a)
    deps = subprocess.run(out + ["-M"], cwd=entry["directory"], capture_output=True, text=True, check=True).stdout
    return "nlohmann/json.hpp" in deps, "engine/core/TypeRegistry.h" in deps
with ThreadPoolExecutor(int(sys.argv[2])) as pool:
    found = list(pool.map(includes, entries))
cxx = [e for e in entries if not e["file"].endswith(".c")]
def by_folder(flags):
    counts = {}
    for e, f in zip(entries, flags):
        top = os.path.relpath(e["file"], root).split(os.sep)[0]
        counts.setdefault(top, [0, 0])
        counts[top][0] += f
        counts[top][1] += 1
    return ", ".join(f"{top} {n}/{total}" for top, (n, total) in sorted(counts.items()))
print(f"translation units: {len(entries)} ({len(cxx)} C++)")
print(f"including nlohmann/json by their own includes: {sum(j for j, _ in found)} ({by_folder([j for j, _ in found])})")
print(f"including engine/core/TypeRegistry.h: {sum(t for _, t in found)} ({by_folder([t for _, t in found])})")
print(f"given json by the precompiled header: {pch_files} files of {pch_targets} targets (the header compiled once per target)")
EOF
