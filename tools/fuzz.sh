#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs one of them.
#
#   ./tools/fuzz.sh                     build every target, list them
#   ./tools/fuzz.sh players 600         fuzz the players reader for 600 seconds
#
# Targets: levelReader players progress statistics font texts. A run starts from
# the committed seeds (fuzz/corpus/<target>) and keeps what it learns in
# build-fuzz/corpus/<target>; a failing input is written to build-fuzz/ and
# belongs, once mended, in fuzz/crashes/<target>, where the normal test run
# replays it. The run is single-job and niced, as the cores are shared.
# Needs clang and libclang-rt-14-dev (or the same for another clang version).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPINVALE_FUZZ=ON -DPINVALE_BUILD_TESTS=OFF -DPINVALE_BUILD_BENCH=OFF \
        "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
fi
targets="levelReader players progress statistics font texts"
if [ $# -eq 0 ]; then
    for t in $targets; do nice -n 19 cmake --build "$build" --target "fuzz_$t"; done
    echo "built: $targets"
    exit 0
fi
target=$1
seconds=${2:-600}
nice -n 19 cmake --build "$build" --target "fuzz_$target"
mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
# Saves go to a memory-backed folder when there is one: every input writes files.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
set -- "$build/corpus/$target" "$root/fuzz/corpus/$target"
if [ -d "$root/fuzz/crashes/$target" ]; then set -- "$@" "$root/fuzz/crashes/$target"; fi
exec nice -n 19 "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
    -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target/" "$@"
