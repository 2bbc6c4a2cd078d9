#!/usr/bin/env bash
# Sets everything up, builds with GCC (build/) and with clang (build-clang/), checks the content and
# runs the whole test suite on both builds (headless; the window smoke tests use Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
for compiler in gcc clang; do
  start=$SECONDS
  bash scripts/build.sh $compiler
  echo "test.sh: $compiler build took $((SECONDS - start)) s"
done
./build/app/topple content check
for dir in build build-clang; do
  start=$SECONDS
  ctest --test-dir $dir --output-on-failure -j "$(nproc)"
  echo "test.sh: the tests of $dir took $((SECONDS - start)) s"
done
