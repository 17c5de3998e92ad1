#!/bin/sh
# Builds the Debian packages (the game and its data) from build/, shows their
# control data and files, reads them with lintian, installs them with apt, renders
# the manual page, starts the installed game under a private Xvfb the way the menu
# does (the desktop entry's Exec line, with the PATH a Debian login has) from an
# unrelated folder with a fresh HOME until its window shows a drawn frame, then
# removes both packages and checks that none of their files are left. Needs root
# (or sudo) for apt.
#
#   ./tools/build.sh && ./tools/desktop/check-deb.sh
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
app_id=com.quillmoor.pinvale
# Debian's /etc/profile gives every login this PATH; /usr/games is on it.
login_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

cd "$root/build"
rm -f pinvale_*.deb pinvale-data_*.deb
cpack -G DEB >/dev/null
game_deb=$(ls pinvale_*.deb)
data_deb=$(ls pinvale-data_*.deb)
for deb in "$game_deb" "$data_deb"; do
    echo "== $deb"
    dpkg-deb -I "$deb"
done
echo "== files"
dpkg-deb -c "$game_deb" | awk '{print $6}'
echo "   ... and $(dpkg-deb -c "$data_deb" | grep -c '\./usr/share/games/pinvale/') entries below /usr/share/games/pinvale in $data_deb:"
dpkg-deb -c "$data_deb" | awk '{print $6}' | grep -v '^\./usr/share/games/pinvale/.*/.' || true
depends=$(dpkg-deb -f "$game_deb" Depends)
for lib in pinvale-data libsdl2 libopenal libvorbis libpugixml; do
    case "$depends" in *"$lib"*) ;; *) echo "FAILED: Depends names no $lib: $depends"; exit 1 ;; esac
done

if command -v lintian >/dev/null; then
    echo "== lintian --pedantic --display-info"
    lintian --pedantic --display-info "$game_deb" "$data_deb" | tee lintian.txt
    if grep -q '^[EW]: ' lintian.txt; then echo "FAILED: lintian reports errors or warnings"; exit 1; fi
else
    echo "== lintian is not installed: packages not read"
fi

echo "== apt install ./$game_deb ./$data_deb"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y "./$game_deb" "./$data_deb"
test -x /usr/games/pinvale
test -d /usr/share/games/pinvale
test -f /usr/share/applications/$app_id.desktop
desktop-file-validate /usr/share/applications/$app_id.desktop
appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml

echo "== man -l /usr/share/man/man6/pinvale.6.gz"
MANWIDTH=80 man -l /usr/share/man/man6/pinvale.6.gz 2>"$root/build/man-warnings.txt" | col -b | tee "$root/build/man-page.txt" | head -20
echo "   ... $(wc -l <"$root/build/man-page.txt") lines"
if [ -s "$root/build/man-warnings.txt" ]; then cat "$root/build/man-warnings.txt"; echo "FAILED: man warns"; exit 1; fi
grep -q -- '--fullscreen' "$root/build/man-page.txt"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/elsewhere"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
i=0; while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
display=":$(cat "$work/display")"
# What the menu runs: the Exec line (field codes such as %f dropped), found on PATH.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/$app_id.desktop | head -1 | sed 's/ *%[a-zA-Z]//g')
echo "== starting the menu entry's Exec line: $exec_line (PATH=$login_path)"
cd "$work/elsewhere"
# shellcheck disable=SC2086
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u SDL_NO_SIGNAL_HANDLERS HOME="$work/home" \
    PATH="$login_path" DISPLAY="$display" PINVALE_NO_DIALOGS=1 ALSOFT_DRIVERS=null \
    $exec_line >"$work/game.log" 2>&1 &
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
# The game the menu started is /usr/games/pinvale, with its data from /usr/share/games.
echo "   running: $(readlink "/proc/$game/exe" 2>/dev/null || echo gone), data: $(readlink "/proc/$game/cwd" 2>/dev/null || echo gone)"
ran=$(readlink "/proc/$game/exe" 2>/dev/null || true)
data=$(readlink "/proc/$game/cwd" 2>/dev/null || true)
# Ask the game to close the way a desktop session does.
kill -TERM "$game" 2>/dev/null || true
wait "$game" || echo "the game ended with $?"

kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
ls -R "$work/home" | head -20

echo "== apt remove pinvale pinvale-data"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y pinvale pinvale-data
left=""
for path in /usr/games/pinvale /usr/share/games/pinvale /usr/share/applications/$app_id.desktop \
            /usr/share/metainfo/$app_id.metainfo.xml /usr/share/icons/hicolor/48x48/apps/$app_id.png \
            /usr/share/icons/hicolor/16x16/apps/$app_id.png /usr/share/man/man6/pinvale.6.gz \
            /usr/share/doc/pinvale /usr/share/doc/pinvale-data; do
    [ -e "$path" ] && left="$left $path"
done
if [ -n "$left" ]; then echo "FAILED: left after removal:$left"; exit 1; fi
if [ -z "$window" ] || [ "$colours" -lt 64 ]; then echo "FAILED: the installed game drew no frame"; cat "$work/game.log"; exit 1; fi
if [ "$ran" != /usr/games/pinvale ] || [ "$data" != /usr/share/games/pinvale ]; then
    echo "FAILED: the menu entry ran $ran with data $data"; exit 1
fi
echo "== the packages install, run from the menu entry and remove cleanly"
