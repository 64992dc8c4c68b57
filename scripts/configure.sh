#!/usr/bin/env bash
# Configures the Release build in build/ with ccache (shared by both entry points).
set -euo pipefail

cd "$(dirname "$0")/.."

# JUCE stamps __DATE__/__TIME__; without this ccache would never hit.
export CCACHE_SLOPPINESS=time_macros

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
