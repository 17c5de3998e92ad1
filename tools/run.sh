#!/bin/sh
# Set-up, build and start the game.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
exec "$root/build/install/pinvale" "$@"
