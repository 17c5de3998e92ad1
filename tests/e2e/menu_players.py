#!/usr/bin/python3
"""The main menu and its players in the real game, in a window of its own Xvfb,
driven with xdotool as a player would, from an empty HOME.

First start: after the intro the add-player dialog is up; a name is typed with the
keyboard on three layouts (US, German, Russian): a Shift-ed capital, "ö" and "ж",
refused characters (a blank, a full stop) and more than twelve characters. The name
shows on the menu and is in the players file. Play leads through junior mode,
pack 1 and its frames into the second frame (the tutorial is marked done by hand
in between), which is played to its finish; after a close and a new start the
money and the frame's result are still there. Then a second and a third player
are added, the first made current again by his name, and the middle one deleted:
its progress files are gone and the third player's moved into its slot.

A private copy of the installation (hard links) carries the debug marker, so the
level writes its settled table to the log. Screenshots of the add-player dialog,
the menu, the mode selection, the finish window, the change-player window and the
delete dialog are written to --shots. --window-manager runs it all under openbox.
"""
import argparse
import os
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import region_mean  # noqa: E402

DIALOG_OK = (304, 478)
CHANGE_PLAYER = (514, 674)
SAVED = "currentPlayer (savePlayers()): "


def players_file(saves):
    root = ET.parse(os.path.join(saves, "players.xml")).getroot()
    return root, root.findall("player")


def dialog_open(game, kind):
    """A predicate: the dialog last asked for has slid in and takes input."""
    return lambda: game.text().rfind("dialog open: %d" % kind) > game.text().rfind("openDialog: %d" % kind)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", action="store_true")
    args = driver.arguments(parser)
    check = driver.Checks()
    install = args.install

    def shot(game, name):
        """The screen once it has come to rest (a window or dialog has slid)."""
        path = os.path.join(args.shots, name)
        game.shot_settled(path)
        return path

    game = None
    with driver.Desktop(window_manager=args.window_manager) as desktop, \
            tempfile.TemporaryDirectory(prefix="pinvale-e2e-menu-") as root:
        folder = driver.private_install(root, install)
        home = driver.fresh_home(root)
        saves = os.path.join(home, driver.SAVES)
        players_path = os.path.join(saves, "players.xml")

        def start(tag):
            g = driver.Game(folder, home, desktop.display, root, tag)
            ok = g.wait_menu() and g.find_window()
            g.follow_window()
            return g, ok

        def confirm(game, line):
            """The dialog's OK, clicked until the game has acted (a click while the
            dialog still slides in is not taken), then the dialog has slid away."""
            closed = game.acted("dialog closed")
            return game.click_until(*DIALOG_OK, game.acted(line)) and game.wait_for(closed, 10)

        try:
            # ---- first start: name the first player
            game, ok = start("1")
            if not check(ok, "the first start reaches the main menu after the intro"):
                print(game.tail())
                return check.exit_code()
            check(game.wait_for(dialog_open(game, 1), 15), "the add-player dialog is open")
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
            shot(game, "add_player_typed.png")
            name = "Zo\u00f6\u0436bcdefghi"
            check(confirm(game, "savedFullscreenModeOfPreviousPlayer: "), "OK adds the player")
            if check(os.path.exists(players_path), "the named player is saved at once"):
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
                f.write(driver.SECOND_FRAME_OPEN)
            game, ok = start("1b")
            check(ok, "the game starts again at the main menu")
            check(game.click_until(*driver.PLAY, lambda: "nextSceneType: 6" in game.text()), "play opens the mode selection")
            shot(game, "mode_selection.png")
            check(game.junior_frame(2), "junior, pack 1 and its second frame lead into the level")
            played = check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "the level is dealt in and playable")
            if played:
                driver.play_on(game)
                played = check(game.wait_for(lambda: "finish window:" in game.text(), 10),
                               "the frame is played to its finish window")
            money_before = int(game.tables()[-1][0]) if game.tables() else -1
            if played:
                shot(game, "finish.png")
            game.stop()
            if not played:
                print(game.tail())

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
            check(game.click_until(*CHANGE_PLAYER, lambda: "nextSceneType: 2" in game.text()),
                  "the player button opens the change-player window")
            for count, new in ((1, "Bo"), (2, "Cy")):
                # The plus button sits below the last name.
                plus = (687, (205 if count == 1 else 197) + 80 * count)
                if not check(game.click_until(*plus, game.acted("openDialog: 1")), "plus opens the add-player dialog"):
                    break
                check(game.wait_for(dialog_open(game, 1), 10), "the dialog is open")
                if count == 1:
                    shot(game, "add_player.png")
                game.type(new)
                check(confirm(game, "savedFullscreenModeOfPreviousPlayer: "), "OK adds %s" % new)
            root_node, players = players_file(saves)
            check([p.get("name") for p in players] == [name, "Bo", "Cy"], "three players in the file")
            check(root_node.get("currentPlayer") == "2", "the last one added is current")
            for mode in ("", "_p"):
                with open(os.path.join(saves, "player1%s.xml" % mode), "w") as f:
                    f.write('<info><level id="0" result="3" score="11"/></info>')
                with open(os.path.join(saves, "player2%s.xml" % mode), "w") as f:
                    f.write('<info><level id="0" result="4" score="22"/></info>')
            # Switch back to the first player by his name.
            check(game.click_until(400, 184, lambda: "currentPlayer: 0" in game.text()), "a click on a name switches")
            shot(game, "change_player.png")
            check(players_file(saves)[0].get("currentPlayer") == "0", "the first player is current again")
            # Delete the middle one.
            check(game.click_until(662, 274, game.acted("openDialog: 2")), "minus opens the delete dialog")
            check(game.wait_for(dialog_open(game, 2), 10), "the delete dialog is open")
            shot(game, "delete_player.png")
            check(confirm(game, SAVED), "OK deletes")
            root_node, players = players_file(saves)
            check([p.get("name") for p in players] == [name, "Cy"], "the middle player is gone")
            check(not os.path.exists(os.path.join(saves, "player2.xml")) and
                  not os.path.exists(os.path.join(saves, "player2_p.xml")), "the freed slot's files are gone")
            for mode in ("", "_p"):
                with open(os.path.join(saves, "player1%s.xml" % mode)) as f:
                    check('score="22"' in f.read(), "the third player's %s progress moved into slot 1" % (mode or "junior"))
            shot(game, "change_player_after_delete.png")
            check(game.running(), "the game is still running")
            game.stop()
            if check.failures:
                print(game.tail(4000))
        finally:
            if game:
                game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
