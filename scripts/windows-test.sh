#!/usr/bin/env bash
# The Windows build of the core, the command-line tool and the window: cross-compiled with
# MinGW-w64 (no Qt, benchmarks or fuzz targets), its tests run under Wine, its output
# compared byte for byte with the Linux build's, its game look-up tried against registry
# entries, the window driven on a display of its own, and its release zip made.
#
#   scripts/windows-test.sh LINUX_BUILD
#
# LINUX_BUILD is a finished Linux build with the tests (quillmere-cli and the data writers
# come from there).
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=$1
jobs=$(nproc)

cmake --preset windows
cmake --build --preset windows -j "$jobs"

source scripts/wine-session.sh
trap wine_session_end EXIT
wine_session_start
# Every test; a run that finds none fails. Tests of what Windows cannot do (links without
# the right to make them, FIFOs, two letter cases of one name side by side) skip with a reason.
ctest --test-dir build/windows -j "$jobs" --timeout 600 --output-on-failure --no-tests=error
scripts/windows-compare.sh "$linux_build" build/windows
# Last, as it writes into the prefix's registry.
scripts/windows-game-folder.sh build/windows
wine_session_end
trap - EXIT
# With a Wine session of its own, made once its display is up.
scripts/windows-window-test.sh "$linux_build" build/windows

cmake --build --preset windows-package
# The zip holds the two programs, README.md and LICENSE, and nothing else.
contents=$(cmake -E tar tf build/windows/package/quillmere-*-windows-x86_64.zip | LC_ALL=C sort | tr '\n' ' ')
if [ "$contents" != "LICENSE README.md quillmere-cli.exe quillmere.exe " ]; then
  echo "windows-test: the release zip holds: $contents" >&2
  exit 1
fi
