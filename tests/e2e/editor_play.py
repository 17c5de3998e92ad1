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
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TABLE = re.compile(r"table: money=\d+ stock=\d+ turnovers=\d+ stockx=-?\d+ piles=\S* cards=(\S*)")


class Game:
    def __init__(self, root, install, display):
        self.dir = os.path.join(root, "install")
        shutil.copytree(install, self.dir, copy_function=os.link)
        open(os.path.join(self.dir, "debug_test.txt"), "w").close()
        home = os.path.join(root, "home")
        saves = os.path.join(home, "Documents", "Quillmoor", "Pinvale", "Saves")
        os.makedirs(saves)
        with open(os.path.join(saves, "players.xml"), "w") as f:
            f.write('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
                    'isFullscreen="false" money="500" jokers="0" reshuffles="0"/></players>')
        with open(os.path.join(saves, "player0.xml"), "w") as f:
            f.write('<info><level id="0" result="2" score="5"/><level id="1" result="1"/></info>')
        env = dict(os.environ)
        env.update(HOME=home, DISPLAY=display, PINVALE_NO_DIALOGS="1", ALSOFT_DRIVERS="null",
                   SDL_NO_SIGNAL_HANDLERS="1")
        for name in ("XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        self.env = env
        self.log_path = os.path.join(root, "game.log")
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([os.path.join(self.dir, "pinvale")], stdout=self.log,
                                        stderr=subprocess.STDOUT, env=env)
        self.origin = (0, 0)

    def text(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def wait_for(self, predicate, limit=10.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if self.process.poll() is not None:
                return False
            if predicate():
                return True
            time.sleep(0.05)
        return False

    def xdo(self, *arguments):
        return subprocess.run(["xdotool"] + [str(a) for a in arguments], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def geometry(self):
        """The game window's position and size on the screen."""
        for window in self.xdo("search", "--name", "Pinvale").split():
            values = dict(line.split("=", 1) for line in
                          self.xdo("getwindowgeometry", "--shell", window).split() if "=" in line)
            if int(values["WIDTH"]) >= 1024:
                return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
        return None

    def settle_origin(self):
        geometry = self.geometry()
        self.origin = geometry[:2]
        return geometry

    # Game pixels to screen pixels.
    def move(self, x, y):
        self.xdo("mousemove", self.origin[0] + x, self.origin[1] + y)
        time.sleep(0.05)

    def click(self, x, y):
        # As a hand does it: over the spot for a few frames, the button held for a few
        # (buttons react to a release after a press seen in an earlier frame).
        self.move(x, y)
        time.sleep(0.1)
        self.xdo("mousedown", 1)
        time.sleep(0.1)
        self.xdo("mouseup", 1)
        time.sleep(0.15)

    def click_until(self, x, y, predicate, tries=10):
        """A button clicked again until the game has acted on it: a menu button answers
        only once it is in place, and a busy machine may let a click pass unseen."""
        for _ in range(tries):
            self.click(x, y)
            self.move(x, y + 60)
            if self.wait_for(predicate, 1.0):
                return True
        return False

    def drag(self, x0, y0, x1, y1, steps=8):
        self.move(x0, y0)
        self.xdo("mousedown", 1)
        time.sleep(0.07)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        # Held still at the end for a few frames, so the last position is taken.
        time.sleep(0.3)
        self.xdo("mouseup", 1)
        time.sleep(0.12)

    def hold(self, name):
        """A key held for a few frames, as a finger presses it."""
        self.xdo("keydown", name)
        time.sleep(0.08)
        self.xdo("keyup", name)
        time.sleep(0.08)

    def key(self, name):
        self.xdo("key", name)
        time.sleep(0.12)

    def shot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def region_stats(path, x, y, w, h):
    """Mean and standard deviation of the grey level in a screen region (0-1)."""
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-colorspace", "Gray",
                          "-format", "%[fx:mean] %[fx:standard_deviation]", "info:"],
                         capture_output=True, text=True, check=True)
    mean, deviation = out.stdout.split()
    return float(mean), float(deviation)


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

    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = ":" + xvfb.stdout.readline().decode().strip()
    game = None
    log_tail = ""
    try:
        with tempfile.TemporaryDirectory(prefix="pinvale-e2e-editor-") as root:
            original = os.path.join(os.path.dirname(os.path.abspath(args.game)), "Resources", "Levels", "Level_1.xml")
            with open(original) as f:
                original_text = f.read()
            game = Game(root, os.path.dirname(os.path.abspath(args.game)), display)
            # The game starts at the main menu, once the intro has ended (some 14 s,
            # longer on a busy machine): play, then junior mode, into frame 2.
            if not check(game.wait_for(lambda: "Intro ended" in game.text(), 90)
                         and game.wait_for(lambda: "currentDistance_button_exit: " in game.text(), 30),
                         "the main menu starts"):
                print(game.text()[-3000:])
                return 1
            game.settle_origin()
            # The menu slides in once the update rate is known; a button answers once
            # it is in place, so each click is repeated until the game has acted on it.
            game.click_until(515, 418, lambda: "nextSceneType: 6" in game.text())
            game.click_until(340, 600, lambda: "nextSceneType: 3" in game.text())
            game.click_until(300, 285, lambda: "pack chosen: 1" in game.text())
            game.click_until(341, 236, lambda: "frame chosen: 2" in game.text())
            if not check(game.wait_for(lambda: TABLE.search(game.text()), 30), "the level is dealt in and playable"):
                print(game.text()[-3000:])
                return 1
            game.settle_origin()
            game.move(500, 300)
            game.key("space")
            if not check(game.wait_for(lambda: "END INIT! - SCENE_CARD_GAME_EDITOR" in game.text(), 10),
                         "Space opens the editor"):
                print(game.text()[-3000:])
                return 1
            time.sleep(0.5)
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
            time.sleep(0.2)
            chooser_shot = shot("chooser.png")
            mean, _ = region_stats(chooser_shot, x, y, 975, 464)
            check(mean > 0.7, "the chooser shows the faces (%.3f)" % mean)
            game.click(75 * 4 + 37, 116 * 2 + 58)
            check(game.wait_for(lambda: "editor: card 30 takes identity 30" in game.text(), 5),
                  "a click on the 6 of spades gives the card its face")
            time.sleep(0.3)
            panel_shot = shot("card_panel.png")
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
            time.sleep(0.3)
            mean, _ = region_stats(shot("set_properties.png"), x + 912 - 30, y + 240 - 50, 60, 100)
            check(mean > 0.6, "Set properties moves the card to the typed x (%.3f)" % mean)

            # A line of cards, drawn with key 3 held and fanned with X.
            game.move(120, 120)
            game.xdo("keydown", "3")
            time.sleep(0.1)
            game.drag(120, 120, 520, 160, steps=10)
            game.xdo("keyup", "3")
            time.sleep(0.1)
            game.xdo("keydown", "x")
            time.sleep(0.5)
            game.xdo("keyup", "x")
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
            check(game.wait_for(lambda: len(TABLE.findall(game.text())) > before, 15),
                  "Space goes back to the level and it is dealt in")
            time.sleep(0.5)
            x, y, width, height = game.settle_origin()
            check((width, height) == (1024, 768), "the level's window is 1024 x 768 (%dx%d)" % (width, height))
            cards = TABLE.findall(game.text())[-1]
            check(re.search(r"(^|;)30:6:912:240;", cards) is not None,
                  "the level's table has the new 6 at (912, 240): " + cards)
            level_shot = shot("level_after.png")
            mean, _ = region_stats(level_shot, x + 912 - 30, y + 240 - 50, 60, 100)
            check(mean > 0.6, "the new card lies face up in the level (%.3f)" % mean)
            check("Segmentation" not in game.text() and game.process.poll() is None, "the game is still running")
            if failures:
                log_tail = "\n".join(line for line in game.text().splitlines() if "nscribe" not in line)[-4000:]
    finally:
        if game:
            game.stop()

        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()
    if failures:
        print("%d check(s) failed" % len(failures))
        if log_tail:
            print(log_tail)
        return 1
    print("editor end-to-end: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
