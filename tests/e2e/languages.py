#!/usr/bin/python3
"""The game in the player's language, chosen from the locale as a desktop sets it.

Started with LANGUAGE=de and with LANG=ru_RU.UTF-8, the game logs the translation
it chose and is walked with the mouse through the main menu, the options, the help,
the trophies, the mode selection, the packs, the frames of pack 1 and its second
frame; a strike (the cheat key) brings the trophy window and the finish window.
Each is photographed into --shots (de_*.png, ru_*.png) for a reader to see the
language on screen; the log lines prove which screen was up when. An unknown
locale logs the English table and why.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import JUNIOR, PACK_1, PLAY, TROPHY_CLOSE, frame_button  # noqa: E402

# Menu buttons and the close buttons of the menu's windows, in game pixels.
OPTIONS, OPTIONS_CLOSE = (703, 677), (874, 625)
HELP, HELP_CLOSE = (136, 677), (688, 628)
TROPHIES, TROPHIES_CLOSE = (325, 676), (883, 628)

LANGUAGES = [
    ("de", {"LANGUAGE": "de"}, "Text table texts/texts_de.xml chosen: LANGUAGE is de"),
    ("ru", {"LANG": "ru_RU.UTF-8"}, "Text table texts/texts_ru.xml chosen: LANG is ru_RU.UTF-8"),
]
UNKNOWN = ({"LANG": "xx_YY.UTF-8"}, "Text table texts/texts.xml (English) chosen: no table for LANG is xx_YY.UTF-8")


def close_to_menu(game, gx, gy):
    """A window's close button, clicked until the game takes it; then the menu behind."""
    routed = game.acted("nextSceneType: 0")
    return game.click_until(gx, gy, game.acted("closeWindow: 0")) and game.wait_for(routed, 60)


def walk(game, lang, shots, check):
    def shot(name, limit=20.0):
        # Screens and windows slide in, slower than the clock on a loaded machine: the
        # picture is kept once two taken half a second apart hardly differ.
        path = os.path.join(shots, "%s_%s.png" % (lang, name))
        game.shot_settled(path, (0, 0, 1024, 768), limit, interval=0.5, tolerance=1499)

    if not check(game.wait_menu() and game.find_window(), "%s: the main menu comes up" % lang):
        print(game.tail())
        return
    shot("main_menu")
    for name, button, close, scene in (("options", OPTIONS, OPTIONS_CLOSE, 1), ("help", HELP, HELP_CLOSE, 4),
                                       ("trophies", TROPHIES, TROPHIES_CLOSE, 5)):
        if check(game.click_until(*button, game.acted("nextSceneType: %d" % scene)), "%s: %s open" % (lang, name)):
            shot(name)
            check(close_to_menu(game, *close), "%s: %s close" % (lang, name))
            time.sleep(1.0)
    if not check(game.click_until(*PLAY, game.acted("nextSceneType: 6")), "%s: play opens the modes" % lang):
        return
    shot("modes")
    steps = ((JUNIOR, "nextSceneType: 3", "packs"), (PACK_1, "pack chosen: 1", "frames"),
             (frame_button(2), "frame chosen: 2", None))
    for point, line, name in steps:
        if not check(game.click_until(*point, lambda: line in game.text()), "%s: %s" % (lang, line)):
            print(game.tail())
            return
        if name:
            shot(name)
    if not check(game.wait_for(lambda: len(game.tables()) >= 1, 30), "%s: the frame is dealt in" % lang):
        return
    shot("level")
    game.key("w")  # a strike with the first ball
    if game.wait_for(lambda: "START --- showTrophyWindow" in game.text() or "finish window:" in game.text(), 15) \
            and "finish window:" not in game.text():
        shot("trophy")
        game.click_until(*TROPHY_CLOSE, lambda: "finish window:" in game.text())
    if check(game.wait_for(lambda: "finish window:" in game.text(), 15), "%s: the finish window opens" % lang):
        shot("finish")


def main():
    args = driver.arguments()
    check = driver.Checks()
    players = ('<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Tess" '
               'isFullscreen="false" money="500" jokers="0" reshuffles="0"/></players>')
    for lang, env, line in LANGUAGES:
        with driver.Desktop() as desktop, tempfile.TemporaryDirectory(prefix="pinvale-e2e-%s-" % lang) as root:
            game = driver.Game(driver.private_install(root, args.install, cheats=True),
                               driver.fresh_home(root, players, driver.SECOND_FRAME_OPEN),
                               desktop.display, root, env=env)
            try:
                check(game.wait_for(lambda: line in game.text(), 30), "%s: the log says %r" % (lang, line))
                walk(game, lang, args.shots, check)
                check(game.running(), "%s: the game is still running" % lang)
            finally:
                game.stop()

    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-unknown-") as root:
        env, line = UNKNOWN
        game = driver.Game(driver.private_install(root, args.install), driver.fresh_home(root), None, root, env=env)
        try:
            check(game.wait_for(lambda: line in game.text(), 30), "an unknown locale: the log says %r" % line)
        finally:
            game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
