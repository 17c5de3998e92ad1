#!/usr/bin/python3
"""Moments of the level that only show in play, each reached in the real game with
the mouse and keys through xdotool in its own Xvfb, and photographed.

1. The tenth frame: a quick click (press and release within a few milliseconds)
   opens the pause window; then a strike with every ball (the cheat key) shows a
   trophy window with its prize line before each bonus ball, and the finish window
   with the strike title at the end.
2. The tutorial: its pulsing cards are matched and the stock is dealt as the hints
   ask, up to hint 27 (slot 10 pulses, the arrow points at it), then played on until
   the shop is asked for; the shop opens with hint 7.

Screenshots go to --shots; the log lines of the game prove which window or hint
was on screen when each was taken.
"""
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import PAUSE, STOCK_Y, TROPHY_CLOSE, parse, region_mean  # noqa: E402


def start(root, install, display, progress, cheats=False):
    """One player with two jokers and the given progress; the cheat marker when asked."""
    players = ('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
               'isFullscreen="false" money="500" jokers="2" reshuffles="0"/></players>')
    return driver.Game(driver.private_install(root, install, cheats=cheats),
                       driver.fresh_home(root, players, progress), display, root)


def tenth_frame(install, display, shots, check):
    progress = "<info>" + "".join('<level id="%d" result="2" ball1="5" ball2="3" score="%d"/>' % (i, 8 * (i + 1))
                                  for i in range(9)) + '<level id="9" result="1"/></info>'
    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-moments-") as root:
        game = start(root, install, display, progress, cheats=True)
        try:
            check(game.enter_frame(10, os.path.join(shots, "main_menu.png")), "the main menu leads into the level")
            if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "the tenth frame is dealt in"):
                print(game.tail())
                return
            level_shot = os.path.join(shots, "tenth_level.png")
            game.shot_settled(level_shot)
            pause_shot = os.path.join(shots, "quick_click_pause.png")
            # On a machine loaded by a parallel test run a first quick click was once
            # seen to go unanswered; a second one is allowed and reported.
            opened = False
            table = region_mean(level_shot, 300, 150, 420, 480)
            for attempt in (1, 2):
                took = game.quick_click(*PAUSE)
                print("quick click %d: press and release sent back to back (xdotool call %.1f ms)"
                      % (attempt, took * 1000))
                opened = game.shot_until(pause_shot, lambda path: abs(region_mean(path, 300, 150, 420, 480) - table) > 0.03,
                                         5)
                if opened:
                    break
                print("quick click %d was not answered" % attempt)
            check(opened, "a quick click opens the pause window")
            # Continue, pressed again until the pause window has gone from the table.
            check(game.click_until(510, 213, lambda: abs(region_mean(game.shot(pause_shot), 300, 150, 420, 480) - table)
                                   < 0.01), "continue closes the pause window")

            # A strike with the first ball and with both bonus balls.
            for ball, trophy in enumerate((9, 10, 11)):
                shown = game.count("START --- showTrophyWindow")
                game.settle()
                game.key("w")
                if not check(game.wait_for(lambda: game.count("START --- showTrophyWindow") > shown, 30),
                             "ball %d: the trophy window opens" % (ball + 1)):
                    break
                game.shot_settled(os.path.join(shots, "tenth_trophy_%d.png" % trophy))
                check("finish window:" not in game.text(), "ball %d: no finish window under the trophy" % (ball + 1))
                inits = game.count("START INIT! --- SCENE_CARD_GAME_LEVEL")
                # The window slides in slower than the clock on a busy machine: its close
                # button is pressed again until the game goes on.
                if ball < 2:
                    check(game.click_until(*TROPHY_CLOSE,
                                           lambda: game.count("START INIT! --- SCENE_CARD_GAME_LEVEL") > inits),
                          "ball %d: the bonus ball follows the trophy window" % (ball + 1))
                    game.wait_for(lambda: game.text().rfind("table: ") > game.text().rfind("START INIT!"), 30)
                else:
                    game.click_until(*TROPHY_CLOSE, lambda: "finish window:" in game.text())
            check(game.wait_for(lambda: "finish window: X/X/X" in game.text(), 30), "the finish window shows X/X/X")
            game.shot_settled(os.path.join(shots, "tenth_finish.png"))
            check(game.running(), "the game is still running")
        finally:
            game.stop()
            if os.environ.get("PINVALE_E2E_LOG"):
                print(game.tail(6000))


def tutorial(install, display, shots, check):
    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-tutorial-") as root:
        game = start(root, install, display, '<info><level id="0" result="1"/></info>')
        try:
            check(game.enter_frame(1), "the main menu leads into the tutorial")
            if not check(game.wait_for(lambda: "showHint: 2" in game.text(), 30), "the tutorial starts with hint 2"):
                print(game.tail())
                return
            time.sleep(0.5)
            game.shot(os.path.join(shots, "tutorial_hint2.png"))
            game.click(340, 506)  # the two pulsing cards
            game.click(420, 506)
            check(game.wait_for(lambda: "showHint: 3" in game.text(), 10), "a pin uncovered: hint 3")
            time.sleep(0.8)
            game.click(380, 454)
            game.click(740, 506)
            check(game.wait_for(lambda: "showHint: 28" in game.text(), 10), "hint 28 follows")
            time.sleep(1.0)
            game.shot(os.path.join(shots, "tutorial_hint28.png"))
            state = parse(game.tables()[-1])
            stock_x = state[3]
            game.click(stock_x, STOCK_Y)
            if not check(game.wait_for(lambda: "showHint: 27" in game.text(), 10), "hint 27 follows"):
                return
            time.sleep(1.2)
            # Slot 10 (at 100, 506) pulses; the card beside it (slot 11) does not.
            pulsing, steady = [], []
            for k in range(4):
                path = os.path.join(shots, "tutorial_hint27%s.png" % ("" if k == 0 else "_%d" % k))
                game.shot(path)
                pulsing.append(region_mean(path, 65, 450, 70, 110))
                steady.append(region_mean(path, 195, 450, 70, 110))
                time.sleep(0.2)
            print("slot 10 brightness %s, slot 11 %s" % (["%.4f" % v for v in pulsing], ["%.4f" % v for v in steady]))
            check(max(pulsing) - min(pulsing) > 0.003 and max(steady) - min(steady) < 0.001,
                  "hint 27 pulses slot 10 and nothing beside it")

            # Play on with free pairs and the stock until the shop is asked for.
            driver.play_on(game, until="showHint: 6", limit=150)
            if not check("showHint: 6" in game.text(), "the tutorial asks for the shop (hint 6)"):
                print(game.tail(4000))
                return
            game.shot_settled(os.path.join(shots, "tutorial_hint6.png"))
            # The hint's arrow may still be sliding in on a busy machine: the shop button
            # is pressed again until the shop has opened.
            if not check(game.click_until(960, 622, lambda: "showHint: 7" in game.text(), tries=10, wait=3.0),
                         "the shop opens with hint 7"):
                print(game.tail(4000), "exit code", game.process.poll())
            game.shot_settled(os.path.join(shots, "tutorial_hint7.png"))
            check(game.running(), "the game is still running")
        finally:
            game.stop()
            if os.environ.get("PINVALE_E2E_LOG"):
                print(game.tail(6000))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", choices=["tenth", "tutorial"])
    args = driver.arguments(parser)
    check = driver.Checks()
    install = args.install
    with driver.Desktop() as desktop:
        if args.only in (None, "tenth"):
            tenth_frame(install, desktop.display, args.shots, check)
        if args.only in (None, "tutorial"):
            tutorial(install, desktop.display, args.shots, check)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
