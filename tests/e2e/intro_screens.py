#!/usr/bin/python3
"""The intro as a player sees it, in the real game on its own Xvfb.

Windowed on a 1024 x 768 desktop, screenshots at 1, 1.5, 4 and 4.5 s after the
main loop starts (the first and second logo on black), then at the intro's own
phases, which it logs, at what are 9, 10, 11 and 12 s on an idle machine (the
office, the view through its window fading in and moving while nothing moves
outside the window), the slide-out, and the main menu once the intro has ended. Then full screen
on a 1280 x 1024 and a 1920 x 1080 desktop with a window manager, and on a 1920 x 1080
desktop without one (the game covers the screen itself): the border images fill the
space around the 4:3 play area. Every screenshot lands in --shots.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import changed_pixels  # noqa: E402
from driver import region_mean as mean  # noqa: E402


class Game(driver.Game):
    """One player, windowed or in full screen; screenshots taken with the game held still."""

    def __init__(self, root, install, display, fullscreen):
        players = ('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
                   'isFullscreen="%s"/></players>' % ("true" if fullscreen else "false"))
        super().__init__(driver.private_install(root, install, debug=False), driver.fresh_home(root, players),
                         display, root)
        self.held = 0.0  # seconds the game was held still for screenshots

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
        return path

    def sleep_until(self, since, held_since, offset):
        """Until the game has run for offset seconds since `since`, its pauses not counted."""
        time.sleep(max(0.0, since + offset + (self.held - held_since) - time.monotonic()))


# The window in the office: frame from (142, 156) to (882, 596); the view inside it.
FRAME = (142, 156, 740, 440)
OUTSIDE = [(0, 0, 1024, 150), (0, 602, 1024, 166), (0, 150, 136, 452), (888, 150, 136, 452)]


def main():
    args = driver.arguments()
    shots = os.path.join(args.shots, "intro")
    os.makedirs(shots, exist_ok=True)
    install = args.install
    check = driver.Checks()

    # The time-lapse, windowed.
    desktop = driver.Desktop((1024, 768), False)
    game = None
    try:
        with tempfile.TemporaryDirectory(prefix="pinvale-e2e-intro-") as root:
            game = Game(root, install, desktop.display, False)
            if not check(game.wait_for(lambda: "\nStart" in game.text(), 20), "the game starts"):
                print(game.tail())
                return check.exit_code()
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
            check(game.wait_for(lambda: "Intro: slide-out" in game.text(), 120), "the slide-out starts")
            time.sleep(0.3)
            game.shot(os.path.join(shots, "slide_out.png"))
            check(game.wait_for(lambda: "Intro ended" in game.text(), 120), "the intro ends")
            time.sleep(1.5)
            after = os.path.join(shots, "after_intro.png")
            game.shot(after)
            check(game.running(), "the game is still running")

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
    for (width, height), bars, managed in (((1280, 1024), [(0, 0, 1280, 28), (0, 996, 1280, 28)], True),
                                           ((1920, 1080), [(0, 0, 236, 1080), (1684, 0, 236, 1080)], True),
                                           ((1920, 1080), [(0, 0, 236, 1080), (1684, 0, 236, 1080)], False)):
        size = "%dx%d%s" % (width, height, "" if managed else " bare")
        desktop = driver.Desktop((width, height), managed)
        game = None
        try:
            with tempfile.TemporaryDirectory(prefix="pinvale-e2e-intro-") as root:
                game = Game(root, install, desktop.display, True)
                if not check(game.wait_for(lambda: "\nStart" in game.text(), 20), size + ": the game starts"):
                    continue
                # The window manager makes the window full screen a moment after it is
                # shown, the game takes the new size at its next update and shows it at
                # the frame after: on a busy machine each step comes later, so the first
                # picture is taken once the screen shows the bands (or the limit passes,
                # and the checks below say so).
                check(game.wait_for(lambda: game.geometry() == (0, 0, width, height), 30),
                      size + ": the window covers the screen")

                def bands_lit(path):
                    return all(mean(path, *region) > 0.04 for region in bars)

                logo = os.path.join(shots, "fullscreen_%s_logo.png" % size.replace(" ", "_"))
                game.shot_until(logo, bands_lit, 30)
                view = os.path.join(shots, "fullscreen_%s_office.png" % size.replace(" ", "_"))
                if check(game.wait_for(lambda: "Intro: landscape" in game.text(), 60), size + ": the landscape"):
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

    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
