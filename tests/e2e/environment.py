#!/usr/bin/python3
"""The real game meeting a player's machine as it is: the command line (--version
and --help without any display, an unknown option), no display or one that does not
exist, two copies started with one HOME and a copy killed with SIGKILL before the
next start, HOME that is a file, and --windowed / --fullscreen leaving the player's
saved choice alone.

Every wait is on the game's log, its exit or its window, with generous limits for a
busy machine; how long a refusal took is printed, not judged.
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
import driver  # noqa: E402

STARTED = "\nSTART - loadLevelsInfo()"  # logged twice once start-up has loaded the progress
LIMIT = 60.0


def project_version():
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")
    with open(source) as f:
        return re.search(r"project\(Pinvale VERSION (\S+)", f.read()).group(1)


def bare_environment(home, **extra):
    """No display of any kind, no sound device, dialogs as log lines."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME",
                 "XDG_DATA_HOME"):
        env.pop(name, None)
    env.update(HOME=home, PINVALE_NO_DIALOGS="1", ALSOFT_DRIVERS="null", SDL_NO_SIGNAL_HANDLERS="1")
    env.update(extra)
    return env


def run(game, arguments, env):
    started = time.monotonic()
    result = subprocess.run([game] + arguments, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=LIMIT)
    return result.returncode, result.stdout.decode(), result.stderr.decode(), time.monotonic() - started


def free_display_number():
    for number in range(950, 1000):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return number
    return 999


def files_below(folder):
    """Every file below folder with its content and modification time."""
    found = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = (f.read(), os.stat(path).st_mtime_ns)
    return found


def session_number(user_folder):
    return int(ET.parse(os.path.join(user_folder, "Statistics", "statistics.xml")).getroot().get("sessionNumber"))


def command_line(check, game, root):
    home = os.path.join(root, "cli-home")
    os.mkdir(home)
    env = bare_environment(home)
    version = project_version()
    code, out, err, took = run(game, ["--version"], env)
    check(code == 0 and out == "Pinvale %s\n" % version,
          "--version without a display prints the project's version and exits 0 (%s, %r, %.2f s)" % (code, out, took))
    check("Game construction" not in out + err and "Sound initialised" not in out + err,
          "--version starts nothing: no game, no sound device")
    code, out, err, _ = run(game, ["--help"], env)
    check(code == 0, "--help exits 0 (%s)" % code)
    for option in ("--windowed", "--fullscreen", "--help", "--version"):
        check(option in out, "--help lists %s" % option)
    code, out, err, _ = run(game, ["--bogus"], env)
    check(code == 2 and "Usage: pinvale" in err and "--bogus" in err,
          "an unknown option: a usage line on standard error and exit 2 (%s, %r)" % (code, err))
    check("Game construction" not in out, "an unknown option starts nothing")
    check(os.listdir(home) == [], "the command line wrote nothing into HOME: %s" % os.listdir(home))


def no_display(check, game, root):
    for what, extra in (("DISPLAY unset", {}), ("DISPLAY names no server", {"DISPLAY": ":%d" % free_display_number()})):
        home = os.path.join(root, "no-display-" + str(len(extra)))
        os.mkdir(home)
        try:
            code, out, err, took = run(game, [], bare_environment(home, **extra))
        except subprocess.TimeoutExpired:
            check(False, "%s: the game ends by itself instead of playing on unseen" % what)
            continue
        print("%s: exit %s after %.2f s; standard error: %s" % (what, code, took, err.strip()), flush=True)
        check(code != 0, "%s: the game exits with a failure code (%s)" % (what, code))
        check("display" in err.lower(), "%s: standard error says there is no display" % what)
        check(os.listdir(home) == [], "%s: nothing was saved" % what)

    # A test run may still ask for SDL's offscreen driver outright.
    home = os.path.join(root, "offscreen-home")
    os.mkdir(home)
    game_run = driver.Game(os.path.dirname(game), home, None, root, "offscreen")
    try:
        check(game_run.wait_for(lambda: game_run.count(STARTED) >= 2, LIMIT),
              "SDL_VIDEODRIVER=offscreen without a display still runs the game")
    finally:
        game_run.stop()


def two_copies(check, game, root):
    with driver.Desktop() as desktop:
        folder = driver.private_install(root, os.path.dirname(game), debug=False)
        home = driver.fresh_home(os.path.join(root, "copies"), driver.ONE_PLAYER)
        user = os.path.dirname(os.path.join(home, driver.SAVES))

        def start(tag):
            g = driver.Game(folder, home, desktop.display, root, tag)
            return g, g.wait_for(lambda: g.count(STARTED) >= 2, LIMIT)

        first, ok = start("first")
        try:
            check(ok, "the first copy starts", first.tail())
            # As if the first copy were writing a save right now.
            saving = os.path.join(home, driver.SAVES, "players.xml.tmp-Q1w2E3")
            with open(saving, "w") as f:
                f.write("<players/>")
            before = files_below(user)
            second = driver.Game(folder, home, desktop.display, root, "second")
            started = time.monotonic()
            try:
                code = second.process.wait(timeout=LIMIT)
            except subprocess.TimeoutExpired:
                code = None
            second.stop()
            log = second.text()
            print("the second copy ended after %.2f s with %s" % (time.monotonic() - started, code), flush=True)
            check(code == 0, "the second copy exits 0 (%s)" % code, log)
            check("already running" in log, "the second copy tells the player (standard error)", log)
            check("MessageBox [" in log, "... and in its message box, a log line with dialogs off", log)
            check("Another copy of the game is running with " + user in log, "... and logs why", log)
            check("Window created" not in log, "the second copy opened no window", log)
            check(files_below(user) == before, "the second copy changed no file in the user folder")
            check(first.running(), "the first copy plays on")
            os.remove(saving)
        finally:
            first.stop()
        check(first.process.returncode == 0, "the first copy ends cleanly (%s)" % first.process.returncode)
        check(session_number(user) == 1, "only the first copy counted its launch")
        player = ET.parse(os.path.join(home, driver.SAVES, "players.xml")).getroot().find("player")
        check(player.get("name") == "Tess" and player.get("money") == "500" and player.get("isMuteAll") == "false",
              "the first copy's players file is whole, with the options its close saved (%s)" % player.attrib)

        # A copy killed with SIGKILL leaves its lock to the kernel, which drops it.
        killed, ok = start("killed")
        check(ok, "a copy starts again", killed.tail())
        killed.process.kill()
        killed.process.wait()
        killed.stop()
        after, ok = start("after-kill")
        try:
            check(ok and "Another copy" not in after.text(), "after a SIGKILL the next start runs", after.tail())
        finally:
            after.stop()
        check(session_number(user) == 3, "both later launches counted (%d)" % session_number(user))


def home_is_a_file(check, game, root):
    home = os.path.join(root, "home-file")
    with open(home, "w") as f:
        f.write("not a folder")
    data = os.path.join(root, "xdg-data")
    g = driver.Game(os.path.dirname(game), home, None, root, "home-file", env={"XDG_DATA_HOME": data})
    try:
        ok = g.wait_for(lambda: g.count(STARTED) >= 2, LIMIT)
        statistics = os.path.join(data, "Quillmoor", "Pinvale", "Statistics", "statistics.xml")
        check(ok and os.path.isfile(statistics), "HOME a file: saves land in $XDG_DATA_HOME/Quillmoor/Pinvale", g.tail())
        check("keeping saves in " + os.path.join(data, "Quillmoor", "Pinvale") in g.text(), "... with a log line",
              g.tail())
    finally:
        g.stop()


def display_mode_for_this_run(check, game, root):
    screen = (1280, 1024)
    with driver.Desktop(size=screen, window_manager=True) as desktop:
        folder = driver.private_install(root, os.path.dirname(game), debug=False)
        for option, saved, size in (("--windowed", "true", (1024, 768)), ("--fullscreen", "false", screen)):
            players = ('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
                       'isFullscreen="%s" money="500"/></players>' % saved)
            home = driver.fresh_home(os.path.join(root, option.strip("-")), players)
            g = driver.Game(folder, home, desktop.display, root, option.strip("-"), arguments=[option])
            try:
                ok = g.wait_for(lambda: g.count(STARTED) >= 2, LIMIT) and g.find_window(LIMIT)
                check(ok, "%s: the game starts with a window" % option, g.tail())
                check(g.wait_for(lambda: (g.geometry() or (0, 0, 0, 0))[2:] == size, LIMIT),
                      "%s: the window is %dx%d (%s)" % (option, size[0], size[1], g.geometry()), g.tail())
            finally:
                g.stop()
            check(g.process.returncode == 0, "%s: the game ends cleanly" % option)
            player = ET.parse(os.path.join(home, driver.SAVES, "players.xml")).getroot().find("player")
            check(player.get("isMuteAll") is not None, "%s: the close saved the options" % option)
            check(player.get("isFullscreen") == saved,
                  "%s: the saved choice is still isFullscreen=%s (%s)" % (option, saved, player.get("isFullscreen")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    args = parser.parse_args()
    check = Checks()
    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-environment-") as root:
        for part in (command_line, no_display, two_copies, home_is_a_file, display_mode_for_this_run):
            print("--- " + part.__name__, flush=True)
            part(check, os.path.abspath(args.game), root)
    return check.exit_code()


class Checks(driver.Checks):
    """driver.Checks with the game's log shown under a failed check."""

    def __call__(self, condition, what, log=""):
        super().__call__(condition, what)
        if not condition and log:
            print("--- log ---\n" + log[-3000:], flush=True)
        return condition


if __name__ == "__main__":
    sys.exit(main())
