#!/bin/sh
# The real game for ten seconds on the test display, its output captured by
# OpenAL Soft's wave backend: the music it starts must be heard, not silence.
# Usage: game_music_check.sh <installation folder>
set -eu
install=$1
if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: run through tools/test.sh, which starts Xvfb"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/alsoft.conf" <<CONF
[general]
drivers = wave
sample-type = int16
[wave]
file = $work/game.wav
CONF
mkdir -p "$work/docs"
# SIGTERM becomes the window's close request, so the game ends by its own close path.
status=0
ALSOFT_CONF="$work/alsoft.conf" XDG_DOCUMENTS_DIR="$work/docs" PINVALE_NO_DIALOGS=1 \
  timeout -s TERM -k 5 10 "$install/pinvale" > "$work/game.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then
  echo "the game failed with status $status"; tail -20 "$work/game.log"; exit 1
fi
if grep -q "Default sound device not present" "$work/game.log"; then
  echo "the wave device did not open"; exit 1
fi
# The music must play without a gap from its first notes on: a refill thread that
# starts late lets the two queued buffers run dry while the game still loads.
/usr/bin/python3 - "$work/game.wav" <<'PY' || exit 1
import struct, sys
data = open(sys.argv[1], "rb").read()
at, channels, rate, samples = 12, 2, 44100, b""
while at + 8 <= len(data):
    kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
    if kind == b"fmt ":
        channels, rate = struct.unpack("<HI", data[at + 10:at + 16])
    if kind == b"data":
        samples = data[at + 8:]  # the length is a placeholder until the device closes
        break
    at += 8 + size + (size & 1)
values = struct.unpack("<%dh" % (len(samples) // 2), samples[:len(samples) // 2 * 2])
frames = len(values) // channels
loud = 300
first = next((f for f in range(frames) if max(abs(v) for v in values[f * channels:(f + 1) * channels]) > loud), -1)
if first < 0:
    print("no music was heard"); sys.exit(1)
end = min(frames, first + 6 * rate)
longest = run = 0
for f in range(first, end):
    quiet = all(abs(v) <= loud for v in values[f * channels:(f + 1) * channels])
    run = run + 1 if quiet else 0
    longest = max(longest, run)
print("music from %.2f s; longest quiet stretch in the %.1f s after: %.3f s" % (first / rate, (end - first) / rate, longest / rate))
if longest > 0.25 * rate:
    print("the music has a gap"); sys.exit(1)
PY
# The game never closes its device, so the WAV header keeps its placeholder length;
# sox warns and reads what is there.
stats=$(sox "$work/game.wav" -n stat 2>&1 || true)
echo "$stats"
length=$(echo "$stats" | awk -F: '/^Length \(seconds\)/ {gsub(/ /, "", $2); print $2}')
rms=$(echo "$stats" | awk -F: '/^RMS +amplitude/ {gsub(/ /, "", $2); print $2}')
awk -v seconds="${length:-0}" -v rms="${rms:-0}" 'BEGIN {
  if (seconds < 5) { print "captured only " seconds " s"; exit 1 }
  if (rms < 0.01) { print "the captured music is silence (RMS " rms ")"; exit 1 }
  print "captured " seconds " s of music, RMS " rms
}'
