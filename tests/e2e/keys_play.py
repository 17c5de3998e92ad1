#!/usr/bin/python3
"""The real game on its own Xvfb with openbox, played from the keyboard alone
through xdotool: the mouse is never moved or clicked.

From the main menu Tab moves the focus to Play and Return presses it; the mode
selection, the packs and the frames are crossed the same way into the second frame
of pack 1. There Tab walks the focus over the free cards, the piles, the stock and
the buttons (the game logs where it rests), Return clicks; Escape pauses and
Escape again continues. Pairs and the stock are played until the finish window,
and the frame stored in the progress file is the one played. Screenshots of the
focus on the menu, a window, the table and the pause window go to --shots.
"""
import os
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import matches, parse  # noqa: E402

FOCUS = "key focus: "


def last_focus(game):
    """Where the focus rests by the game's last word on it (its log starts each
    line with the line break, so the last line may not have ended yet)."""
    text = game.text()
    at = text.rfind(FOCUS)
    if at < 0:
        return None
    end = text.find("\n", at)
    return text[at + len(FOCUS):end if end >= 0 else len(text)].strip()


def focus(game, target, presses=40):
    """Tab until the game says its focus rests on target ("button 62", "card 4")."""
    for _ in range(presses):
        if last_focus(game) == target:
            return True
        before = game.count(FOCUS)
        game.key("Tab")
        game.wait_for(lambda: game.count(FOCUS) > before, 3)
    return last_focus(game) == target


def key_until(game, key, line, tries=10, wait=2.0):
    """The key pressed, as a finger does, until the log shows line once more (a
    screen still sliding takes no key, a busy frame may miss a short press); true
    once it has."""
    done = game.acted(line)
    for _ in range(tries):
        game.hold(key)
        if game.wait_for(done, wait):
            return True
    return False


def press(game, target, line, tries=10):
    """The focus to target, then Return; true once the log shows line once more.
    A screen still sliding into place takes no press, so (as the mouse's clicks
    are) the press is repeated until the game has acted on it."""
    done = game.acted(line)
    for _ in range(tries):
        if focus(game, target):
            game.key("Return")
        if game.wait_for(done, 2.0):
            return True
    return False


def next_move(state, tried):
    """The focus targets of a pair not tried on this table, or None: free cards
    with each other, then with the pile tops."""
    _, _, _, _, piles, free = state
    candidates = []
    for i, a in enumerate(free):
        for b in free[i + 1:]:
            if matches(a[1], b[1]):
                candidates.append(("card %d" % a[0], "card %d" % b[0]))
    for k, value in enumerate(piles):
        for a in free:
            if value != -1 and matches(a[1], value):
                candidates.append(("card %d" % a[0], "pile %d" % (k + 1)))
    for move in candidates:
        if move not in tried:
            return move
    return None


def main():
    args = driver.arguments()
    check = driver.Checks()
    shot = lambda name: game.shot(os.path.join(args.shots, name))  # noqa: E731

    with driver.Desktop(window_manager=True) as desktop, \
            tempfile.TemporaryDirectory(prefix="pinvale-e2e-keys-") as root:
        home = driver.fresh_home(root, driver.ONE_PLAYER, driver.SECOND_FRAME_OPEN)
        game = driver.Game(driver.private_install(root, args.install), home, desktop.display, root)
        try:
            if not check(game.wait_menu(), "the main menu after the intro"):
                return 1
            check(focus(game, "button 0"), "Tab shows the focus on Play")
            time.sleep(0.5)
            shot("keys_menu.png")
            check(press(game, "button 0", "nextSceneType: 6"), "Return on Play opens the mode selection")
            time.sleep(1.0)
            shot("keys_mode_selection.png")
            check(press(game, "button 62", "nextSceneType: 3"), "Return on junior leads to the packs")
            check(press(game, "button 3", "pack chosen: 1"), "Return on pack 1")
            check(press(game, "button 2", "frame chosen: 2"), "Return on frame 2")
            if not check(game.wait_for(lambda: game.tables(), 40), "the level is dealt in"):
                print(game.tail())
                return 1

            # Escape pauses: the pause window's focus shows on continue; Escape there
            # continues, and the focus is back on the table.
            game.key("Escape")
            shown = game.acted("key focus: button 15")
            for _ in range(10):
                game.key("Down")
                if game.wait_for(shown, 1.0):
                    break
            check(game.wait_for(shown, 1.0), "Escape paused: the pause window's focus rests on continue")
            time.sleep(0.5)
            shot("keys_pause.png")
            game.key("Escape")
            back = game.acted(FOCUS)
            for _ in range(10):
                game.key("Tab")
                if game.wait_for(back, 1.0) and not last_focus(game).startswith("button 1"):
                    break
            focused = last_focus(game) or ""
            check(focused.split()[0] in ("card", "pile", "stock"), "Escape continued: the focus is on the table (%s)" % focused)

            tried, last_table, moves, trophies_closed = set(), None, 0, 0
            deadline = time.monotonic() + 300
            pictured = False
            while time.monotonic() < deadline and game.running() and "finish window:" not in game.text():
                # A trophy won on the way (a strike's, say): Escape closes its window.
                if game.count("START --- showTrophyWindow") > trophies_closed:
                    time.sleep(0.6)
                    game.key("Escape")
                    trophies_closed += 1
                    time.sleep(0.6)
                    continue
                tables = game.tables()
                count, table = len(tables), tables[-1]
                if table != last_table:
                    tried, last_table = set(), table
                move = next_move(parse(table), tried)
                moves += 1
                if move:
                    tried.add(move)
                    if focus(game, move[0]):
                        if not pictured:
                            time.sleep(0.3)
                            shot("keys_level.png")
                            pictured = True
                        game.key("Return")
                        if focus(game, move[1]):
                            game.key("Return")
                elif focus(game, "stock 0"):
                    game.key("Return")
                game.wait_for(lambda: len(game.tables()) > count or "finish window:" in game.text(), 3)
            check("finish window:" in game.text(), "keys alone reach the finish window (%d moves)" % moves)
            time.sleep(1.5)
            shot("keys_finish.png")
        finally:
            game.stop()
        progress = ET.parse(os.path.join(home, driver.SAVES, "player0.xml")).getroot()
        frame = next((level for level in progress.iter("level") if level.get("id") == "1"), None)
        check(frame is not None and int(frame.get("result", "0")) >= 2,
              "the frame played is stored as played (result %s)" % (frame.get("result") if frame is not None else None))
        if check.failures:
            print(game.tail())
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
