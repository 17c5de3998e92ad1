#!/usr/bin/python3
"""The real game asked for full screen on a 1280 x 1024 desktop, once without a window
manager (the window keeps its 1024 x 768) and once under openbox (true full screen).

Either way the back buffer the game logs last equals the size its window really has,
and clicks aimed through the mapping that size implies reach what they aim at: the
main menu's play and junior buttons, pack 1 and its second frame lead into the level, and the pause button opens
the pause window (the table behind it changes). Screenshots land in --shots.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

BACK_BUFFER = re.compile(r"_presentParameters\.BackBufferWidth= (\d+)\n_presentParameters\.BackBufferHeight= (\d+)")
PAUSE_BUTTON = (64, 624)  # game pixels


def region_mean(path, x, y, w, h):
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-colorspace", "Gray",
                          "-format", "%[fx:mean]", "info:"], capture_output=True, text=True, check=True)
    return float(out.stdout.strip())


class Desktop:
    def __init__(self, with_window_manager):
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.display = ":" + self.xvfb.stdout.readline().decode().strip()
        self.wm = None
        if with_window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=self.display),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def stop(self):
        for process in (self.wm, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()


def run(install, shots, with_window_manager, check):
    name = "openbox" if with_window_manager else "bare"
    desktop = Desktop(with_window_manager)
    process = None
    try:
        with tempfile.TemporaryDirectory(prefix="pinvale-e2e-fullscreen-") as root:
            folder = os.path.join(root, "install")
            shutil.copytree(install, folder, copy_function=os.link)
            open(os.path.join(folder, "debug_test.txt"), "w").close()  # the table line says the level is dealt
            home = os.path.join(root, "home")
            saves = os.path.join(home, "Documents", "Quillmoor", "Pinvale", "Saves")
            os.makedirs(saves)
            with open(os.path.join(saves, "players.xml"), "w") as f:
                f.write('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
                        'isFullscreen="true" money="500" jokers="0" reshuffles="0"/></players>')
            with open(os.path.join(saves, "player0.xml"), "w") as f:
                f.write('<info><level id="0" result="2" score="5"/><level id="1" result="1"/></info>')
            env = dict(os.environ)
            env.update(HOME=home, DISPLAY=desktop.display, PINVALE_NO_DIALOGS="1", ALSOFT_DRIVERS="null",
                       SDL_NO_SIGNAL_HANDLERS="1")
            for variable in ("XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER"):
                env.pop(variable, None)
            log_path = os.path.join(root, "game.log")
            with open(log_path, "wb") as log:
                process = subprocess.Popen([os.path.join(folder, "pinvale")], stdout=log, stderr=subprocess.STDOUT,
                                           env=env)

            def text():
                with open(log_path, "rb") as f:
                    return f.read().decode("utf-8", "replace")

            def wait_for(predicate, limit):
                end = time.monotonic() + limit
                while time.monotonic() < end and process.poll() is None:
                    if predicate():
                        return True
                    time.sleep(0.05)
                return False

            # The main menu takes over once the intro has ended (some 14 s, longer on a
            # busy machine).
            if not check(wait_for(lambda: "Intro ended" in text(), 90)
                         and wait_for(lambda: "currentDistance_button_exit: " in text(), 40), name + ": the main menu starts"):
                print(text()[-2000:])
                return
            time.sleep(1.0)  # a window manager settles the mode a moment later
            window = subprocess.run(["xdotool", "search", "--pid", str(process.pid)], env=env, capture_output=True,
                                    text=True).stdout.split()
            if not check(window, name + ": the game's window is found"):
                return
            geometry = dict(line.split("=") for line in subprocess.run(
                ["xdotool", "getwindowgeometry", "--shell", window[-1]], env=env, capture_output=True,
                text=True).stdout.split())
            x, y, w, h = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
            if with_window_manager:
                check((w, h) == (1280, 1024), name + ": a window manager gives true full screen")
            # Where a game pixel is on the screen for that size: the game scaled to fit
            # and centred.
            scale = min(w / 1024.0, h / 768.0)
            ox, oy = (w - 1024 * scale) / 2, (h - 768 * scale) / 2

            def on_screen(gx, gy):
                return x + int(ox + gx * scale + scale / 2), y + int(oy + gy * scale + scale / 2)

            def click(point):
                subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1])], env=env, check=True)
                time.sleep(0.1)
                subprocess.run(["xdotool", "mousedown", "1"], env=env, check=True)
                time.sleep(0.07)
                subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True)
                time.sleep(0.08)

            def click_until(point, predicate):
                for _ in range(20):
                    click(point)
                    if wait_for(predicate, 0.6):
                        return True
                return False

            # Through the main menu as a player goes: play, junior mode, a pack, a frame. Every
            # click goes through the same mapping.
            click_until(on_screen(515, 418), lambda: "nextSceneType: 6" in text())
            click_until(on_screen(340, 600), lambda: "nextSceneType: 3" in text())
            click_until(on_screen(300, 285), lambda: "pack chosen: 1" in text())
            click_until(on_screen(341, 236), lambda: "frame chosen: 2" in text())
            if not check(wait_for(lambda: "table: " in text(), 30), name + ": the menu clicks reach the level"):
                print(text()[-2000:])
                return
            time.sleep(1.0)
            sizes = BACK_BUFFER.findall(text())
            print("%s: window %dx%d at %d,%d; back buffer %s" % (name, w, h, x, y, sizes[-1] if sizes else "none"))
            check(sizes and (int(sizes[-1][0]), int(sizes[-1][1])) == (w, h),
                  name + ": the last back buffer logged is the window's real size")
            target = on_screen(*PAUSE_BUTTON)
            table = (x + int(ox + 300 * scale), y + int(oy + 150 * scale), int(420 * scale), int(400 * scale))
            before = os.path.join(shots, "fullscreen-%s-level.png" % name)
            after = os.path.join(shots, "fullscreen-%s-pause.png" % name)
            subprocess.run(["import", "-window", "root", before], env=env, check=True)
            click(target)
            time.sleep(0.8)
            subprocess.run(["import", "-window", "root", after], env=env, check=True)
            check(abs(region_mean(after, *table) - region_mean(before, *table)) > 0.03,
                  name + ": a click on the pause button opens the pause window")
    finally:
        if process and process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        desktop.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
            print("FAILED: " + what)
        return condition

    install = os.path.dirname(os.path.abspath(args.game))
    run(install, args.shots, False, check)
    run(install, args.shots, True, check)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
