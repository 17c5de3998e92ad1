#!/usr/bin/python3
"""The real game asked for full screen on a 1280 x 1024 desktop, once without a window
manager (the game covers the screen with its window itself) and once under openbox
(which makes the window full screen): either way the window covers the screen and the
play area is scaled to fit it, centred.

Either way the back buffer the game logs last equals the size its window really has,
and clicks aimed through the mapping that size implies reach what they aim at: the
main menu's play and junior buttons, pack 1 and its second frame lead into the level, and the pause button opens
the pause window (the table behind it changes). Screenshots land in --shots.
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import PAUSE, region_mean  # noqa: E402

BACK_BUFFER = re.compile(r"_presentParameters\.BackBufferWidth= (\d+)\n_presentParameters\.BackBufferHeight= (\d+)")
FULL_SCREEN_PLAYER = ('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
                      'isFullscreen="true" money="500" jokers="0" reshuffles="0"/></players>')


def run(install, shots, with_window_manager, check):
    name = "openbox" if with_window_manager else "bare"
    with driver.Desktop((1280, 1024), with_window_manager) as desktop, \
            tempfile.TemporaryDirectory(prefix="pinvale-e2e-fullscreen-") as root:
        # The debug marker: the table line says the level is dealt.
        game = driver.Game(driver.private_install(root, install),
                           driver.fresh_home(root, FULL_SCREEN_PLAYER, driver.SECOND_FRAME_OPEN), desktop.display, root)
        try:
            if not check(game.wait_menu(), name + ": the main menu starts after the intro"):
                print(game.tail(2000))
                return
            # A window manager settles the mode a moment after the window shows.
            covered = game.wait_for(lambda: game.geometry() == (0, 0, 1280, 1024), 30)
            geometry = game.follow_window()
            if not check(geometry, name + ": the game's window is found"):
                return
            x, y, w, h = geometry
            check(covered, name + ": the window covers the screen (%d,%d %dx%d)" % geometry)

            # Through the main menu as a player goes: play, junior mode, a pack, a frame.
            # Every click goes through the mapping the window's size implies (the game
            # scaled to fit and centred).
            game.enter_frame(2)
            if not check(game.wait_for(lambda: "table: " in game.text(), 30), name + ": the menu clicks reach the level"):
                print(game.tail(2000))
                return
            sizes = BACK_BUFFER.findall(game.text())
            print("%s: window %dx%d at %d,%d; back buffer %s" % (name, w, h, x, y, sizes[-1] if sizes else "none"))
            check(sizes and (int(sizes[-1][0]), int(sizes[-1][1])) == (w, h),
                  name + ": the last back buffer logged is the window's real size")
            left, top = game.screen(300, 150)
            table = (left, top, int(420 * game.scale), int(400 * game.scale))
            # The dealt table is logged once it has settled; the screen shows it at the
            # next frame, later on a busy machine.
            before = os.path.join(shots, "fullscreen-%s-level.png" % name)
            check(game.shot_settled(before, (0, 0, 1280, 1024)), name + ": the dealt table comes to rest")
            level = region_mean(before, *table)
            after = os.path.join(shots, "fullscreen-%s-pause.png" % name)
            # The window's first frames may take long on a loaded machine, and a busy
            # frame can miss a click: the screen is taken until the window shows, and
            # the button is clicked again (held longer) if it does not.
            opened = False
            for attempt in range(3):
                game.click(*PAUSE, hold=0.1 + 0.1 * attempt)
                opened = game.shot_until(after, lambda path: abs(region_mean(path, *table) - level) > 0.03, 5)
                if opened:
                    break
            check(opened, name + ": a click on the pause button opens the pause window")
        finally:
            game.stop()


def main():
    args = driver.arguments()
    check = driver.Checks()
    install = args.install
    run(install, args.shots, False, check)
    run(install, args.shots, True, check)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
