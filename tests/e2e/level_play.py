#!/usr/bin/python3
"""The real game in a window of its own Xvfb, played with the mouse through xdotool.

A private copy of the installation (hard links) carries the debug marker, so the
level scene writes the settled table to the log; the test reads it to know where the
free cards lie. A fresh HOME holds one player whose second frame is open; the test goes from the
main menu through play, junior mode, pack 1 and its frames into that frame. Checked:
a matching pair of free cards is removed, the money rises and a floating score
appears; a stock click deals onto the piles; the pause window and the shop open and
close; playing on always reaches the finish window. Screenshots of the level, the
pause window, the shop and the finish window are written to --shots.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import PAUSE, STOCK_Y, choose_move, parse, region_mean  # noqa: E402


def main():
    args = driver.arguments()
    check = driver.Checks()
    install = args.install

    with driver.Desktop() as desktop, tempfile.TemporaryDirectory(prefix="pinvale-e2e-level-") as root:
        game = driver.Game(driver.private_install(root, install),
                           driver.fresh_home(root, driver.ONE_PLAYER, driver.SECOND_FRAME_OPEN),
                           desktop.display, root)
        try:
            # The intro, then the main menu: play, junior mode, pack 1 and its second frame.
            check(game.enter_frame(2), "the main menu leads into the second frame")
            if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "the level is dealt in and playable"):
                print(game.tail())
                return 1
            state = parse(game.tables()[-1])

            # A pair, dealing the stock first until one is free.
            pairs = 0
            for _ in range(30):
                move = choose_move(state)
                count = len(game.tables())
                if move:
                    money_before = state[0]
                    game.click(*move[0])
                    game.click(*move[1])
                    check(game.wait_for(lambda: "floatingScore: " in game.text(), 10), "a floating score appears")
                    game.shot(os.path.join(args.shots, "level.png"))
                    game.wait_for(lambda: len(game.tables()) > count, 5)
                    state = parse(game.tables()[-1])
                    check(state[0] > money_before, "the money rises (%d -> %d)" % (money_before, state[0]))
                    pairs += 1
                    break
                game.click(state[3], STOCK_Y)
                game.wait_for(lambda: len(game.tables()) > count, 5)
                state = parse(game.tables()[-1])
            check(pairs == 1, "a matching pair was found and removed")

            # The stock deals one card onto each pile.
            count = len(game.tables())
            stock_before = state[1]
            game.click(state[3], STOCK_Y)
            game.wait_for(lambda: len(game.tables()) > count, 5)
            state = parse(game.tables()[-1])
            check(state[1] < stock_before and any(v != -1 for v in state[4]), "the stock deals onto the piles")

            # Pause window, then the shop.
            # A window's first frames may take long on a loaded machine: the screen is
            # taken again until it shows (or half a minute has passed).
            level_shot = os.path.join(args.shots, "level_before_pause.png")
            game.shot_settled(level_shot)  # the dealt cards have landed
            table = region_mean(level_shot, 300, 150, 420, 480)
            game.click(*PAUSE)
            pause_shot = os.path.join(args.shots, "pause.png")
            check(game.shot_until(pause_shot, lambda path: abs(region_mean(path, 300, 150, 420, 480) - table) > 0.03),
                  "the pause window covers the table")
            # Continue: the table shows again (clicked again if a busy frame missed it).
            closed_pause = os.path.join(args.shots, "pause_closed.png")
            back = False
            for attempt in range(4):
                game.click(510, 213, hold=0.1 + 0.1 * attempt)
                back = game.shot_until(closed_pause,
                                       lambda path: abs(region_mean(path, 300, 150, 420, 480) - table) < 0.01, 3)
                if back:
                    break
            check(back, "continue closes the pause window")
            game.click(960, 622)
            shop_shot = os.path.join(args.shots, "shop.png")
            table = region_mean(level_shot, 200, 120, 600, 400)
            check(game.shot_until(shop_shot, lambda path: abs(region_mean(path, 200, 120, 600, 400) - table) > 0.03),
                  "the shop covers the table")
            # The close button; on a busy machine a click can fall between frames, so
            # it is clicked again (as a player would) until the shop has gone.
            closed_shot = os.path.join(args.shots, "shop_closed.png")
            shop = region_mean(shop_shot, 200, 120, 600, 400)
            for _ in range(4):
                game.click(692, 495)
                if game.shot_until(closed_shot, lambda path: abs(region_mean(path, 200, 120, 600, 400) - shop) > 0.03, 3):
                    break

            # Play on until the finish window.
            started = time.monotonic()
            moves = driver.play_on(game)
            finished = game.wait_for(lambda: "finish window:" in game.text(), 10)
            print("played %d moves in %.0f s" % (moves, time.monotonic() - started))
            check(finished, "the frame is played to its finish window")
            if finished:
                game.shot_settled(os.path.join(args.shots, "finish.png"))
            check(game.running(), "the game is still running")
            game.stop()
            if check.failures:
                print(game.tail(4000))
        finally:
            game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
