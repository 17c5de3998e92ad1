#!/usr/bin/python3
"""The game's window on a 3840 x 2160 desktop under openbox, as a player meets it.

First windowed start (a player without a remembered size): the window is 2048 x 1536,
twice the game, and a click ends the intro. Resized to 1500 x 900 (xdotool), the
picture is scaled to the window's height and centred, the border images fill the
bands beside it, and a click on the options button at its scaled place opens the
options, which Escape closes. F11 switches to full screen and Alt+Enter back; a
double click on the title bar maximises the window and another gives it back its size.
Closed, the game keeps 1500 x 900 in the players file, and the next start opens at
that size, its intro ended by Enter. Every wait is on a log line or on the window's
size as the X server reports it. Screenshots land in --shots.
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import changed_pixels, region_mean, region_stats  # noqa: E402

SCREEN = (3840, 2160)
OPTIONS = (703, 677)
BACK_BUFFER = re.compile(r"_presentParameters\.BackBufferWidth= (\d+)\n_presentParameters\.BackBufferHeight= (\d+)")


def size_of(game):
    geometry = game.geometry()
    return (geometry[2], geometry[3]) if geometry else None


def wait_size(game, size, limit=20):
    return game.wait_for(lambda: size_of(game) == size, limit)


def drawn_at(game, size):
    """The last back buffer the game logged has this size."""
    sizes = BACK_BUFFER.findall(game.text())
    return bool(sizes) and (int(sizes[-1][0]), int(sizes[-1][1])) == size


def saved_player(game):
    try:
        with open(os.path.join(game.saves, "players.xml")) as f:
            return f.read()
    except OSError:
        return ""


def play_shown(path, game):
    """The main menu's green play button shows where the window's scale puts it."""
    px, py = game.screen(400, 418)  # left of the word, on the green
    side = max(4, int(10 * game.scale))
    red = region_mean(path, px - side, py - side, 2 * side, 2 * side, "Red")
    green = region_mean(path, px - side, py - side, 2 * side, 2 * side, "Green")
    return green > 0.4 and green > red + 0.15


def settled(path, before, game):
    """The picture differs from before and has stopped moving (a window has slid in):
    compared with the screenshot taken the time before."""
    x, y = game.screen(0, 0)
    w, h = int(1024 * game.scale), int(768 * game.scale)
    previous = path + ".previous.png"
    still = os.path.exists(previous) and changed_pixels(previous, path, x, y, w, h) == 0
    shutil.copyfile(path, previous)
    return still and changed_pixels(before, path, x, y, w, h) > w * h // 4


def double_click_title(game, done, tries=5):
    """A double click on the middle of the window's title bar, again until done()."""
    for _ in range(tries):
        x, y, w, h = game.geometry()
        game.xdotool("mousemove", x + w // 2, y - 8)
        game.xdotool("click", "--repeat", "2", "--delay", "80", 1)
        if game.wait_for(done, 3):
            return True
    return False


def first_start(game, shots, check):
    if not check(game.wait_for(lambda: "Window size chosen: 2048x1536" in game.text(), 60),
                 "the first windowed start chooses 2048x1536 for the 3840x2160 work area"):
        print(game.tail())
        return
    check(wait_size(game, (2048, 1536)), "the window is 2048x1536 (now %s)" % (size_of(game),))
    x, y, w, h = game.follow_window()
    print("window at %d,%d, %dx%d" % (x, y, w, h))

    # A click ends the intro of a player who has been here before.
    check(game.click_until(512, 384, lambda: "Intro skipped" in game.text(), tries=10),
          "a click ends the intro")
    check(game.wait_for(lambda: driver.MENU_LINE in game.text(), 30), "the main menu follows the skipped intro")
    full = os.path.join(shots, "window-2048x1536.png")
    check(game.shot_until(full, lambda path: play_shown(path, game), 60),
          "the main menu fills the 2048x1536 window, its play button at twice its place")

    # Resized by the player: the picture follows, scaled and centred, with bands.
    game.xdotool("windowsize", game.window, 1500, 900)
    check(wait_size(game, (1500, 900)), "the window takes 1500x900 (now %s)" % (size_of(game),))
    check(game.wait_for(lambda: "Window size: 1500x900" in game.text() and drawn_at(game, (1500, 900)), 20),
          "the game draws at the window's new size")
    x, y, w, h = game.follow_window()
    check(abs(game.scale - 900 / 768) < 1e-6 and abs(game.origin[0] - (x + 150)) < 1,
          "the picture is 1200x900, 150 pixels from either side")
    resized = os.path.join(shots, "window-1500x900.png")
    # The picture scaled into the middle (the play button at its scaled place), the
    # border images in the bands; the first frames at a new size may take a moment
    # on a loaded machine.
    bands = lambda path: min(region_mean(path, x, y, 150, h), region_mean(path, x + w - 150, y, 150, h)) > 0.04
    check(game.shot_until(resized, lambda path: play_shown(path, game) and bands(path), 60),
          "the picture is scaled and centred with the border images in the bands (left %.3f, right %.3f)"
          % (region_mean(resized, x, y, 150, h), region_mean(resized, x + w - 150, y, 150, h)))

    # A click at the options button's scaled place acts; Escape closes the window.
    check(game.click_until(*OPTIONS, lambda: "nextSceneType: 1" in game.text()),
          "a click on the options button at its scaled place opens the options")
    game.shot_until(os.path.join(shots, "window-1500x900-options.png"), lambda path: settled(path, resized, game), 30)
    closed = game.acted("nextSceneType: 0")
    game.key("Escape")
    check(game.wait_for(closed, 10), "Escape closes the options window")

    # F11 goes full screen; Alt+Enter comes back to the window's size.
    switched = game.acted("Full screen switch asked for")
    game.key("F11")
    check(game.wait_for(switched, 10) and wait_size(game, SCREEN), "F11 gives full screen (now %s)" % (size_of(game),))
    check(game.wait_for(lambda: drawn_at(game, SCREEN), 20), "drawn at the screen's size")
    check(game.wait_for(lambda: 'isFullscreen="true"' in saved_player(game), 10), "the choice is saved at once")
    fullscreen = os.path.join(shots, "window-fullscreen.png")
    game.follow_window()
    check(game.shot_until(fullscreen, lambda path: min(region_mean(path, 0, 0, 400, SCREEN[1]),
                                                       region_mean(path, SCREEN[0] - 400, 0, 400, SCREEN[1])) > 0.04
                          and play_shown(path, game), 60),
          "full screen shows the picture with the border images at both sides")
    switched = game.acted("Full screen switch asked for")
    game.key("alt+Return")
    check(game.wait_for(switched, 10) and wait_size(game, (1500, 900)),
          "Alt+Enter brings the 1500x900 window back (now %s)" % (size_of(game),))
    check(game.wait_for(lambda: 'isFullscreen="false"' in saved_player(game), 10), "and that is saved")

    # Maximised from the title bar and back.
    maximised = lambda: (size_of(game) or (0, 0))[0] >= SCREEN[0] - 10
    check(double_click_title(game, maximised), "a double click on the title bar maximises (now %s)"
          % (size_of(game),))
    size = size_of(game)
    check(game.wait_for(lambda: drawn_at(game, size), 20), "the game draws at the maximised size %s" % (size,))
    game.follow_window()
    check(game.shot_until(os.path.join(shots, "window-maximised.png"), lambda path: play_shown(path, game), 60),
          "the maximised window shows the picture scaled to it")
    check(double_click_title(game, lambda: size_of(game) == (1500, 900)),
          "another gives the window its size back (now %s)" % (size_of(game),))
    check("Window size: %dx%d" % size not in game.text(), "a maximised size is not the window's own")


def second_start(game, check):
    check(wait_size(game, (1500, 900), 60), "the next start opens at the size the player left (now %s)"
          % (size_of(game),))
    check("Window size chosen" not in game.text(), "nothing is chosen anew")
    skipped = lambda: "Intro skipped" in game.text()
    for _ in range(10):
        game.key("Return")
        if game.wait_for(skipped, 1.0):
            break
    check(skipped(), "Enter ends the intro")


def main():
    args = driver.arguments()
    check = driver.Checks()
    with driver.Desktop(SCREEN, window_manager=True) as desktop, \
            tempfile.TemporaryDirectory(prefix="pinvale-e2e-window-") as root:
        # No debug marker: the border images are drawn only outside debugging.
        install = driver.private_install(root, args.install, debug=False)
        home = driver.fresh_home(root, driver.ONE_PLAYER)
        game = driver.Game(install, home, desktop.display, root, tag="first")
        try:
            first_start(game, args.shots, check)
        finally:
            game.stop()
        check('windowSize="1500x900"' in saved_player(game), "the window's size is kept in the players file")
        game = driver.Game(install, home, desktop.display, root, tag="second")
        try:
            second_start(game, check)
        finally:
            game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
