#!/usr/bin/python3
"""The intro as a player sees it, in the real game on its own Xvfb.

Windowed on a 1024 x 768 desktop, screenshots at 1, 1.5, 4 and 4.5 s after the
main loop starts (the first and second logo on black), then at the intro's own
phases, which it logs, at what are 9, 10, 11 and 12 s on an idle machine (the
office, the view through its window fading in and moving while nothing moves
outside the window), the slide-out, and the main menu once the intro has ended. Then full screen
on a 1280 x 1024 and a 1920 x 1080 desktop with a window manager: the border images
fill the space around the 4:3 play area. Every screenshot lands in --shots.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Desktop:
    """An Xvfb of its own, with openbox when asked."""

    def __init__(self, size, window_manager):
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.display = ":" + self.xvfb.stdout.readline().decode().strip()
        self.manager = None
        if window_manager:
            env = dict(os.environ, DISPLAY=self.display)
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def close(self):
        for process in (self.manager, self.xvfb):
            if process:
                process.terminate()
                process.wait()


class Game:
    def __init__(self, root, install, display, fullscreen):
        self.dir = os.path.join(root, "install")
        shutil.copytree(install, self.dir, copy_function=os.link)
        home = os.path.join(root, "home")
        saves = os.path.join(home, "Documents", "Quillmoor", "Pinvale", "Saves")
        os.makedirs(saves)
        with open(os.path.join(saves, "players.xml"), "w") as f:
            f.write('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
                    'isFullscreen="%s"/></players>' % ("true" if fullscreen else "false"))
        env = dict(os.environ)
        env.update(HOME=home, DISPLAY=display, PINVALE_NO_DIALOGS="1", ALSOFT_DRIVERS="null",
                   SDL_NO_SIGNAL_HANDLERS="1")
        for name in ("XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        self.env = env
        self.log_path = os.path.join(root, "game.log")
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([os.path.join(self.dir, "pinvale")], stdout=self.log,
                                        stderr=subprocess.STDOUT, env=env)
        self.held = 0.0  # seconds the game was held still for screenshots

    def text(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def wait_for(self, predicate, limit):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if self.process.poll() is not None:
                return False
            if predicate():
                return True
            time.sleep(0.02)
        return False

    def shot(self, path):
        # The game holds still while the screen is read: on a busy machine reading it
        # takes long enough for the intro to move on to its next phase. The pause
        # counts as one long frame (0.13 s) for the intro.
        stopped = time.monotonic()
        self.process.send_signal(signal.SIGSTOP)
        try:
            subprocess.run(["import", "-window", "root", path], env=self.env, check=True)
        finally:
            self.process.send_signal(signal.SIGCONT)
            self.held += time.monotonic() - stopped

    def sleep_until(self, since, held_since, offset):
        """Until the game has run for offset seconds since `since`, its pauses not counted."""
        time.sleep(max(0.0, since + offset + (self.held - held_since) - time.monotonic()))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def magick(*args):
    return subprocess.run(["convert", *args], capture_output=True, text=True, check=True).stdout.strip()


def mean(path, x, y, w, h, channel="Gray"):
    """Mean of a region, 0 to 1 (Gray, or one of Red, Green, Blue)."""
    if channel == "Gray":
        return float(magick(path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-colorspace", "Gray",
                            "-format", "%[fx:mean]", "info:"))
    return float(magick(path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-channel", channel[0], "-separate",
                        "-format", "%[fx:mean]", "info:"))


def changed_pixels(a, b, x, y, w, h):
    """How many pixels of the region differ noticeably between two screenshots."""
    crop = "%dx%d+%d+%d" % (w, h, x, y)
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3%", "(", a, "-crop", crop, ")",
                          "(", b, "-crop", crop, ")", "null:"], capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))


# The window in the office: frame from (142, 156) to (882, 596); the view inside it.
FRAME = (142, 156, 740, 440)
OUTSIDE = [(0, 0, 1024, 150), (0, 602, 1024, 166), (0, 150, 136, 452), (888, 150, 136, 452)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    shots = os.path.join(args.shots, "intro")
    os.makedirs(shots, exist_ok=True)
    install = os.path.dirname(os.path.abspath(args.game))
    failures = []

    def check(condition, what):
        print(("ok: " if condition else "FAILED: ") + what)
        if not condition:
            failures.append(what)
        return condition

    # The time-lapse, windowed.
    desktop = Desktop("1024x768", False)
    game = None
    try:
        with tempfile.TemporaryDirectory(prefix="pinvale-e2e-intro-") as root:
            game = Game(root, install, desktop.display, False)
            if not check(game.wait_for(lambda: "\nStart" in game.text(), 20), "the game starts"):
                print(game.text()[-3000:])
                return 1
            started = time.monotonic()
            paths = {}

            def shot(name):
                paths[name] = os.path.join(shots, "intro_%s.png" % name)
                game.shot(paths[name])

            for at in (1, 1.5, 4, 4.5):
                game.sleep_until(started, 0.0, at)
                shot("%04.1fs" % at)
            # From the office on the shots follow the intro's own phases, which it logs
            # (its clock runs slower than the wall clock when frames take longer than
            # 0.13 s); on an idle machine these are the times 9, 10, 10.3, 11, 11.1 and
            # 12 s. The office starts at 8 s, the landscape at 9.64 s, the main menu is
            # made at 11.28 s.
            for line, offsets in (("Intro: office", ((1.0, "09s"),)),
                                  ("Intro: landscape", ((0.36, "10s"), (0.7, "view_a"), (1.36, "11s"),
                                                        (1.5, "view_b"), (2.36, "12s")))):
                if not check(game.wait_for(lambda: line in game.text(), 60), line):
                    break
                seen, held = time.monotonic(), game.held
                for offset, name in offsets:
                    game.sleep_until(seen, held, offset)
                    shot(name)
            check(game.wait_for(lambda: "Intro: slide-out" in game.text(), 30), "the slide-out starts")
            time.sleep(0.3)
            game.shot(os.path.join(shots, "slide_out.png"))
            check(game.wait_for(lambda: "Intro ended" in game.text(), 30), "the intro ends")
            time.sleep(1.5)
            after = os.path.join(shots, "after_intro.png")
            game.shot(after)
            check(game.process.poll() is None, "the game is still running")

            # The first logo is opaque from 0.8 to 1.84 s, the second from 3.44 to 4.48 s.
            for at in ("01.5s", "04.5s"):
                check(mean(paths[at], 412, 284, 200, 200) > 0.08, "%s: a logo in the middle" % at)
                check(mean(paths[at], 0, 0, 1024, 200) < 0.01, "%s: black around it" % at)
            check(changed_pixels(paths["01.5s"], paths["04.5s"], 212, 234, 600, 300) > 5000, "another logo at 4.5 s")
            view_a, view_b = paths["view_a"], paths["view_b"]
            check(mean(view_a, 20, 20, 100, 100) > 0.5, "the office's wallpaper")
            check(mean(view_a, 300, 200, 400, 150, "Blue") > mean(view_a, 300, 200, 400, 150, "Red") + 0.1,
                  "the sky through the window")
            moved = changed_pixels(view_a, view_b, *FRAME)
            check(moved > 2000, "the landscape moves (%d pixels)" % moved)
            for region in OUTSIDE:
                still = changed_pixels(view_a, view_b, *region)
                check(still == 0, "nothing moves outside the window %s (%d pixels)" % (region, still))
            check(changed_pixels(view_a, after, 20, 20, 100, 100) > 5000, "the office has slid away")
            game.stop()
            game = None
    finally:
        if game:
            game.stop()
        desktop.close()

    # Full screen: the borders around the play area.
    for size, bars in (("1280x1024", [(0, 0, 1280, 28), (0, 996, 1280, 28)]),
                       ("1920x1080", [(0, 0, 236, 1080), (1684, 0, 236, 1080)])):
        desktop = Desktop(size, True)
        game = None
        try:
            with tempfile.TemporaryDirectory(prefix="pinvale-e2e-intro-") as root:
                game = Game(root, install, desktop.display, True)
                if not check(game.wait_for(lambda: "\nStart" in game.text(), 20), size + ": the game starts"):
                    continue
                time.sleep(1.5)
                logo = os.path.join(shots, "fullscreen_%s_logo.png" % size)
                game.shot(logo)
                view = os.path.join(shots, "fullscreen_%s_office.png" % size)
                if check(game.wait_for(lambda: "Intro: landscape" in game.text(), 60), size + ": the landscape"):
                    time.sleep(0.8)
                    game.shot(view)
                for path in (logo, view):
                    if not os.path.exists(path):
                        continue
                    for region in bars:
                        lit = mean(path, *region)
                        purple = mean(path, *region, channel="Blue") > mean(path, *region, channel="Green")
                        check(lit > 0.04 and purple, "%s: border images at %s (mean %.3f) in %s"
                              % (size, region, lit, os.path.basename(path)))
                game.stop()
                game = None
        finally:
            if game:
                game.stop()
            desktop.close()

    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
