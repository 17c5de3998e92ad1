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
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TABLE = re.compile(r"table: money=(\d+) stock=(\d+) turnovers=(\d+) stockx=(-?\d+) piles=(\S*) cards=(\S*)")


class Game:
    PROGRESS = '<info><level id="0" result="2" score="5"/><level id="1" result="1"/></info>'

    def __init__(self, root, install, display, progress=PROGRESS):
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

    def click_until(self, x, y, predicate, tries=20):
        for _ in range(tries):
            self.click(x, y)
            if self.wait_for(predicate, 0.6):
                return True
        return False

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.env, check=True)
        time.sleep(0.1)
        # As a hand does it: the button is held for a few frames (the buttons react
        # to the release after a press seen in an earlier frame; on a busy machine a
        # frame can take a tenth of a second).
        subprocess.run(["xdotool", "mousedown", "1"], env=self.env, check=True)
        time.sleep(0.1)
        subprocess.run(["xdotool", "mouseup", "1"], env=self.env, check=True)
        time.sleep(0.1)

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


def region_mean(path, x, y, w, h):
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-colorspace", "Gray",
                          "-format", "%[fx:mean]", "info:"], capture_output=True, text=True, check=True)
    return float(out.stdout.strip())


def parse(table):
    money, stock, turnovers, stockx, piles, cards = table
    pile_values = [int(v) for v in piles.split(",") if v]
    free = []
    for entry in cards.split(";"):
        if entry:
            slot, value, x, y = (int(v) for v in entry.split(":"))
            free.append((slot, value, x, y))
    return int(money), int(stock), int(turnovers), int(stockx), pile_values, free


def matches(a, b):
    return a == b or a == 777 or b == 777


def choose_move(state, tried=()):
    """Two click points for a pair not tried on this table yet, or None."""
    money, stock, turnovers, stockx, piles, free = state
    candidates = []
    for i, a in enumerate(free):
        for b in free[i + 1:]:
            if matches(a[1], b[1]):
                candidates.append(((a[2], a[3]), (b[2], b[3])))
    for k, value in enumerate(piles):
        if value == -1:
            continue
        for a in free:
            if matches(a[1], value):
                candidates.append(((a[2], a[3]), (stockx + 100 + k * 85, 698)))
    for move in candidates:
        if move not in tried:
            return move
    return None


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

    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = ":" + xvfb.stdout.readline().decode().strip()
    game = None
    try:
        with tempfile.TemporaryDirectory(prefix="pinvale-e2e-level-") as root:
            game = Game(root, os.path.dirname(os.path.abspath(args.game)), display)
            # The game starts at the main menu, once the intro has ended (some 14 s,
            # longer on a busy machine): play, then junior mode.
            if not check(game.wait_for(lambda: "Intro ended" in game.text(), 90)
                         and game.wait_for(lambda: "currentDistance_button_exit: " in game.text(), 30),
                         "the main menu starts"):
                print(game.text()[-3000:])
                return 1
            # The menu slides in once the update rate is known; a button answers once
            # it is in place, so each click is repeated until the game has acted on it.
            game.click_until(515, 418, lambda: "nextSceneType: 6" in game.text())
            game.click_until(340, 600, lambda: "nextSceneType: 3" in game.text())
            # Pack 1, then its second frame.
            game.click_until(300, 285, lambda: "pack chosen: 1" in game.text())
            game.click_until(341, 236, lambda: "frame chosen: 2" in game.text())
            if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "the level is dealt in and playable"):
                print(game.text()[-3000:])
                return 1
            time.sleep(0.3)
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
                    time.sleep(0.15)
                    game.shot(os.path.join(args.shots, "level.png"))
                    check("floatingScore: " in game.text(), "a floating score appears")
                    game.wait_for(lambda: len(game.tables()) > count, 5)
                    state = parse(game.tables()[-1])
                    check(state[0] > money_before, "the money rises (%d -> %d)" % (money_before, state[0]))
                    pairs += 1
                    break
                game.click(state[3], 698)
                game.wait_for(lambda: len(game.tables()) > count, 5)
                state = parse(game.tables()[-1])
            check(pairs == 1, "a matching pair was found and removed")

            # The stock deals one card onto each pile.
            count = len(game.tables())
            stock_before = state[1]
            game.click(state[3], 698)
            game.wait_for(lambda: len(game.tables()) > count, 5)
            state = parse(game.tables()[-1])
            check(state[1] < stock_before and any(v != -1 for v in state[4]), "the stock deals onto the piles")

            # Pause window, then the shop.
            level_shot = os.path.join(args.shots, "level.png")
            game.click(64, 624)
            time.sleep(0.8)
            pause_shot = os.path.join(args.shots, "pause.png")
            game.shot(pause_shot)
            check(abs(region_mean(pause_shot, 300, 150, 420, 480) - region_mean(level_shot, 300, 150, 420, 480)) > 0.03,
                  "the pause window covers the table")
            game.click(510, 213)
            time.sleep(0.8)
            game.click(960, 622)
            time.sleep(0.8)
            shop_shot = os.path.join(args.shots, "shop.png")
            game.shot(shop_shot)
            check(abs(region_mean(shop_shot, 200, 120, 600, 400) - region_mean(level_shot, 200, 120, 600, 400)) > 0.03,
                  "the shop covers the table")
            # The close button; on a busy machine a click can fall between frames, so
            # it is clicked again (as a player would) until the shop has gone.
            closed_shot = os.path.join(args.shots, "shop_closed.png")
            for _ in range(4):
                game.click(692, 495)
                time.sleep(0.8)
                game.shot(closed_shot)
                if abs(region_mean(closed_shot, 200, 120, 600, 400) - region_mean(shop_shot, 200, 120, 600, 400)) > 0.03:
                    break

            # Play on until the finish window.
            moves = 0
            started = time.monotonic()
            tried = set()
            last_table = None
            trophies_closed = 0
            deadline = time.monotonic() + 240
            while time.monotonic() < deadline:
                if "finish window:" in game.text() or game.process.poll() is not None:
                    break
                # Money can earn a trophy mid-frame: its window waits for its close button.
                if game.text().count("START --- showTrophyWindow") > trophies_closed:
                    time.sleep(0.6)
                    game.click(716, 545)
                    trophies_closed += 1
                    time.sleep(0.6)
                    continue
                count = len(game.tables())
                table = game.tables()[-1]
                if table != last_table:
                    tried = set()  # a new table: every pair is worth a try again
                    last_table = table
                state = parse(table)
                # A pair whose click missed (a card overlapped at its centre) is not
                # tried twice on the same table; the stock is dealt instead.
                move = choose_move(state, tried)
                moves += 1
                if move:
                    tried.add(move)
                    game.click(*move[0])
                    game.click(*move[1])
                else:
                    game.click(state[3], 698)
                game.wait_for(lambda: len(game.tables()) > count or "finish window:" in game.text(), 2)
            finished = game.wait_for(lambda: "finish window:" in game.text(), 10)
            print("played %d moves in %.0f s" % (moves, time.monotonic() - started))
            check(finished, "the frame is played to its finish window")
            if finished:
                time.sleep(1.0)
                game.shot(os.path.join(args.shots, "finish.png"))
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
