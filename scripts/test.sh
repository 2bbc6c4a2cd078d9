#!/usr/bin/env bash
# Sets everything up, builds with GCC (build/) and with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-clang/), checks the content and runs the whole test suite on both
# builds (headless; the window smoke tests use Xvfb), runs each fuzz target for 30 s; then builds
# the web game (build-web/) and runs its browser tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The tests need no debug information; the sanitizer build keeps line numbers for its reports.
declare -A debug_info=([gcc]=none [clang]=lines)
for compiler in gcc clang; do
  start=$SECONDS
  DEBUG_INFO=${debug_info[$compiler]} bash scripts/build.sh $compiler
  echo "test.sh: $compiler build took $((SECONDS - start)) s"
done
./build/app/topple content check
for dir in build build-clang; do
  start=$SECONDS
  ctest --test-dir $dir --output-on-failure -j "$(nproc)"
  echo "test.sh: the tests of $dir took $((SECONDS - start)) s"
done
# The Debian package: built, validated, run from a scratch root (docs/packaging.md).
start=$SECONDS
bash scripts/package.sh check
echo "test.sh: the package build and its checks took $((SECONDS - start)) s"
start=$SECONDS
bash scripts/fuzz.sh all 30
echo "test.sh: the fuzz runs took $((SECONDS - start)) s"
start=$SECONDS
bash scripts/web.sh test
echo "test.sh: the web build and its browser tests took $((SECONDS - start)) s"
