#!/bin/sh
# Set-up, build and run every test. Tests that need a window run on a private
# Xvfb display started here; sound tests bring their own OpenAL configuration.
#
#   ./tools/test.sh               build into build/ and run every test
#   ./tools/test.sh --sanitize    build everything with AddressSanitizer and
#                                 UndefinedBehaviorSanitizer into build-sanitize/
#                                 and run the whole suite with leak detection on
# Further arguments go to ctest (for example -R players or -L unit).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
    sanitize=1
    shift
fi

if [ "$sanitize" -eq 1 ]; then
    "$root/tools/setup/install-packages.sh"
    build="$root/build-sanitize"
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINVALE_BUILD_BENCH=OFF \
        "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
    cmake --build "$build" -j "$(nproc)"
    # Every report fails the test that caused it; leaks are looked for at every exit.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tools/sanitize/lsan.supp:print_suppressions=0"
else
    "$root/tools/build.sh"
    build="$root/build"
fi

display_number=$(( 90 + $$ % 400 ))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
# -noreset: a server that resets when its last client leaves refuses whoever
# connects meanwhile, and the tests come and go one after another.
Xvfb ":$display_number" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT INT TERM
export DISPLAY=":$display_number"
i=0
while [ ! -e "/tmp/.X11-unix/X$display_number" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done

export PINVALE_NO_DIALOGS=1
cd "$build"
# CTest prints its summary ("100% tests passed, 0 tests failed out of N"), so a
# run that found no tests is visible at a glance.
ctest --output-on-failure --timeout 600 -j 2 "$@"
