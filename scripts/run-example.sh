#!/bin/sh
# Builds the module and the command-line program, then runs the main job.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target scriptor
./build/bin/scriptor read examples/form.png --layout examples/form.json
