#!/usr/bin/python3
"""The main menu and its players in the real game, in a window of its own Xvfb,
driven with xdotool as a player would, from an empty HOME.

First start: the add-player dialog is up; a name is typed with the keyboard on
three layouts (US, German, Russian): a Shift-ed capital, "ö" and "ж",
refused characters (a blank, a full stop) and more than twelve characters. The name
shows on the menu and is in the players file. Play leads through junior mode into
the second frame (the tutorial is marked done by hand in between), which is
played to its finish; after a close and a new start the
money and the frame's result are still there. Then a second and a third player
are added, the first made current again, and the middle one deleted: its progress
files are gone and the third player's moved into its slot.

A private copy of the installation (hard links) carries the debug marker, so the
level writes its settled table to the log, as in level_play.py. Screenshots of the
add-player dialog, the menu, the change-player window and the delete dialog are
written to --shots.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_play import TABLE, choose_move, parse, region_mean  # noqa: E402


class Game:
    def __init__(self, root, install, home, display, tag):
        self.dir = os.path.join(root, "install")
        if not os.path.isdir(self.dir):
            shutil.copytree(install, self.dir, copy_function=os.link)
            open(os.path.join(self.dir, "debug_test.txt"), "w").close()
        env = dict(os.environ)
        env.update(HOME=home, DISPLAY=display, PINVALE_NO_DIALOGS="1", ALSOFT_DRIVERS="null",
                   SDL_NO_SIGNAL_HANDLERS="1")
        for name in ("XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        self.env = env
        self.log_path = os.path.join(root, "game-%s.log" % tag)
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([os.path.join(self.dir, "pinvale")], stdout=self.log,
                                        stderr=subprocess.STDOUT, env=env)

    def text(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def tables(self):
        return TABLE.findall(self.text())

    def wait_for(self, predicate, limit=10.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if self.process.poll() is not None:
                return False
            if predicate():
                return True
            time.sleep(0.05)
        return False

    def xdotool(self, *arguments):
        subprocess.run(["xdotool"] + list(arguments), env=self.env, check=True)

    def click_until(self, x, y, predicate, tries=20):
        for _ in range(tries):
            self.click(x, y)
            if self.wait_for(predicate, 0.6):
                return True
        return False

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y))
        time.sleep(0.08)
        self.xdotool("mousedown", "1")
        time.sleep(0.07)
        self.xdotool("mouseup", "1")
        time.sleep(0.08)

    def type(self, text):
        # A steady typist: a quarter of a second a key.
        self.xdotool("type", "--delay", "250", text)
        time.sleep(0.3)

    def layout(self, name):
        subprocess.run(["setxkbmap", "-layout", name], env=self.env, check=True)
        time.sleep(0.3)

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


def players_file(saves):
    root = ET.parse(os.path.join(saves, "players.xml")).getroot()
    return root, root.findall("player")


def play_frame(game, check):
    """Plays the dealt frame to its finish window, as level_play.py does."""
    if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "the level is dealt in and playable"):
        return False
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
    return check(game.wait_for(lambda: "finish window:" in game.text(), 10), "the frame is played to its finish window")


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

    def shot(game, name):
        path = os.path.join(args.shots, name)
        game.shot(path)
        return path

    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = ":" + xvfb.stdout.readline().decode().strip()
    game = None
    install = os.path.dirname(os.path.abspath(args.game))
    try:
        with tempfile.TemporaryDirectory(prefix="pinvale-e2e-menu-") as root:
            home = os.path.join(root, "home")
            os.mkdir(home)
            saves = os.path.join(home, "Documents", "Quillmoor", "Pinvale", "Saves")

            def start(tag):
                g = Game(root, install, home, display, tag)
                # The main menu takes over once the intro has ended.
                ok = (g.wait_for(lambda: "Intro ended" in g.text(), 90)
                      and g.wait_for(lambda: "currentDistance_button_exit: " in g.text(), 30))
                time.sleep(1.8)  # the menu slides in once the update rate is known
                return g, ok

            # ---- first start: name the first player
            game, ok = start("1")
            if not check(ok, "the first start reaches the main menu"):
                print(game.text()[-3000:])
                return 1
            time.sleep(1.0)  # the dialog slides in with the menu
            dialog_shot = shot(game, "add_player_first_run.png")
            # Typed on three keyboard layouts, as players of those languages type:
            # a Shift-ed capital, a German letter, a Russian one; refused: the blank,
            # the full stop and everything past twelve characters.
            game.type("Zo")
            game.layout("de")
            game.type("\u00f6")
            game.layout("ru")
            game.type("\u0436")
            game.layout("us")
            game.type(" .bcdefghijkl")
            typed_shot = shot(game, "add_player_typed.png")
            game.click_until(304, 478, lambda: os.path.exists(os.path.join(saves, "players.xml")))
            time.sleep(0.8)
            name = "Zo\u00f6\u0436bcdefghi"
            check(os.path.exists(os.path.join(saves, "players.xml")), "the named player is saved at once")
            if os.path.exists(os.path.join(saves, "players.xml")):
                root_node, players = players_file(saves)
                check(len(players) == 1 and players[0].get("name") == name,
                      "the typed name is the player's (%r)" % [p.get("name") for p in players])
            menu_shot = shot(game, "menu.png")
            check(abs(region_mean(menu_shot, 300, 100, 420, 300) - region_mean(dialog_shot, 300, 100, 420, 300)) > 0.03,
                  "the dialog has gone from over the menu")

            game.stop()

            # ---- play a frame. The first open frame of a new player is the tutorial,
            # which is played by its hints; this run marks it done by hand and plays
            # the second frame, as level_play.py does.
            with open(os.path.join(saves, "player0.xml"), "w") as f:
                f.write('<info><level id="0" result="2" score="5"/><level id="1" result="1"/></info>')
            game, ok = start("1b")
            check(ok, "the game starts again at the main menu")
            check(game.click_until(515, 418, lambda: "nextSceneType: 6" in game.text()), "play opens the mode selection")
            shot(game, "mode_selection.png")
            check(game.click_until(340, 600, lambda: "nextSceneType: 3" in game.text()), "junior leads on")
            played = play_frame(game, check)
            money_before = int(game.tables()[-1][0]) if game.tables() else -1
            time.sleep(1.5)
            game.stop()
            if not played:
                print(game.text()[-3000:])

            # ---- second start: the money and the frame's result are still there
            game, ok = start("2")
            check(ok, "the second start reaches the main menu")
            check("openDialog: 1" not in game.text(), "nobody is asked for a name again")
            root_node, players = players_file(saves)
            money = int(players[0].get("money"))
            check(money >= money_before and money > 500, "the money is still there (%d)" % money)
            progress = ET.parse(os.path.join(saves, "player0.xml")).getroot()
            level1 = [lv for lv in progress.iter("level") if lv.get("id") == "1"]
            check(level1 and int(level1[0].get("result", "0")) >= 2, "the frame's result is still there")

            # ---- a second and a third player
            game.click(514, 674)
            time.sleep(0.9)
            for count, new in ((1, "Bo"), (2, "Cy")):
                game.click(687, (205 if count == 1 else 197) + 80 * count)
                time.sleep(0.8)
                if count == 1:
                    shot(game, "add_player.png")
                game.type(new)
                game.click(304, 478)
                time.sleep(0.8)
            root_node, players = players_file(saves)
            check([p.get("name") for p in players] == [name, "Bo", "Cy"], "three players in the file")
            check(root_node.get("currentPlayer") == "2", "the last one added is current")
            for mode in ("", "_p"):
                with open(os.path.join(saves, "player1%s.xml" % mode), "w") as f:
                    f.write('<info><level id="0" result="3" score="11"/></info>')
                with open(os.path.join(saves, "player2%s.xml" % mode), "w") as f:
                    f.write('<info><level id="0" result="4" score="22"/></info>')
            # Switch back to the first player by his name.
            game.click(400, 184)
            time.sleep(0.3)
            shot(game, "change_player.png")
            check(players_file(saves)[0].get("currentPlayer") == "0", "the first player is current again")
            # Delete the middle one.
            game.click(662, 274)
            time.sleep(0.8)
            shot(game, "delete_player.png")
            game.click(304, 478)
            time.sleep(0.8)
            root_node, players = players_file(saves)
            check([p.get("name") for p in players] == [name, "Cy"], "the middle player is gone")
            check(not os.path.exists(os.path.join(saves, "player2.xml")) and
                  not os.path.exists(os.path.join(saves, "player2_p.xml")), "the freed slot's files are gone")
            for mode in ("", "_p"):
                with open(os.path.join(saves, "player1%s.xml" % mode)) as f:
                    check('score="22"' in f.read(), "the third player's %s progress moved into slot 1" % (mode or "junior"))
            shot(game, "change_player_after_delete.png")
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
