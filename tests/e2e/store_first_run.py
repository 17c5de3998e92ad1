#!/usr/bin/python3
"""The real game with HOME pointed at an empty folder: the first start creates the
user folders (in the XDG data folder, as the account has no documents folder) and the statistics file and asks for the first player's name, a second
start counts on, and a player's
options are saved when the game is asked to close (SIGTERM, which the game takes as
its close request) and read back by the next start.

Runs under the test script's Xvfb when DISPLAY is set, else on SDL's offscreen driver,
and without a sound device (an OpenAL driver that does not exist): the files are what
is checked here, and the game must run without sound anyway.
"""
import argparse
import itertools
import os
import signal
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402

RUNS = itertools.count(1)


def run_game(game, home, settle=0.7, limit=60.0, until="\nSTART - loadLevelsInfo()", count=2):
    """Starts the game, waits until its log shows `until` `count` times (by default:
    its start-up has loaded the progress), asks it to close and returns (exit code, log)."""
    # SDL's own signal handlers stay: they make SIGTERM the game's close request.
    started = driver.Game(os.path.dirname(os.path.abspath(game)), home, os.environ.get("DISPLAY"),
                          os.path.dirname(home), str(next(RUNS)),
                          env={"SDL_NO_SIGNAL_HANDLERS": None, "ALSOFT_DRIVERS": "nonexistent"})
    try:
        started.wait_for(lambda: started.count(until) >= count, limit)
        time.sleep(settle)  # let the main loop make a few passes
        if started.running():
            started.process.send_signal(signal.SIGTERM)
        code = started.process.wait(timeout=30)
    finally:
        started.stop()
    return code, started.text()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    args = parser.parse_args()
    failures = []

    def check(condition, what, log=""):
        if not condition:
            failures.append(what)
            print("FAILED: " + what + ("\n--- log ---\n" + log[-3000:] if log else ""))

    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-store-") as root:
        home = os.path.join(root, "home")
        os.mkdir(home)
        # An account without a documents folder: the saves go to the XDG data folder,
        # and no ~/Documents is made up for them.
        user = os.path.join(home, ".local", "share", "Quillmoor", "Pinvale")
        saves = os.path.join(user, "Saves")
        statistics = os.path.join(user, "Statistics", "statistics.xml")

        def session_number():
            return int(ET.parse(statistics).getroot().get("sessionNumber"))

        # First start on a fresh account, watched through the intro (some 14 s, longer
        # on a busy machine) until the main menu has taken over.
        code, log = run_game(args.game, home, limit=120.0, until="Intro ended", count=1)
        check(code == 0, "first start ends cleanly (exit %s)" % code, log)
        for folder in ("Quillmoor", "Quillmoor/Pinvale", "Quillmoor/Pinvale/Saves", "Quillmoor/Pinvale/Statistics"):
            check(os.path.isdir(os.path.join(home, ".local", "share", folder)), folder + " created", log)
        check(not os.path.exists(os.path.join(home, "Documents")), "no ~/Documents created", log)
        check(os.path.isfile(statistics) and session_number() == 1, "statistics file holds 1 after the first start", log)
        # The intro hands over to the main menu, which asks for the first player's
        # name at once. Closed before anyone typed a name, the game has no player to save;
        # naming one and finding him again is menu_players.py's end-to-end run.
        check("\nopenDialog: 1" in log, "the first start asks for the first player's name", log)
        check(not os.path.exists(os.path.join(saves, "players.xml")), "no player saved before one is named", log)

        code, log = run_game(args.game, home)
        check(code == 0, "second start ends cleanly (exit %s)" % code, log)
        check(session_number() == 2, "statistics file holds 2 after the second start", log)

        # A named player: the close request saves his options into the file.
        with open(os.path.join(saves, "players.xml"), "w") as f:
            f.write('<?xml version="1.0"?>\n<players numberOfPlayers="1" currentPlayer="0">'
                    '<player id="0" name="Ann" money="640" soundVolume="0.3" musicVolume="0.6" isFullscreen="false"'
                    ' jokers="4"><trophies wasStrike="true"/></player></players>\n')
        code, log = run_game(args.game, home)
        check(code == 0, "third start ends cleanly (exit %s)" % code, log)
        player = ET.parse(os.path.join(saves, "players.xml")).getroot().find("player")
        # The options absent from the file above appear: the close handler wrote them.
        # (Money and what it buys - places, reshuffles, jokers - are saved together when
        # they change, never by the close; hint progress is left out too: the first
        # scene may change it.)
        expected = {"name": "Ann", "soundVolume": "0.3", "musicVolume": "0.6", "isFullscreen": "false",
                    "isMuteAll": "false", "currentBack": "0", "currentCardType": "0"}
        for name, value in expected.items():
            check(player.get(name) == value, "players file %s=%s after close (got %s)" % (name, value, player.get(name)), log)
        check(player.find("trophies").get("wasStrike") == "true", "trophies kept", log)
        check(session_number() == 3, "statistics file holds 3", log)
        leftovers = [name for name in os.listdir(saves) if ".tmp-" in name or ".unreadable" in name]
        check(not leftovers, "no temporary or kept-aside files in Saves: %s" % leftovers, log)

        # And the next start reads the saved options back: they survive another close.
        code, log = run_game(args.game, home)
        check(code == 0, "fourth start ends cleanly (exit %s)" % code, log)
        player = ET.parse(os.path.join(saves, "players.xml")).getroot().find("player")
        check(player.get("soundVolume") == "0.3" and player.get("isMuteAll") == "false",
              "options read back and saved again", log)

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
