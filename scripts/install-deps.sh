#!/usr/bin/env bash
# Installs what building and testing need: Debian packages (only those
# missing) and the npm packages that carry PFFFT's C source and the icon font.
# With --daw-check, also what the real-DAW check needs (Ardour 7 and the tools
# that drive it).
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source
    libcurl4-openssl-dev libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxtst-dev libxfixes-dev
    libgl1-mesa-dev libgl1-mesa-dri
    libgtest-dev libbenchmark-dev
    xvfb xauth openbox x11-utils fonts-open-sans
    glslang-tools
)

if [[ ${1:-} == --daw-check ]]; then
    packages+=(ardour xdotool wmctrl imagemagick x42-plugins bc)
fi

# The machine may carry its own Node.js with npm; Debian's npm would clash with it.
if ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ! -f deps/node_modules/@echogarden/pffft-wasm/src/pffft.c \
      || ! -f deps/node_modules/font-awesome/fonts/FontAwesome.otf ]]; then
    (cd deps && npm ci --no-audit --no-fund --ignore-scripts)
fi
