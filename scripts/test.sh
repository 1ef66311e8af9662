#!/bin/sh
# Builds everything and runs the whole test suite twice: in a normal build
# and in an address + undefined-behaviour sanitizer build.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
JOBS=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIPTOR_WERROR=ON
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 600

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSCRIPTOR_SANITIZE=ON \
  -DSCRIPTOR_BENCHMARKS=OFF -DSCRIPTOR_WERROR=ON
cmake --build build-asan -j "$JOBS"
ctest --test-dir build-asan --output-on-failure -j "$JOBS" --timeout 900
echo "All tests passed (normal and sanitizer builds)."
