#!/usr/bin/python3
"""The way from the main menu into a frame and back, in the real game in its own Xvfb,
driven with the mouse through xdotool.

A fresh HOME holds one player who has played frames 1 and 2 of pack 1 (an open frame
and a spare) and has frame 3 open. The test goes main menu -> play -> junior -> the
level packs (both pages) -> pack 1 -> its frames -> frame 3, plays that frame to its
finish window (free pairs from the settled table the debug marker makes the level
log, the stock otherwise), takes the finish window's frames button, and checks that
the frames scene shows frame 3's marks and the running totals; then its close button
leads back to the packs and their back button to the menu. Screenshots of both pack
pages, the frames scene before and after, and the menu are written to --shots.
"""
import os
import re
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import JUNIOR, MENU_LINE, PACK_1, PLAY, frame_button, region_mean  # noqa: E402

SHEET = re.compile(r"score sheet of pack (\d+): marks=(\S*) totals=(\S*)")


# Frames 1 and 2 of pack 1 played (an open frame and a spare), frame 3 open.
PROGRESS = ('<info><level id="0" result="2" specialCards1="4" specialCards2="3" score="7"/>'
            '<level id="1" result="3" specialCards1="8" specialCards2="2" score="0"/>'
            '<level id="2" result="1"/></info>')


def main():
    args = driver.arguments()
    check = driver.Checks()
    install = args.install

    with driver.Desktop() as desktop, tempfile.TemporaryDirectory(prefix="pinvale-e2e-packs-") as root:
        game = driver.Game(driver.private_install(root, install), driver.fresh_home(root, driver.ONE_PLAYER, PROGRESS),
                           desktop.display, root)

        def shot(name):
            """The screen once it has come to rest (a page has scrolled, a scene slid in)."""
            path = os.path.join(args.shots, name)
            game.shot_settled(path)
            return path

        def sheets():
            return SHEET.findall(game.text())

        try:
            if not check(game.wait_menu(), "the main menu starts after the intro"):
                print(game.tail())
                return check.exit_code()
            check(game.click_until(*PLAY, lambda: "nextSceneType: 6" in game.text()), "play opens the mode selection")
            game.click_until(*JUNIOR, lambda: "nextSceneType: 3" in game.text())
            if not check(game.wait_for(lambda: "End fInit() LEVELPACKS" in game.text(), 10), "junior leads to the packs"):
                print(game.tail())
                return check.exit_code()
            page1 = shot("packs_page1.png")
            check(game.click_until(919, 428, lambda: "page scroll to page 2" in game.text()), "the next page button")
            page2 = shot("packs_page2.png")
            check(abs(region_mean(page1, 200, 150, 620, 560) - region_mean(page2, 200, 150, 620, 560)) > 0.005,
                  "the second page shows other packs")
            check(game.click_until(102, 428, lambda: "page scroll to page 1" in game.text()), "the previous page button")
            game.settle()
            game.click_until(*PACK_1, lambda: "pack chosen: 1" in game.text())
            if not check(game.wait_for(lambda: len(sheets()) >= 1, 10), "pack 1 leads to its frames"):
                print(game.tail())
                return check.exit_code()
            shot("frames_before.png")
            pack, marks, totals = sheets()[-1]
            check(pack == "1" and marks.startswith("4,3;8,/;,;"), "frames 1 and 2 carry their marks (%s)" % marks)

            game.click_until(*frame_button(3), lambda: "frame chosen: 3" in game.text())
            if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "frame 3 is dealt in and playable"):
                print(game.tail())
                return check.exit_code()
            driver.play_on(game)
            if not check(game.wait_for(lambda: "finish window:" in game.text(), 10), "frame 3 is played to its end"):
                print(game.tail())
                return check.exit_code()
            shot("finish.png")
            before = len(sheets())
            for _ in range(3):
                game.click(513, 514)  # the finish window's frames button
                if game.wait_for(lambda: len(sheets()) > before, 5):
                    break
            if not check(len(sheets()) > before, "the finish window leads to the frames"):
                print(game.tail())
                return check.exit_code()
            shot("frames_after.png")
            pack, marks, totals = sheets()[-1]
            frame3 = marks.split(";")[2]
            stored = {lv.get("id"): lv for lv in ET.parse(os.path.join(game.saves, "player0.xml")).getroot().iter("level")}
            check(frame3 not in (",", ""), "frame 3 shows its marks (%s)" % frame3)
            running = totals.split(",")
            check(len(running) == 11 and running[2] == stored["2"].get("score"),
                  "frame 3's running total is the stored one (%s, stored %s)" % (totals, stored["2"].get("score")))
            print("sheet after frame 3: marks=%s totals=%s" % (marks, totals))

            check(game.click_until(957, 696, lambda: game.count("End fInit() LEVELPACKS") >= 2),
                  "close leads to the packs")
            game.settle()
            check(game.click_until(957, 704, lambda: game.count(MENU_LINE) >= 2), "back leads to the main menu")
            shot("menu_again.png")
            check(game.running(), "the game is still running")
            game.stop()
            if check.failures:
                print(game.tail(4000))
        finally:
            game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
