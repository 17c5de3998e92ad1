#!/usr/bin/python3
"""The statistics window in the real game, reached as a player reaches it: the
trophies button of the main menu, then the statistics button beside the trophies'
page buttons; its close button leads back to the trophies. Three players: a new one
(a friendly line instead of charts), one who has played one pack, and one with a
full history of 5000 plays (twelve packs played round and round). In English on a
bare Xvfb and under openbox, and in German and Russian. Each window is photographed
once it has come to rest (--shots), and the figures it logs are checked against the
history the run wrote.
"""
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402

TROPHIES = (325, 676)
STATISTICS = (300, 633)
CLOSE = (900, 655)


def frame_score(sheet, i):
    """Ten-pin score of frame i of a sheet of (result, ball1, ball2, ball3) tuples."""
    result, b1, b2, b3 = sheet[i]
    if i == 9:
        return b1 + b2 + max(b3, 0) if result >= 3 else b1 + b2
    if result == 4:
        n1 = sheet[i + 1]
        if n1[0] == 4 and i + 1 < 9:
            return 20 + sheet[i + 2][1]
        return 10 + n1[1] + n1[2]
    if result == 3:
        return 10 + sheet[i + 1][1]
    return b1 + b2


class History:
    """Plays written as the game writes them, and the progress file they leave."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.plays = []
        self.sheets = {}

    def play(self, pack, frame, bonus, balls, result, pins):
        self.plays.append('\t<play at="2026-12-14 20:00:00" pack="%d" frame="%d" bonus="%d" balls="%d %d %d" '
                          'result="%d" pins="%d" money="%d" seconds="%d" />'
                          % (pack, frame, bonus, balls[0], balls[1], balls[2], result, pins,
                             self.random.randint(50, 900), self.random.randint(40, 240)))

    def pack(self, pack):
        """Ten frames of pack played at random: about a quarter strikes, a third spares."""
        sheet = []
        for frame in range(1, 11):
            roll, first = self.random.random(), self.random.randint(0, 9)
            tenth = frame == 10
            if roll < 0.25:
                self.play(pack, frame, 0, (10, 0, 0 if tenth else -1), 4, 10)
                if tenth:
                    bonus = (10, self.random.randint(0, 9), 0)
                    bonus = (10, bonus[1], self.random.randint(0, 9 - bonus[1]))
                    self.play(pack, frame, 1, bonus, 2, bonus[1] + bonus[2])
                    sheet.append((4,) + bonus)
                else:
                    sheet.append((4, 10, 0, -1))
            elif roll < 0.6:
                self.play(pack, frame, 0, (first, 10 - first, 0 if tenth else -1), 3, 10)
                if tenth:
                    last = self.random.randint(0, 10)
                    self.play(pack, frame, 1, (first, 10 - first, last), 4 if last == 10 else 2, last)
                    sheet.append((3, first, 10 - first, last))
                else:
                    sheet.append((3, first, 10 - first, -1))
            else:
                second = self.random.randint(0, 9 - first)
                self.play(pack, frame, 0, (first, second, 0 if tenth else -1), 2, first + second)
                sheet.append((2, first, second, 0 if tenth else -1))
        self.sheets[pack] = sheet

    def write(self, saves):
        with open(os.path.join(saves, "player0_history.xml"), "w") as f:
            f.write('<?xml version="1.0"?>\n<history>\n' + "\n".join(self.plays) + "\n</history>\n")
        levels = []
        for pack, sheet in sorted(self.sheets.items()):
            total = 0
            for i, (result, b1, b2, b3) in enumerate(sheet):
                total += frame_score(sheet, i)
                levels.append('<level id="%d" result="%d" specialCards1="%d" specialCards2="%d" score="%d" '
                              'specialCards3="%d"/>' % ((pack - 1) * 10 + i, result, b1, b2, total, max(b3, 0)))
        with open(os.path.join(saves, "player0.xml"), "w") as f:
            f.write("<info>" + "".join(levels) + "</info>")
        return len(self.plays)


def histories():
    one = History(1)
    one.pack(1)
    full = History(2)
    pack = 0
    while len(full.plays) < 5000:
        full.pack(pack % 12 + 1)
        pack += 1
    full.plays = full.plays[-5000:]
    return {"new": None, "one-pack": one, "long": full}


def visit(game, check, shot, plays):
    """Menu, trophies, statistics (photographed), and back to the trophies."""
    check(game.wait_menu(), "the main menu is up")
    game.follow_window()
    check(game.click_until(*TROPHIES, lambda: "nextSceneType: 5" in game.text()), "trophies open")
    seen = game.acted("Statistics: mode 0, %d plays" % plays)
    check(game.click_until(*STATISTICS, seen, wait=3.0), "the statistics button opens the statistics: %d plays" % plays)
    check(game.shot_settled(shot), "the statistics window comes to rest: " + os.path.basename(shot))
    back = game.acted("nextSceneType: 5")
    check(game.click_until(*CLOSE, back), "its close button leads back to the trophies")


def main():
    args = driver.arguments()
    check = driver.Checks()
    runs = [("en", {}, "new", False), ("en", {}, "one-pack", True), ("en", {}, "long", False),
            ("de", {"LANGUAGE": "de"}, "long", True), ("ru", {"LANGUAGE": "ru"}, "long", False),
            ("ru", {"LANGUAGE": "ru"}, "new", True)]
    made = histories()
    for lang, env, history, managed in runs:
        with tempfile.TemporaryDirectory() as root, driver.Desktop(window_manager=managed) as desktop:
            home = driver.fresh_home(root, players=driver.ONE_PLAYER)
            plays = made[history].write(os.path.join(home, driver.SAVES)) if made[history] else 0
            game = driver.Game(driver.private_install(root, args.install), home, desktop.display, root, env=env)
            try:
                shot = os.path.join(args.shots, "statistics-%s-%s%s.png" % (history, lang, "-openbox" if managed else ""))
                visit(game, check, shot, plays)
                text = game.text()
                line = [l for l in text.splitlines() if "Statistics: mode 0" in l]
                print("%s %s: %s" % (lang, history, line[-1] if line else "no statistics line"))
                if history == "new":
                    check(line and "0 frames" in line[-1], "a new player has no frames")
            finally:
                game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
