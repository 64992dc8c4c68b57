# Shared by the two entry points: installs what is needed and configures the
# Release build in build/ with ccache.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# JUCE stamps __DATE__/__TIME__; without this ccache would never hit.
export CCACHE_SLOPPINESS=time_macros
# Lets a fresh clone in another folder reuse the cache.
export CCACHE_BASEDIR="$PWD"

scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null

# The plug-in bundle the build makes.
bundle="build/BvrVantelle_artefacts/Release/VST3/BVR Vantelle.vst3"
