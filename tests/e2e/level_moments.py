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
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_play  # noqa: E402  (the game runner and the table reader)


class Runner(level_play.Game):
    """The shared runner with its own progress file and optional cheat marker."""

    def __init__(self, root, install, display, progress, cheats=False):
        import shutil
        self.dir = os.path.join(root, "install")
        shutil.copytree(install, self.dir, copy_function=os.link)
        open(os.path.join(self.dir, "debug_test.txt"), "w").close()
        if cheats:
            open(os.path.join(self.dir, "cheat.txt"), "w").close()
        home = os.path.join(root, "home")
        saves = os.path.join(home, "Documents", "Quillmoor", "Pinvale", "Saves")
        os.makedirs(saves)
        with open(os.path.join(saves, "players.xml"), "w") as f:
            f.write('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
                    'isFullscreen="false" money="500" jokers="2" reshuffles="0"/></players>')
        with open(os.path.join(saves, "player0.xml"), "w") as f:
            f.write(progress)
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

    def key(self, name):
        subprocess.run(["xdotool", "key", name], env=self.env, check=True)

    def quick_click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.env, check=True)
        time.sleep(0.1)
        # Both in one xdotool call: the release follows the press within a few milliseconds.
        started = time.monotonic()
        subprocess.run(["xdotool", "mousedown", "1", "mouseup", "1"], env=self.env, check=True)
        return time.monotonic() - started

    def count(self, line):
        return self.text().count(line)

    def enter_level(self, shot=None, frame=1):
        """From the main menu: play, junior mode, pack 1 and the frame, each click
        repeated until it took."""
        # The main menu takes over once the intro has ended (some 14 s, longer on a
        # busy machine).
        if not (self.wait_for(lambda: "Intro ended" in self.text(), 90)
                and self.wait_for(lambda: "currentDistance_button_exit: " in self.text(), 30)):
            return False
        if shot:
            time.sleep(2.0)
            self.shot(shot)
        return (self.click_until(515, 418, lambda: "nextSceneType: 6" in self.text())
                and self.click_until(340, 600, lambda: "nextSceneType: 3" in self.text())
                and self.click_until(300, 285, lambda: "pack chosen: 1" in self.text())
                and self.click_until(167 + 174 * ((frame - 1) % 5), 236 if frame <= 5 else 456,
                                     lambda: "frame chosen: %d" % frame in self.text()))


def tenth_frame(install, display, shots, check):
    progress = "<info>" + "".join('<level id="%d" result="2" ball1="5" ball2="3" score="%d"/>' % (i, 8 * (i + 1))
                                  for i in range(9)) + '<level id="9" result="1"/></info>'
    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-moments-") as root:
        game = Runner(root, install, display, progress, cheats=True)
        try:
            check(game.enter_level(os.path.join(shots, "main_menu.png"), frame=10), "the main menu leads into the level")
            if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "the tenth frame is dealt in"):
                print(game.text()[-3000:])
                return
            time.sleep(0.3)
            level_shot = os.path.join(shots, "tenth_level.png")
            game.shot(level_shot)
            pause_shot = os.path.join(shots, "quick_click_pause.png")
            # On a machine loaded by a parallel test run a first quick click was once
            # seen to go unanswered; a second one is allowed and reported.
            opened = False
            for attempt in (1, 2):
                took = game.quick_click(64, 624)
                time.sleep(0.8)
                game.shot(pause_shot)
                print("quick click %d: press and release sent back to back (xdotool call %.1f ms)"
                      % (attempt, took * 1000))
                opened = abs(level_play.region_mean(pause_shot, 300, 150, 420, 480)
                             - level_play.region_mean(level_shot, 300, 150, 420, 480)) > 0.03
                if opened:
                    break
                print("quick click %d was not answered" % attempt)
            check(opened, "a quick click opens the pause window")
            game.click(510, 213)  # continue
            time.sleep(0.8)

            # A strike with the first ball and with both bonus balls.
            for ball, trophy in enumerate((9, 10, 11)):
                shown = game.count("START --- showTrophyWindow")
                game.wait_for(lambda: len(game.tables()) >= 1, 10)
                time.sleep(0.5)
                game.key("w")
                if not check(game.wait_for(lambda: game.count("START --- showTrophyWindow") > shown, 10),
                             "ball %d: the trophy window opens" % (ball + 1)):
                    break
                time.sleep(0.8)
                game.shot(os.path.join(shots, "tenth_trophy_%d.png" % trophy))
                check("finish window:" not in game.text(), "ball %d: no finish window under the trophy" % (ball + 1))
                inits = game.count("START INIT! --- SCENE_CARD_GAME_LEVEL")
                game.click(716, 545)
                if ball < 2:
                    check(game.wait_for(lambda: game.count("START INIT! --- SCENE_CARD_GAME_LEVEL") > inits, 10),
                          "ball %d: the bonus ball follows the trophy window" % (ball + 1))
                    game.wait_for(lambda: game.text().rfind("table: ") > game.text().rfind("START INIT!"), 15)
            check(game.wait_for(lambda: "finish window: X/X/X" in game.text(), 15), "the finish window shows X/X/X")
            time.sleep(1.0)
            game.shot(os.path.join(shots, "tenth_finish.png"))
            check(game.process.poll() is None, "the game is still running")
        finally:
            game.stop()
            if os.environ.get("PINVALE_E2E_LOG"):
                print(game.text()[-6000:])


def tutorial(install, display, shots, check):
    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-tutorial-") as root:
        game = Runner(root, install, display, '<info><level id="0" result="1"/></info>')
        try:
            check(game.enter_level(), "the main menu leads into the tutorial")
            if not check(game.wait_for(lambda: "showHint: 2" in game.text(), 30), "the tutorial starts with hint 2"):
                print(game.text()[-3000:])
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
            state = level_play.parse(game.tables()[-1])
            stock_x = state[3]
            game.click(stock_x, 698)
            if not check(game.wait_for(lambda: "showHint: 27" in game.text(), 10), "hint 27 follows"):
                return
            time.sleep(1.2)
            # Slot 10 (at 100, 506) pulses; the card beside it (slot 11) does not.
            pulsing, steady = [], []
            for k in range(4):
                path = os.path.join(shots, "tutorial_hint27%s.png" % ("" if k == 0 else "_%d" % k))
                game.shot(path)
                pulsing.append(level_play.region_mean(path, 65, 450, 70, 110))
                steady.append(level_play.region_mean(path, 195, 450, 70, 110))
                time.sleep(0.2)
            print("slot 10 brightness %s, slot 11 %s" % (["%.4f" % v for v in pulsing], ["%.4f" % v for v in steady]))
            check(max(pulsing) - min(pulsing) > 0.003 and max(steady) - min(steady) < 0.001,
                  "hint 27 pulses slot 10 and nothing beside it")

            # Play on with free pairs and the stock until the shop is asked for.
            deadline = time.monotonic() + 150
            tried = set()
            last = None
            while time.monotonic() < deadline and "showHint: 6" not in game.text():
                if game.process.poll() is not None:
                    break
                tables = game.tables()
                table = tables[-1]
                if table != last:
                    tried = set()
                    last = table
                state = level_play.parse(table)
                move = level_play.choose_move(state, tried)
                count = len(tables)
                if move:
                    tried.add(move)
                    game.click(*move[0])
                    game.click(*move[1])
                else:
                    game.click(state[3], 698)
                game.wait_for(lambda: len(game.tables()) > count or "showHint: 6" in game.text(), 2)
            if not check("showHint: 6" in game.text(), "the tutorial asks for the shop (hint 6)"):
                print(game.text()[-4000:])
                return
            time.sleep(0.8)
            game.shot(os.path.join(shots, "tutorial_hint6.png"))
            game.click(960, 622)
            check(game.wait_for(lambda: "showHint: 7" in game.text(), 5), "the shop opens with hint 7")
            time.sleep(0.6)
            game.shot(os.path.join(shots, "tutorial_hint7.png"))
            check(game.process.poll() is None, "the game is still running")
        finally:
            game.stop()
            if os.environ.get("PINVALE_E2E_LOG"):
                print(game.text()[-6000:])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--only", choices=["tenth", "tutorial"])
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    failures = []

    def check(condition, what):
        print(("ok: " if condition else "FAILED: ") + what)
        if not condition:
            failures.append(what)
        return condition

    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = ":" + xvfb.stdout.readline().decode().strip()
    install = os.path.dirname(os.path.abspath(args.game))
    try:
        if args.only in (None, "tenth"):
            tenth_frame(install, display, args.shots, check)
        if args.only in (None, "tutorial"):
            tutorial(install, display, args.shots, check)
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
