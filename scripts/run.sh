#!/usr/bin/env bash
# Builds the standalone pedal and launches it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Gravelo_Standalone -j"$(nproc)"
exec build/Source/plugin/Gravelo_artefacts/Release/Standalone/Gravelo "$@"
