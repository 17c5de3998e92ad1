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
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_play import Game, choose_move, parse, region_mean  # noqa: E402

SHEET = re.compile(r"score sheet of pack (\d+): marks=(\S*) totals=(\S*)")


# Frames 1 and 2 of pack 1 played (an open frame and a spare), frame 3 open.
PROGRESS = ('<info><level id="0" result="2" specialCards1="4" specialCards2="3" score="7"/>'
            '<level id="1" result="3" specialCards1="8" specialCards2="2" score="0"/>'
            '<level id="2" result="1"/></info>')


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

    def shot(name):
        path = os.path.join(args.shots, name)
        game.shot(path)
        return path

    def sheets():
        return SHEET.findall(game.text())

    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = ":" + xvfb.stdout.readline().decode().strip()
    game = None
    try:
        with tempfile.TemporaryDirectory(prefix="pinvale-e2e-packs-") as root:
            game = Game(root, os.path.dirname(os.path.abspath(args.game)), display, PROGRESS)
            # The main menu takes over once the intro has ended (some 14 s, longer on a
            # busy machine).
            if not check(game.wait_for(lambda: "Intro ended" in game.text(), 90)
                         and game.wait_for(lambda: "currentDistance_button_exit: " in game.text(), 30),
                         "the main menu starts"):
                print(game.text()[-3000:])
                return 1
            # Each click is repeated until the game has acted on it (a busy machine can
            # let a click pass while a button is still sliding into place).
            game.click_until(515, 418, lambda: "nextSceneType: 6" in game.text())  # play
            game.click_until(340, 600, lambda: "nextSceneType: 3" in game.text())  # junior
            if not check(game.wait_for(lambda: "End fInit() LEVELPACKS" in game.text(), 10), "junior leads to the packs"):
                print(game.text()[-3000:])
                return 1
            time.sleep(1.0)
            page1 = shot("packs_page1.png")
            check(game.click_until(919, 428, lambda: "page scroll to page 2" in game.text()), "the next page button")
            time.sleep(1.2)
            page2 = shot("packs_page2.png")
            check(abs(region_mean(page1, 200, 150, 620, 560) - region_mean(page2, 200, 150, 620, 560)) > 0.005,
                  "the second page shows other packs")
            check(game.click_until(102, 428, lambda: "page scroll to page 1" in game.text()), "the previous page button")
            time.sleep(1.2)
            game.click_until(300, 285, lambda: "pack chosen: 1" in game.text())
            if not check(game.wait_for(lambda: len(sheets()) >= 1, 10), "pack 1 leads to its frames"):
                print(game.text()[-3000:])
                return 1
            time.sleep(0.8)
            shot("frames_before.png")
            pack, marks, totals = sheets()[-1]
            check(pack == "1" and marks.startswith("4,3;8,/;,;"), "frames 1 and 2 carry their marks (%s)" % marks)

            game.click_until(515, 236, lambda: "frame chosen: 3" in game.text())
            if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "frame 3 is dealt in and playable"):
                print(game.text()[-3000:])
                return 1
            tried, last_table, trophies_closed = set(), None, 0
            deadline = time.monotonic() + 240
            while time.monotonic() < deadline:
                text = game.text()
                if "finish window:" in text or game.process.poll() is not None:
                    break
                if text.count("START --- showTrophyWindow") > trophies_closed:
                    time.sleep(0.6)
                    game.click(716, 545)
                    trophies_closed += 1
                    time.sleep(0.6)
                    continue
                count = len(game.tables())
                table = game.tables()[-1]
                if table != last_table:
                    tried, last_table = set(), table
                state = parse(table)
                move = choose_move(state, tried)
                if move:
                    tried.add(move)
                    game.click(*move[0])
                    game.click(*move[1])
                else:
                    game.click(state[3], 698)
                game.wait_for(lambda: len(game.tables()) > count or "finish window:" in game.text(), 2)
            if not check(game.wait_for(lambda: "finish window:" in game.text(), 10), "frame 3 is played to its end"):
                print(game.text()[-3000:])
                return 1
            time.sleep(1.0)
            shot("finish.png")
            before = len(sheets())
            for _ in range(3):
                game.click(513, 514)  # the finish window's frames button
                if game.wait_for(lambda: len(sheets()) > before, 5):
                    break
            if not check(len(sheets()) > before, "the finish window leads to the frames"):
                print(game.text()[-3000:])
                return 1
            time.sleep(0.8)
            shot("frames_after.png")
            pack, marks, totals = sheets()[-1]
            frame3 = marks.split(";")[2]
            stored = {lv.get("id"): lv for lv in ET.parse(os.path.join(root, "home", "Documents", "Quillmoor", "Pinvale",
                                                                      "Saves", "player0.xml")).getroot().iter("level")}
            check(frame3 not in (",", ""), "frame 3 shows its marks (%s)" % frame3)
            running = totals.split(",")
            check(len(running) == 11 and running[2] == stored["2"].get("score"),
                  "frame 3's running total is the stored one (%s, stored %s)" % (totals, stored["2"].get("score")))
            print("sheet after frame 3: marks=%s totals=%s" % (marks, totals))

            check(game.click_until(957, 696, lambda: game.text().count("End fInit() LEVELPACKS") >= 2),
                  "close leads to the packs")
            time.sleep(1.0)
            check(game.click_until(957, 704, lambda: game.text().count("currentDistance_button_exit: ") >= 2),
                  "back leads to the main menu")
            time.sleep(1.5)
            shot("menu_again.png")
            check(game.process.poll() is None, "the game is still running")
            game.stop()
            if failures:
                print(game.text()[-4000:])
    finally:
        if game:
            game.stop()
        xvfb.terminate()
        xvfb.wait()
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
