#!/usr/bin/python3
"""Professional mode in the real game, driven with the mouse in its own Xvfb.

A player who has opened junior pack 2 chooses professional, pack 1 and Start: frame 1
is dealt, played to its finish, and the finish window's continue leads straight on to
frame 2, as a professional pack is played in order. The professional results live in
their own file (player0_p.xml) and the junior file is left as it was. After a restart,
professional, pack 1 and Continue carry on at frame 2 with frame 1's result kept.
Screenshots of the packs, the professional panel and the finish window land in --shots.
"""
import os
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import PACK_1, PLAY, PROFESSIONAL  # noqa: E402

# The tutorial played, frame 2 of pack 1 open, and pack 2 open: professional mode is open.
JUNIOR_PROGRESS = ('<info><level id="0" result="2" score="5"/><level id="1" result="1"/>'
                   '<level id="10" result="1"/></info>')
# The professional panel of a pack.
START, CONTINUE = (497, 200), (497, 307)
FINISH_CONTINUE = (513, 407)


def levels(path):
    """level id -> result of a progress file (an empty table when there is none)."""
    if not os.path.exists(path):
        return {}
    return {lv.get("id"): int(lv.get("result", "0")) for lv in ET.parse(path).getroot().iter("level")}


def main():
    args = driver.arguments()
    check = driver.Checks()
    install = args.install

    with driver.Desktop() as desktop, tempfile.TemporaryDirectory(prefix="pinvale-e2e-pro-") as root:
        folder = driver.private_install(root, install)
        home = driver.fresh_home(root, driver.ONE_PLAYER, JUNIOR_PROGRESS)
        saves = os.path.join(home, driver.SAVES)
        game = None

        def shot(name):
            """The screen once it has come to rest (a window or dialog has slid)."""
            path = os.path.join(args.shots, name)
            game.shot_settled(path)
            return path

        def to_pack_panel():
            """Main menu -> play -> professional -> pack 1, its panel open."""
            return (check(game.wait_menu(), "the main menu starts after the intro")
                    and check(game.click_until(*PLAY, lambda: "nextSceneType: 6" in game.text()),
                              "play opens the mode selection")
                    and check(game.click_until(*PROFESSIONAL, lambda: "nextSceneType: 3" in game.text()),
                              "professional leads on with junior pack 2 open")
                    and check(game.wait_for(lambda: "End fInit() LEVELPACKS" in game.text(), 15), "the packs")
                    and check(game.click_until(*PACK_1, lambda: "pack chosen: 1" in game.text()),
                              "pack 1 asks how to begin"))

        try:
            # ---- first start: Start, frame 1 to its finish, continue to frame 2
            game = driver.Game(folder, home, desktop.display, root, "1")
            if not to_pack_panel():
                print(game.tail())
                return check.exit_code()
            shot("professional_panel.png")
            if not check(game.click_until(*START, lambda: "frame 1 of pack 1 (professional)" in game.text()),
                         "Start deals frame 1"):
                print(game.tail())
                return check.exit_code()
            if check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "frame 1 is dealt in and playable"):
                driver.play_on(game)
            if not check(game.wait_for(lambda: "finish window:" in game.text(), 10), "frame 1 is played to its end"):
                print(game.tail())
                return check.exit_code()
            shot("professional_finish.png")
            check(game.click_until(*FINISH_CONTINUE, lambda: "frame 2 of pack 1 (professional)" in game.text()),
                  "continue goes straight on to frame 2")
            professional = levels(os.path.join(saves, "player0_p.xml"))
            check(professional.get("0", 0) >= 2 and professional.get("1") == 1,
                  "frame 1's result and frame 2 opened are in the professional file (%s)" % professional)
            junior = levels(os.path.join(saves, "player0.xml"))
            check(junior == {"0": 2, "1": 1, "10": 1}, "the junior results are as they were (%s)" % junior)
            game.stop()

            # ---- second start: Continue carries on at frame 2
            game = driver.Game(folder, home, desktop.display, root, "2")
            if not to_pack_panel():
                print(game.tail())
                return check.exit_code()
            game.settle()
            check(game.click_until(*CONTINUE, lambda: "frame 2 of pack 1 (professional)" in game.text()),
                  "Continue after a restart goes on at frame 2")
            check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "frame 2 is dealt in")
            check(levels(os.path.join(saves, "player0_p.xml")).get("0", 0) >= 2, "frame 1's result is kept")
            check(game.running(), "the game is still running")
            if check.failures:
                print(game.tail(4000))
        finally:
            if game:
                game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
