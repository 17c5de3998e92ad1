#!/bin/sh
# Installs missing Debian packages, configures and builds everything into build/
# (the runnable game is assembled in build/install).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup/install-packages.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)"
