#!/usr/bin/python3
"""The level editor in the real game, in a window of its own Xvfb, driven through xdotool.

A private copy of the installation (hard links; a saved level replaces its link, never
the shared file) carries the debug marker. A fresh HOME holds one player whose second
frame is open. Checked: Space in the level opens the editor in a 1280 x 768 window with
its grey strip; a card added with key 1 is dragged, given the 6 of spades through the
value chooser, moved by an x typed into the card panel's box ("Set properties"), and a
line of cards is drawn and fanned; "Save level" writes the file;
Space goes back to a 1024 x 768 level whose table holds the new card where it was
typed. Screenshots of the editor, the chooser, the card panel, the typed box, the
fanned line and the level afterwards are written to --shots.
"""
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import region_stats  # noqa: E402

TABLE = re.compile(r"table: money=\d+ stock=\d+ turnovers=\d+ stockx=-?\d+ piles=\S* cards=(\S*)")


class Game(driver.Game):
    """Clicked 1:1 from the window's corner: the editor's window is wider than the play
    area, and the level's is not scaled."""

    def settle_origin(self):
        # The window is looked up again: its size changes with the scene.
        self.window = None
        return self.follow_window(scaled=False)

    def move(self, x, y):
        super().move(x, y)
        time.sleep(0.05)

    def click_until(self, x, y, predicate, tries=10):
        """A button clicked again until the game has acted on it: a menu button answers
        only once it is in place, and a busy machine may let a click pass unseen. The
        pointer leaves the button after each click."""
        for attempt in range(tries):
            self.click(x, y, hold=min(0.1 + 0.05 * attempt, 0.4))
            self.move(x, y + 60)
            if self.wait_for(predicate, 1.0):
                return True
        return False


def main():
    args = driver.arguments()
    check = driver.Checks()
    failures = check.failures

    def shot(name):
        return game.shot(os.path.join(args.shots, name))

    game = None
    log_tail = ""
    with driver.Desktop((1280, 1024)) as desktop, tempfile.TemporaryDirectory(prefix="pinvale-e2e-editor-") as root:
        try:
            install = args.install
            original = os.path.join(install, "Resources", "Levels", "Level_1.xml")
            with open(original) as f:
                original_text = f.read()
            game = Game(driver.private_install(root, install),
                        driver.fresh_home(root, driver.ONE_PLAYER, driver.SECOND_FRAME_OPEN), desktop.display, root)
            # After the intro, the main menu: play, then junior mode, pack 1, into frame 2.
            if not check(game.wait_menu(), "the main menu starts after the intro"):
                print(game.tail())
                return check.exit_code()
            game.settle_origin()
            game.enter_frame(2)
            if not check(game.wait_for(lambda: TABLE.search(game.text()), 30), "the level is dealt in and playable"):
                print(game.tail())
                return check.exit_code()
            game.settle_origin()
            game.move(500, 300)
            game.key("space")
            if not check(game.wait_for(lambda: "END INIT! - SCENE_CARD_GAME_EDITOR" in game.text(), 60),
                         "Space opens the editor"):
                print(game.tail())
                return check.exit_code()
            game.wait_for(lambda: (game.settle_origin() or (0, 0, 0, 0))[2:] == (1280, 768), 30)
            x, y, width, height = game.settle_origin()
            check((width, height) == (1280, 768), "the editor's window is 1280 x 768 (%dx%d)" % (width, height))
            # The first frames at the new size may take a moment on a busy machine.
            for _ in range(20):
                editor_shot = shot("editor.png")
                mean, deviation = region_stats(editor_shot, x + 1030, y + 100, 240, 250)
                if abs(mean - 0x44 / 255.0) < 0.03:
                    break
                time.sleep(0.25)
            check(abs(mean - 0x44 / 255.0) < 0.03 and deviation < 0.02, "the panel strip is plain grey (%.3f)" % mean)

            # A card added at a free place, dragged, and given a face in the chooser.
            game.move(900, 200)
            game.key("1")
            game.drag(900, 200, 850, 240)
            check(game.click_until(1124, 50, lambda: "editor: value chooser for card 30" in game.text()),
                  "Set card value opens the chooser")
            game.move(75 * 4 + 37, 116 * 2 + 58)  # 6 of spades, face 30
            chooser_shot = os.path.join(args.shots, "chooser.png")
            game.shot_until(chooser_shot, lambda path: region_stats(path, x, y, 975, 464)[0] > 0.7)
            mean, _ = region_stats(chooser_shot, x, y, 975, 464)
            check(mean > 0.7, "the chooser shows the faces (%.3f)" % mean)
            game.click(75 * 4 + 37, 116 * 2 + 58)
            check(game.wait_for(lambda: "editor: card 30 takes identity 30" in game.text(), 30),
                  "a click on the 6 of spades gives the card its face")
            panel_shot = os.path.join(args.shots, "card_panel.png")
            # The face and the panel's captions come at different frames on a busy machine.
            game.shot_until(panel_shot, lambda path: region_stats(path, x + 850 - 30, y + 240 - 50, 60, 100)[0] > 0.6
                            and region_stats(path, x + 1050, y + 140, 150, 340)[1] > 0.05)
            mean, _ = region_stats(panel_shot, x + 850 - 30, y + 240 - 50, 60, 100)
            check(mean > 0.6, "the card shows its white face where it was dragged (%.3f)" % mean)
            _, deviation = region_stats(panel_shot, x + 1050, y + 140, 150, 340)
            check(deviation > 0.05, "the card panel shows its captions and boxes")

            # x typed into the card panel's first box and applied with "Set properties".
            # The digits type into the box: 1 and 2 do not add cards meanwhile.
            # A busy machine may drop or double a key, as a hurried hand does: the value
            # is typed again until the editor reports it applied.
            applied = None
            for _ in range(6):
                count = game.text().count("Set properties: ")
                game.click(1124 + 70, 150)
                for name in ["BackSpace"] * 6 + ["9", "1", "2"]:
                    game.hold(name)
                time.sleep(0.3)
                shot("typed_x.png")
                game.click(1124, 550)
                if game.wait_for(lambda: game.text().count("Set properties: ") > count, 3):
                    applied = re.findall(r"Set properties: X=(\S*)", game.text())[-1]
                    if applied == "912":
                        break
            check(applied == "912", "the typed x reaches Set properties (%s)" % applied)
            moved_shot = os.path.join(args.shots, "set_properties.png")
            game.shot_until(moved_shot, lambda path: region_stats(path, x + 912 - 30, y + 240 - 50, 60, 100)[0] > 0.6)
            mean, _ = region_stats(moved_shot, x + 912 - 30, y + 240 - 50, 60, 100)
            check(mean > 0.6, "Set properties moves the card to the typed x (%.3f)" % mean)

            # A line of cards, drawn with key 3 held and fanned with X.
            game.move(120, 120)
            game.xdotool("keydown", "3")
            time.sleep(0.1)
            game.drag(120, 120, 520, 160, steps=10)
            game.xdotool("keyup", "3")
            time.sleep(0.1)
            game.xdotool("keydown", "x")
            time.sleep(0.5)
            game.xdotool("keyup", "x")
            time.sleep(0.3)
            shot("line.png")

            check(game.click_until(460, 740, lambda: "editor: level 1 saved to Levels/Level_1.xml" in game.text()),
                  "Save level writes the level file")
            with open(os.path.join(game.dir, "Resources", "Levels", "Level_1.xml")) as f:
                saved = f.read()
            check(saved.startswith('<?xml version="1.0"?>') and 'assignedValue="30"' in saved,
                  "the saved file holds the chosen card")
            check('countOfCards="40"' in saved, "30 cards, the new one and a line of nine are saved")
            with open(original) as f:
                check(f.read() == original_text, "the shared installation keeps its own level file")

            before = len(TABLE.findall(game.text()))
            game.key("space")
            check(game.wait_for(lambda: len(TABLE.findall(game.text())) > before, 60),
                  "Space goes back to the level and it is dealt in")
            game.wait_for(lambda: (game.settle_origin() or (0, 0, 0, 0))[2:] == (1024, 768), 30)
            x, y, width, height = game.settle_origin()
            check((width, height) == (1024, 768), "the level's window is 1024 x 768 (%dx%d)" % (width, height))
            cards = TABLE.findall(game.text())[-1]
            check(re.search(r"(^|;)30:6:912:240;", cards) is not None,
                  "the level's table has the new 6 at (912, 240): " + cards)
            level_shot = os.path.join(args.shots, "level_after.png")
            game.shot_until(level_shot, lambda path: region_stats(path, x + 912 - 30, y + 240 - 50, 60, 100)[0] > 0.6)
            mean, _ = region_stats(level_shot, x + 912 - 30, y + 240 - 50, 60, 100)
            check(mean > 0.6, "the new card lies face up in the level (%.3f)" % mean)
            check("Segmentation" not in game.text() and game.running(), "the game is still running")
            if failures:
                log_tail = "\n".join(line for line in game.text().splitlines() if "nscribe" not in line)[-4000:]
        finally:
            if game:
                game.stop()
    if failures:
        if log_tail:
            print(log_tail)
        return check.exit_code()
    print("editor end-to-end: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
