"""What every end-to-end run of the real game shares: a desktop of its own (Xvfb, with
openbox when asked), a private copy of the installation and a fresh HOME, the game
started there with its log captured, waits on the log's lines (never on the clock
alone), clicks and keys through xdotool as a hand gives them, screenshots and their
measures, and the way a player goes from the main menu into a frame.

A busy machine (a parallel test run on two cores) can let a press and release fall
between two updates of the game, or a button may still be sliding into place: a
click that must lead somewhere is repeated until the log shows the game acted on it.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import time

SAVES = os.path.join("Documents", "Quillmoor", "Pinvale", "Saves")

# One player with 500 coins, in a window.
ONE_PLAYER = ('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
              'isFullscreen="false" money="500" jokers="0" reshuffles="0"/></players>')
# The tutorial played, the second frame of pack 1 open.
SECOND_FRAME_OPEN = '<info><level id="0" result="2" score="5"/><level id="1" result="1"/></info>'

# With the debug marker the level logs its settled table: the money, the stock, where
# the stock lies, the piles' top values and every free card (slot:value:x:y).
TABLE = re.compile(r"table: money=(\d+) stock=(\d+) turnovers=(\d+) stockx=(-?\d+) piles=(\S*) cards=(\S*)")

# The main menu logs this line when it is made and in place.
MENU_LINE = "currentDistance_button_exit: "



def arguments(parser=None):
    """What every script is given: --game, the installed executable (args.install is
    its folder), and --shots, the folder for its screenshots (made here). A script
    with options of its own passes its parser with them added."""
    parser = parser or argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    args.install = os.path.dirname(os.path.abspath(args.game))
    return args


# Main-menu and mode-selection buttons and pack 1 on the first page, in game pixels.
PLAY = (515, 418)
JUNIOR = (340, 600)
PROFESSIONAL = (662, 600)
PACK_1 = (300, 285)
TROPHY_CLOSE = (716, 545)
PAUSE = (64, 624)
STOCK_Y = 698


def frame_button(frame):
    """Where frame 1 to 10 of a pack sits on the frames scene: two rows of five."""
    return 167 + 174 * ((frame - 1) % 5), 236 if frame <= 5 else 456


class Checks:
    """Named checks: each is printed, the failed ones are kept for the exit code."""

    def __init__(self):
        self.failures = []

    def __call__(self, condition, what):
        print(("ok: " if condition else "FAILED: ") + what, flush=True)
        if not condition:
            self.failures.append(what)
        return condition

    def exit_code(self):
        for report in SANITIZER_REPORTS:
            self(False, "no sanitizer report from the game: " + report)
        SANITIZER_REPORTS.clear()
        print("%d failures" % len(self.failures))
        return 1 if self.failures else 0


# In a sanitized build a game that ended writes its AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer reports into its log, not into the exit code the scripts
# look at: Game.stop() collects their first lines here and Checks.exit_code() fails on
# them. A normal build never writes such lines.
SANITIZER_REPORTS = []
SANITIZER_LINE = re.compile(r"^(?:==\d+==ERROR: (?:Address|Leak)Sanitizer.*|.*: runtime error: .*)$", re.M)


def wait_until(predicate, limit):
    """True once predicate() holds, False when limit seconds pass first."""
    end = time.monotonic() + limit
    while True:
        if predicate():
            return True
        if time.monotonic() > end:
            return False
        time.sleep(0.05)


class Desktop:
    """An Xvfb of its own (the display number it picks itself), with openbox if asked,
    reachable before the run begins.

    An X server left to itself resets whenever its last client leaves, and refuses the
    clients that knock meanwhile: the check below that looks at the root window, or a
    game that has just ended, would let openbox or the next game be refused at random.
    So the server never resets. A desktop that is still not reachable (and managed,
    when asked) is thrown away and another started; only the third failure ends the
    run, loudly: a run that claims a managed desktop never goes on on a bare one."""

    ATTEMPTS = 3

    def __init__(self, size=(1024, 768), window_manager=False):
        self.xvfb = self.manager = None
        self.display = None
        why = ""
        for _ in range(self.ATTEMPTS):
            why = self._start(size, window_manager)
            if not why:
                return
            print("desktop: " + why + "; starting another", flush=True)
            self.close()
        raise RuntimeError(why)

    def _start(self, size, window_manager):
        """Starts the server (and manager); returns why it is not usable, or ""."""
        self.manager = None
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0",
                                      "%dx%dx24" % tuple(size), "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        # Xvfb writes the number once it listens, and nothing when it could not start.
        number = self.xvfb.stdout.readline().decode().strip()
        if not number:
            return "Xvfb did not start"
        self.display = ":" + number
        env = dict(os.environ, DISPLAY=self.display)

        def root_property():
            return subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

        if not wait_until(lambda: root_property().returncode == 0, 20):
            return "nothing could connect to " + self.display
        if not window_manager:
            return ""
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A window mapped before the manager has taken the screen would never get its
        # frame: the manager is ready once it announces itself on the root window.
        if wait_until(lambda: "window id" in root_property().stdout.decode() or self.manager.poll() is not None,
                      60) and self.manager.poll() is None:
            return ""
        return "openbox did not take the screen of " + self.display

    def close(self):
        for process in (self.manager, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def private_install(root, install, debug=True, cheats=False):
    """A copy of the installation made of hard links (a file the game replaces replaces
    its link, never the shared file), with the debug marker (the level logs its table)
    and the cheat marker when asked."""
    folder = os.path.join(root, "install")
    if not os.path.isdir(folder):
        shutil.copytree(install, folder, copy_function=os.link)
    for marker, wanted in (("debug_test.txt", debug), ("cheat.txt", cheats)):
        if wanted:
            open(os.path.join(folder, marker), "w").close()
    return folder


def fresh_home(root, players=None, progress=None):
    """HOME for one run; players.xml and player0.xml written when given."""
    home = os.path.join(root, "home")
    saves = os.path.join(home, SAVES)
    os.makedirs(saves, exist_ok=True)
    for name, content in (("players.xml", players), ("player0.xml", progress)):
        if content is not None:
            with open(os.path.join(saves, name), "w") as f:
                f.write(content)
    return home


class Game:
    """The game started from a folder with its own HOME, its log in root/game-TAG.log.
    Without a display it runs on SDL's offscreen driver. env adds variables; a value of
    None takes one away; arguments go on its command line. The game speaks English
    unless env gives it a locale, whatever language the machine running the tests
    speaks."""

    def __init__(self, folder, home, display, root, tag="1", env=None, arguments=()):
        self.dir = folder
        full = dict(os.environ)
        for name in ("XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER", "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            full.pop(name, None)
        full.update(HOME=home, PINVALE_NO_DIALOGS="1", ALSOFT_DRIVERS="null", SDL_NO_SIGNAL_HANDLERS="1",
                    LANG="C.UTF-8")
        if display:
            full["DISPLAY"] = display
        else:
            full.pop("DISPLAY", None)
            full["SDL_VIDEODRIVER"] = "offscreen"
        for name, value in (env or {}).items():
            if value is None:
                full.pop(name, None)
            else:
                full[name] = value
        self.env = full
        self.display = display
        self.saves = os.path.join(home, SAVES)
        self.log_path = os.path.join(root, "game-%s.log" % tag)
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([os.path.join(folder, "pinvale")] + list(arguments), stdout=self.log,
                                        stderr=subprocess.STDOUT, env=full)
        self.window = None
        # Game pixels to screen pixels: (left, top) of the play area and its scale.
        self.origin, self.scale = (0, 0), 1.0

    # ---- the log

    def text(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def count(self, line):
        return self.text().count(line)

    def tables(self):
        return TABLE.findall(self.text())

    def running(self):
        return self.process.poll() is None

    def wait_for(self, predicate, limit=10.0):
        """True once predicate() holds; False when the limit passes or the game has gone."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if self.process.poll() is not None:
                return False
            if predicate():
                return True
            time.sleep(0.03)
        return False

    def acted(self, line):
        """A predicate: the log holds one more line containing line than it does now."""
        before = self.count(line)
        return lambda: self.count(line) > before

    def wait_menu(self, limit=90.0):
        """The intro plays first (some 14 s, longer on a busy machine); the main menu
        takes over once it has ended."""
        return self.wait_for(lambda: "Intro ended" in self.text(), limit) and \
            self.wait_for(lambda: MENU_LINE in self.text(), 30)

    def tail(self, characters=3000):
        """The end of the log without the resource loader's release lines and, while
        the game runs, what each of its threads is doing: a failed step then tells a
        game that ignored the input from one that hangs."""
        lines = [line for line in self.text().splitlines() if "unscribe" not in line]
        text = "\n".join(lines)[-characters:]
        if self.running():
            text += "\n-- the game's threads now (id, name, state, CPU, kernel wait):\n" + self.threads()
        return text

    def threads(self):
        """One line per thread of the running game, from /proc: its state (R running,
        S sleeping, D waiting in the kernel), its CPU seconds so far, and where in the
        kernel it waits. A thread asleep on a futex whose CPU does not move is stuck."""
        task = "/proc/%d/task" % self.process.pid
        try:
            ids = sorted(os.listdir(task), key=int)
        except OSError:
            return "(the game has gone)"
        rows = []
        tick = float(os.sysconf("SC_CLK_TCK"))
        for tid in ids:
            try:
                with open("%s/%s/stat" % (task, tid)) as f:
                    stat = f.read()
                with open("%s/%s/wchan" % (task, tid)) as f:
                    wchan = f.read().strip() or "-"
                name = stat[stat.index("(") + 1:stat.rindex(")")]
                fields = stat.rsplit(")", 1)[1].split()
                cpu = (int(fields[11]) + int(fields[12])) / tick
            except (OSError, ValueError, IndexError):
                continue
            rows.append("%s %s %s %.2f s %s" % (tid, name, fields[0], cpu, wchan))
        return "\n".join(rows)

    # ---- the window

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool"] + [str(a) for a in arguments], env=self.env, check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()

    def find_window(self, limit=10.0):
        def found():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                 env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
            if out:
                self.window = out[-1].decode()
            return bool(out)
        return self.wait_for(found, limit)

    def geometry(self):
        """(x, y, width, height) of the window's client area on the screen, inside any
        frame a window manager added."""
        if not self.window and not self.find_window():
            return None
        out = subprocess.run(["xwininfo", "-id", self.window], env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout.decode()
        values = dict((k.strip(), v.strip()) for k, v in (line.split(":", 1) for line in out.splitlines() if ":" in line))
        try:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
        except KeyError:
            return None

    def follow_window(self, scaled=True):
        """Aims clicks through the window's place and size now: the 1024 x 768 play
        area scaled to fit and centred (scaled), or drawn 1:1 from the window's corner
        (the editor's wider window). Returns the geometry."""
        geometry = self.geometry()
        if geometry:
            x, y, w, h = geometry
            if scaled:
                self.scale = min(w / 1024.0, h / 768.0)
                self.origin = (x + (w - 1024 * self.scale) / 2, y + (h - 768 * self.scale) / 2)
            else:
                self.scale, self.origin = 1.0, (x, y)
        return geometry

    def screen(self, gx, gy):
        """The screen pixel under the middle of game pixel (gx, gy)."""
        return (int(self.origin[0] + (gx + 0.5) * self.scale),
                int(self.origin[1] + (gy + 0.5) * self.scale))

    # ---- the hand

    def move(self, gx, gy):
        self.xdotool("mousemove", *self.screen(gx, gy))

    def click(self, gx, gy, hold=0.1):
        """As a hand does it: over the spot for a moment, the button held for a tenth
        of a second (buttons act on a release after a press seen in an earlier frame)."""
        self.move(gx, gy)
        time.sleep(0.08)
        self.xdotool("mousedown", 1)
        time.sleep(hold)
        self.xdotool("mouseup", 1)
        time.sleep(0.1)

    def quick_click(self, gx, gy):
        """Press and release within a few milliseconds; returns how long the call took."""
        self.move(gx, gy)
        time.sleep(0.1)
        started = time.monotonic()
        self.xdotool("mousedown", 1, "mouseup", 1)
        return time.monotonic() - started

    def click_until(self, gx, gy, predicate, tries=25, wait=1.0):
        """Clicked again until predicate() holds (the game has acted on it). A frame
        of a loaded machine can outlast a quick press and release, so each try holds
        the button a little longer, as an impatient hand does; and its slides run
        slower than the clock (a long frame counts as one step), so a button can take
        many seconds to come into place."""
        for attempt in range(tries):
            self.click(gx, gy, hold=min(0.1 + 0.05 * attempt, 0.4))
            if self.wait_for(predicate, wait):
                return True
        return False

    def shot_until(self, path, differs, limit=30.0):
        """Screenshots until differs(path) holds (a window has come or gone, however
        long its first frames take); True if it did."""
        end = time.monotonic() + limit
        while True:
            self.shot(path)
            if differs(path):
                return True
            if time.monotonic() > end or not self.running():
                return False
            time.sleep(0.2)

    def shot_settled(self, path, region=None, limit=15.0, interval=0.15, tolerance=0):
        """Screenshots until two in a row agree in region (x, y, w, h; the window when
        not given): the screen has come to rest (a panel has slid in, cards have
        landed), however long a busy machine takes to show the last change; at most
        tolerance pixels may differ (a screen with something small that never rests).
        True if it did; the last screenshot is at path either way."""
        previous = path + ".previous.png"
        self.shot(previous)
        end = time.monotonic() + limit
        while True:
            time.sleep(interval)
            self.shot(path)
            area = region or self.geometry() or (0, 0, 1024, 768)
            if changed_pixels(previous, path, *area) <= tolerance:
                os.remove(previous)
                return True
            if time.monotonic() > end or not self.running():
                os.remove(previous)
                return False
            os.replace(path, previous)

    def settle(self, limit=15.0):
        """Until the screen has come to rest (see shot_settled); True if it did."""
        return self.shot_settled(os.path.join(os.path.dirname(self.log_path), "settle.png"), None, limit)

    def drag(self, x0, y0, x1, y1, steps=8):
        self.move(x0, y0)
        time.sleep(0.08)
        self.xdotool("mousedown", 1)
        time.sleep(0.07)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
            time.sleep(0.03)
        # Held still at the end for a few frames, so the last position is taken.
        time.sleep(0.3)
        self.xdotool("mouseup", 1)
        time.sleep(0.12)

    def key(self, name):
        self.xdotool("key", name)
        time.sleep(0.12)

    def hold(self, name):
        """A key held for a few frames, as a finger presses it."""
        self.xdotool("keydown", name)
        time.sleep(0.08)
        self.xdotool("keyup", name)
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
        return path

    # ---- the way in

    def enter_frame(self, frame=2, shot=None):
        """From the main menu, after the intro: play, junior mode, pack 1 and the frame,
        each click repeated until it took. A picture of the menu first when asked."""
        if not self.wait_menu():
            return False
        if shot:
            time.sleep(2.0)  # the menu slides in
            self.shot(shot)
        return self.click_until(*PLAY, lambda: "nextSceneType: 6" in self.text()) and self.junior_frame(frame)

    def junior_frame(self, frame):
        """From the open mode selection: junior mode, pack 1 and the frame."""
        return (self.click_until(*JUNIOR, lambda: "nextSceneType: 3" in self.text())
                and self.click_until(*PACK_1, lambda: "pack chosen: 1" in self.text())
                and self.click_until(*frame_button(frame), lambda: "frame chosen: %d" % frame in self.text()))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not self.log.closed:
            self.log.close()
            text = self.text()
            first = SANITIZER_LINE.search(text)
            if first:
                # The stacks, for the one who reads the failed run.
                print("sanitizer reports in %s:\n%s" % (self.log_path, text[first.start():first.start() + 8000]),
                      flush=True)
            SANITIZER_REPORTS.extend(SANITIZER_LINE.findall(text))


# ---- the level's table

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
                candidates.append(((a[2], a[3]), (stockx + 100 + k * 85, STOCK_Y)))
    for move in candidates:
        if move not in tried:
            return move
    return None


def play_on(game, until="finish window:", limit=240):
    """Plays the dealt frame with free pairs and the stock until the log shows `until`
    (by default the finish window); a trophy window earned on the way is closed.
    Returns the number of moves made."""
    tried, last_table, trophies_closed, moves = set(), None, 0, 0
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline and game.running():
        text = game.text()
        if until in text:
            break
        # Money can earn a trophy mid-frame: its window waits for its close button.
        if text.count("START --- showTrophyWindow") > trophies_closed:
            time.sleep(0.6)
            game.click(*TROPHY_CLOSE)
            trophies_closed += 1
            time.sleep(0.6)
            continue
        tables = TABLE.findall(text)
        if not tables:
            game.wait_for(lambda: game.tables(), 2)
            continue
        count, table = len(tables), tables[-1]
        if table != last_table:
            tried, last_table = set(), table  # a new table: every pair is worth a try again
        state = parse(table)
        # A pair whose click missed (a card overlapped at its centre) is not tried twice
        # on the same table; the stock is dealt instead.
        move = choose_move(state, tried)
        moves += 1
        if move:
            tried.add(move)
            game.click(*move[0])
            game.click(*move[1])
        else:
            game.click(state[3], STOCK_Y)
        game.wait_for(lambda: len(game.tables()) > count or until in game.text(), 2)
    return moves


# ---- screenshots

def magick(*args):
    return subprocess.run(["convert", *args], capture_output=True, text=True, check=True).stdout.strip()


def region_mean(path, x, y, w, h, channel="Gray"):
    """Mean of a region, 0 to 1: its grey level, or one of Red, Green, Blue."""
    crop = "%dx%d+%d+%d" % (w, h, x, y)
    if channel == "Gray":
        return float(magick(path, "-crop", crop, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"))
    return float(magick(path, "-crop", crop, "-channel", channel[0], "-separate", "-format", "%[fx:mean]", "info:"))


def region_stats(path, x, y, w, h):
    """Mean and standard deviation of the grey level in a region (0-1)."""
    mean, deviation = magick(path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-colorspace", "Gray",
                             "-format", "%[fx:mean] %[fx:standard_deviation]", "info:").split()
    return float(mean), float(deviation)


def changed_pixels(a, b, x, y, w, h):
    """How many pixels of the region differ noticeably between two screenshots."""
    crop = "%dx%d+%d+%d" % (w, h, x, y)
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3%", "(", a, "-crop", crop, ")",
                          "(", b, "-crop", crop, ")", "null:"], capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))
