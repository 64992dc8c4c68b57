#!/usr/bin/env bash
# Builds and runs every test (under Xvfb with a window manager, since editors
# need a display and every X error fails a test), then
# the third-party VST3 validators on the bundle when ../shared/validators is
# there (as in CI); exits non-zero on any failure. Benchmarks are built but
# not run, apart from a few of bench_editor_openings' fresh processes.
set -euo pipefail
source "$(dirname "$0")/common.sh"

cmake --build build -j "$(nproc)"

(cd build && xvfb-run -a -s "-screen 0 1920x1080x24" ../scripts/with-window-manager.sh ctest --output-on-failure)

validate=../shared/validators/validate

if [[ -e "$validate" ]]; then
    "$validate" "$bundle"
else
    echo "VST3 validators skipped: $validate not found."
fi
