#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (with the desktop program),
# the Debian package and its checks, the core under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets replaying their seed corpora, and the
# Windows build of the core, the command-line tool and the window under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON
cmake --build build/release -j "$jobs"
(cd build/release && ctest -j "$jobs" --timeout 600)

scripts/package-test.sh build/package

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_GUI=OFF -DQM_BUILD_BENCH=OFF -DQM_WERROR=ON
cmake --build build/asan -j "$jobs"
# The killed runs check what the file system holds after SIGKILL, which the sanitizers only slow down.
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j "$jobs" --timeout 900 -LE killed)

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQM_BUILD_FUZZ=ON -DQM_BUILD_GUI=OFF -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF -DQM_WERROR=ON
cmake --build build/fuzz -j "$jobs"
(cd build/fuzz && ctest -j "$jobs" --timeout 600 -L fuzz)

scripts/windows-test.sh build/release
