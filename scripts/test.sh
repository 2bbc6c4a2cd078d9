#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite (headless; the window smoke test uses Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
./build/app/topple content check
ctest --test-dir build --output-on-failure -j "$(nproc)"
