#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (no display, no sound device),
# once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$(mktemp -d)"
export QTEST_FUNCTION_TIMEOUT=120000
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

"$root/scripts/build.sh" "$root/build"
# Includes the one build of the Debian package (label package), from a copy of the sources.
ctest --test-dir "$root/build" --output-on-failure -j 2 -LE e2e
# The one test that plays the installed program with its real timers, through the accessibility bus.
ctest --test-dir "$root/build" --output-on-failure -L e2e

# Bounded fuzzing of the readers of every file the game takes in (scores, help, settings, progress,
# photos and their names, its own pictures; clang + libFuzzer, ASan + UBSan): nine targets two at a
# time for 10 s each, about 50 s of fuzzing, plus the build.
"$root/tests/fuzz/run_fuzzers.sh" 10

"$root/scripts/build.sh" "$root/build-sanitize" -DSMOELTJES_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build-sanitize" --output-on-failure -j 2 -LE 'e2e|package'
