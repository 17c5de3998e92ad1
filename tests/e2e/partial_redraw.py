#!/usr/bin/python3
"""Frames drawn only where they changed show what whole frames show, in the real
game: started with PINVALE_REDRAW=check, each frame drawn in part over the kept
picture is drawn whole as well and the two compared pixel for pixel; the game logs
every difference. Played as a player does: the intro, the main menu, the mode
selection sliding in, pack 1 and its frames, the deal of frame 2, a pair of cards
sent flying and the pause window sliding in and out. A screenshot of the dealt
table is kept.
"""
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402

CHECKED = re.compile(r"Partial redraws checked: (\d+), differing: (\d+)")


def main():
    args = driver.arguments()
    check = driver.Checks()
    with driver.Desktop() as desktop, tempfile.TemporaryDirectory(prefix="pinvale-e2e-redraw-") as root:
        game = driver.Game(driver.private_install(root, args.install),
                           driver.fresh_home(root, driver.ONE_PLAYER, driver.SECOND_FRAME_OPEN), desktop.display, root,
                           env={"PINVALE_REDRAW": "check"})
        try:
            check(game.wait_for(lambda: "Frames are redrawn: check" in game.text(), 30), "the check is on")
            if not check(game.enter_frame(2), "the main menu leads into frame 2"):
                print(game.tail())
            if check(game.wait_for(lambda: game.tables(), 60), "frame 2 is dealt"):
                game.shot_settled(os.path.join(args.shots, "redraw_dealt.png"))
                state = driver.parse(game.tables()[-1])
                move = driver.choose_move(state)
                count = len(game.tables())
                if move:
                    game.click(*move[0])
                    game.click(*move[1])
                else:
                    game.click(state[3], driver.STOCK_Y)
                check(game.wait_for(lambda: len(game.tables()) > count, 30), "the cards landed")
                game.settle()
                game.click(*driver.PAUSE)
                game.settle()
                game.shot(os.path.join(args.shots, "redraw_pause.png"))
                game.click(510, 213)  # continue
                game.settle()
            text = game.text()
            counts = [(int(a), int(b)) for a, b in CHECKED.findall(text)]
            checked = counts[-1][0] if counts else 0
            print("partial frames checked (as last logged): %d" % checked)
            check(checked > 60, "more than 60 partial frames were checked against whole ones")
            differing = [line for line in text.splitlines() if "differs from the whole frame" in line]
            for line in differing[:10]:
                print(line)
            check(not differing and all(b == 0 for _, b in counts), "no partial frame differed from the whole one")
            check(game.running(), "the game is still running")
        finally:
            game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
