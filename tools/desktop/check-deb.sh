#!/bin/sh
# Builds the Debian package from build/, shows its control data and files, installs
# it with apt, starts the installed game under a private Xvfb from an unrelated
# folder with a fresh HOME until its window shows a drawn frame, then removes the
# package and checks that none of its files are left. Needs root (or sudo) for apt.
#
#   ./tools/build.sh && ./tools/desktop/check-deb.sh
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
app_id=com.quillmoor.pinvale

cd "$root/build"
rm -f pinvale_*.deb
cpack -G DEB >/dev/null
deb=$(ls pinvale_*.deb)
echo "== $deb"
dpkg-deb -I "$deb"
echo "== files"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/share/pinvale/.*/.' || true
echo "   ... and $(dpkg-deb -c "$deb" | grep -c '\./usr/share/pinvale/') entries below /usr/share/pinvale"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libopenal libvorbis libpugixml; do
    case "$depends" in *"$lib"*) ;; *) echo "FAILED: Depends names no $lib: $depends"; exit 1 ;; esac
done

echo "== apt install ./$deb"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb"
test -x /usr/bin/pinvale
test -f /usr/share/applications/$app_id.desktop
desktop-file-validate /usr/share/applications/$app_id.desktop
appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/elsewhere"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
i=0; while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
display=":$(cat "$work/display")"
cd "$work/elsewhere"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u SDL_NO_SIGNAL_HANDLERS HOME="$work/home" \
    DISPLAY="$display" PINVALE_NO_DIALOGS=1 ALSOFT_DRIVERS=null /usr/bin/pinvale >"$work/game.log" 2>&1 &
game=$!
cd "$root/build"
window=""
i=0; while [ -z "$window" ] && [ $i -lt 300 ]; do
    window=$(DISPLAY="$display" xdotool search --class "^$app_id\$" 2>/dev/null | head -1 || true)
    sleep 0.1; i=$((i + 1))
done
colours=0
i=0; while [ -n "$window" ] && [ "$colours" -lt 64 ] && [ $i -lt 100 ]; do
    sleep 0.2
    DISPLAY="$display" import -window "$window" "$work/frame.png" 2>/dev/null || continue
    colours=$(identify -format %k "$work/frame.png")
    i=$((i + 1))
done
cp "$work/frame.png" "$root/build/deb-first-frame.png" 2>/dev/null || true
echo "== window ${window:-none}: $(DISPLAY="$display" xprop -id "${window:-0}" WM_CLASS 2>/dev/null || true), $colours colours drawn"
# Ask the game to close the way a desktop session does.
kill -TERM "$game" 2>/dev/null || true
wait "$game" || echo "the game ended with $?"

kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
ls -R "$work/home" | head -20

echo "== apt remove pinvale"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y pinvale
left=""
for path in /usr/bin/pinvale /usr/share/pinvale /usr/share/applications/$app_id.desktop \
            /usr/share/metainfo/$app_id.metainfo.xml /usr/share/icons/hicolor/48x48/apps/$app_id.png; do
    [ -e "$path" ] && left="$left $path"
done
if [ -n "$left" ]; then echo "FAILED: left after removal:$left"; exit 1; fi
if [ -z "$window" ] || [ "$colours" -lt 64 ]; then echo "FAILED: the installed game drew no frame"; cat "$work/game.log"; exit 1; fi
echo "== the package installs, runs and removes cleanly"
