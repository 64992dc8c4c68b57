#!/usr/bin/env bash
# Set-up and main job: installs what is needed, builds the plug-in (Release,
# all cores) and installs "BVR Vantelle.vst3" into ~/.vst3.
set -euo pipefail
source "$(dirname "$0")/common.sh"

cmake --build build --target BvrVantelle_VST3 -j "$(nproc)"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/BVR Vantelle.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/BVR Vantelle.vst3"
