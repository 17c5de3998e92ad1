#!/usr/bin/python3
"""Frame benchmark: what the real game's frames cost on the machine's OpenGL (Mesa's
software rasterizer here), beside a bare SDL2 + OpenGL program that only clears
and presents, built from bench/frames/ in the same run.

Each game runs under its own Xvfb (1024 x 768 in a window, or --fullscreen on a
1920 x 1080 desktop with openbox) with a fresh HOME, as a player plays it: the
intro, the main menu, into frame 2 of pack 1 (the deal), and one pair of cards
sent to the table's piles or each other (a card flight). A preloaded library
(bench/frames/present_clock.c) notes the time of every presented frame; the CPU
time is the process's, all threads, from /proc. For each part it prints

  cpu/frame   CPU milliseconds per presented frame while the part runs
  fps         presented frames per second from its first presented frame to its last
  longest     the longest gap between two presented frames in its first second (ms)

and the idle CPU (percent of one core) in the main menu and on the dealt table once
they have come to rest, with the music playing (the player's default volume) and,
in a second start, with the music at volume 0. The bare program gives the floor:
its CPU per frame and frame rate.

  bench/frames_bench.py                                   # build/install/pinvale
  bench/frames_bench.py --game before=/tmp/old/pinvale --game after=build/install/pinvale
  bench/frames_bench.py --fullscreen

Figures on a machine that other work loads are noisy: the load averages are
printed at start and end; run it again when they were high.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import driver  # noqa: E402
from startup_bench import cpu_seconds  # noqa: E402  (all threads' CPU, from /proc)

IDLE_SECONDS = 5.0
REST_SECONDS = 3.0  # a scene's slides and fades end within this


def build_tools(folder):
    """The preload library and the bare program, compiled now."""
    source = os.path.join(ROOT, "bench", "frames")
    sdl = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True, text=True,
                         check=True).stdout.split()
    clock = os.path.join(folder, "present_clock.so")
    bare = os.path.join(folder, "bare_clear_swap")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", clock, os.path.join(source, "present_clock.c"), "-ldl"],
                   check=True)
    subprocess.run(["cc", "-O2", "-o", bare, os.path.join(source, "bare_clear_swap.c")] + sdl + ["-lGL"],
                   check=True)
    return clock, bare


def presents(path):
    """The monotonic times (s) of the frames presented so far."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return []
    count = len(data) // 8
    return [t / 1e9 for t in struct.unpack("<%dq" % count, data[:count * 8])]


class Watch:
    """CPU and presented frames of one process between two moments."""

    def __init__(self, pid, clock_file):
        self.pid, self.clock_file = pid, clock_file

    def mark(self):
        return time.monotonic(), cpu_seconds(self.pid)

    def part(self, start, end):
        (t0, cpu0), (t1, cpu1) = start, end
        times = [t for t in presents(self.clock_file) if t0 <= t <= t1]
        frames = len(times)
        first = [t for t in times if t <= times[0] + 1.0] if times else []
        gaps = [b - a for a, b in zip(first, first[1:])]
        span = times[-1] - times[0] if frames > 1 else 0.0
        return {"cpu_frame": (cpu1 - cpu0) * 1000.0 / frames if frames else float("nan"),
                "fps": (frames - 1) / span if span > 0 else float("nan"),
                "longest": max(gaps) * 1000.0 if gaps else float("nan"),
                "frames": frames, "seconds": t1 - t0}

    def idle(self, seconds=None):
        # The CPU clock counts in ticks of 10 ms: an idle game's few milliseconds a
        # second need a long stretch (--idle-seconds) to read to a tenth of a percent.
        seconds = seconds or IDLE_SECONDS
        start = self.mark()
        time.sleep(seconds)  # measuring a stretch of time, not waiting for something
        end = self.mark()
        frames = len([t for t in presents(self.clock_file) if start[0] <= t <= end[0]])
        return {"cpu_percent": (end[1] - start[1]) * 100.0 / (end[0] - start[0]), "frames": frames}


def start_game(path, desktop, work, tag, clock, fullscreen, music_volume=None):
    install = os.path.join(work, "install-" + tag)
    if not os.path.isdir(install):
        shutil.copytree(os.path.dirname(path), install, copy_function=os.link)
        open(os.path.join(install, "debug_test.txt"), "w").close()
    players = driver.ONE_PLAYER
    if music_volume is not None:
        players = players.replace('jokers="0"', 'jokers="0" musicVolume="%g"' % music_volume)
    root = os.path.join(work, tag)
    os.makedirs(root, exist_ok=True)
    home = driver.fresh_home(root, players, driver.SECOND_FRAME_OPEN)
    clock_file = os.path.join(root, "presents.bin")
    game = driver.Game(install, home, desktop.display, root, tag,
                       env={"LD_PRELOAD": clock, "PRESENT_CLOCK_FILE": clock_file},
                       arguments=["--fullscreen"] if fullscreen else [])
    return game, Watch(game.process.pid, clock_file)


def play(path, desktop, work, label, clock, fullscreen):
    """One start played through; returns {part: figures}."""
    results = {}
    game, watch = start_game(path, desktop, work, label + "-play", clock, fullscreen)
    try:
        if not game.wait_for(lambda: presents(watch.clock_file), 60):
            raise RuntimeError("%s: no frame presented; log %s" % (label, game.log_path))
        start = watch.mark()
        if not game.wait_for(lambda: "Intro ended" in game.text(), 90):
            raise RuntimeError("%s: the intro did not end" % label)
        results["intro"] = watch.part(start, watch.mark())
        if not game.wait_for(lambda: driver.MENU_LINE in game.text(), 30):
            raise RuntimeError("%s: no main menu" % label)
        game.follow_window()
        game.settle()
        results["menu idle"] = watch.idle()
        if not game.click_until(*driver.PLAY, lambda: "nextSceneType: 6" in game.text()):
            raise RuntimeError("%s: the mode selection did not open" % label)
        game.settle()
        if not (game.click_until(*driver.JUNIOR, lambda: "nextSceneType: 3" in game.text())
                and game.click_until(*driver.PACK_1, lambda: "pack chosen: 1" in game.text())):
            raise RuntimeError("%s: pack 1 could not be chosen" % label)
        game.settle()
        start = watch.mark()
        if not game.click_until(*driver.frame_button(2), lambda: "frame chosen: 2" in game.text()):
            raise RuntimeError("%s: frame 2 could not be chosen" % label)
        # The table is logged once the deal has landed.
        if not game.wait_for(lambda: game.tables(), 60):
            raise RuntimeError("%s: the deal did not land" % label)
        results["deal"] = watch.part(start, watch.mark())
        game.settle()
        results["table idle"] = watch.idle()
        state = driver.parse(game.tables()[-1])
        move = driver.choose_move(state)
        count = len(game.tables())
        start = watch.mark()
        if move:
            game.click(*move[0])
            game.click(*move[1])
        else:
            game.click(state[3], driver.STOCK_Y)
        if not game.wait_for(lambda: len(game.tables()) > count, 30):
            raise RuntimeError("%s: the cards did not land" % label)
        results["flight"] = watch.part(start, watch.mark())
    finally:
        game.stop()
    game, watch = start_game(path, desktop, work, label + "-silent", clock, fullscreen, music_volume=0)
    try:
        if game.wait_menu():
            game.follow_window()
            game.settle()
            results["menu idle, music 0"] = watch.idle()
    finally:
        game.stop()
    return results


def bare(program, desktop, work, clock, fullscreen, seconds=4.0):
    clock_file = os.path.join(work, "bare-presents.bin")
    env = dict(os.environ, DISPLAY=desktop.display, LD_PRELOAD=clock, PRESENT_CLOCK_FILE=clock_file)
    process = subprocess.Popen([program, str(seconds)] + (["--fullscreen"] if fullscreen else []), env=env)
    watch = Watch(process.pid, clock_file)
    deadline = time.monotonic() + 30
    while not presents(clock_file) and time.monotonic() < deadline and process.poll() is None:
        time.sleep(0.02)
    start = watch.mark()
    time.sleep(seconds / 2)  # a stretch of steady frames
    result = watch.part(start, watch.mark())
    process.wait()
    return result


def show(label, results):
    for part, r in results.items():
        if "cpu_percent" in r:
            print("  %-8s %-20s idle CPU %6.2f %% of a core, %d frames presented in %g s" % (
                label, part, r["cpu_percent"], r["frames"], IDLE_SECONDS))
        else:
            print("  %-8s %-20s cpu/frame %6.2f ms  fps %5.1f  longest %6.1f ms  (%d frames in %.1f s)" % (
                label, part, r["cpu_frame"], r["fps"], r["longest"], r["frames"], r["seconds"]))


def main():
    global IDLE_SECONDS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", action="append", default=[],
                        help="label=path of a pinvale executable (default: after=build/install/pinvale)")
    parser.add_argument("--fullscreen", action="store_true", help="1920 x 1080 desktop, the game in full screen")
    parser.add_argument("--keep", help="folder to keep the logs in (default: a temporary one, removed)")
    parser.add_argument("--idle-seconds", type=float, default=IDLE_SECONDS,
                        help="how long each idle stretch is measured (default %(default)s)")
    args = parser.parse_args()
    IDLE_SECONDS = args.idle_seconds
    games = []
    for entry in args.game or ["after=" + os.path.join(ROOT, "build/install/pinvale")]:
        label, _, path = entry.partition("=")
        if not path:
            label, path = "game", entry
        if not os.access(path, os.X_OK):
            sys.exit("not an executable: " + path)
        games.append((label, os.path.abspath(path)))
    work = args.keep or tempfile.mkdtemp(prefix="pinvale-frames-")
    os.makedirs(work, exist_ok=True)
    size = (1920, 1080) if args.fullscreen else (1024, 768)
    print("load before:", os.getloadavg(), flush=True)
    try:
        clock, program = build_tools(work)
        with driver.Desktop(size, window_manager=args.fullscreen) as desktop:
            print("%s, %dx%d" % ("full screen" if args.fullscreen else "window", *size), flush=True)
            show("bare", {"clear and swap": bare(program, desktop, work, clock, args.fullscreen)})
            for label, path in games:
                show(label, play(path, desktop, work, label, clock, args.fullscreen))
    finally:
        print("load after:", os.getloadavg())
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
