#!/usr/bin/python3
"""The volume knobs of both options windows set from the keyboard alone, in the real
game on its own Xvfb with openbox through xdotool.

In the main menu's options Tab walks the focus to the sound knob (the game logs
where it rests), Right raises the sound a twentieth a press, Down goes to the music
knob and End turns the music full up; Escape closes the window, which saves them.
In a frame Escape pauses, Tab and Return open the options, Tab reaches the sound
knob again, Left lowers it, Down and Home silence the music, and Escape (the
window's close) saves that. The frame stays: with the debug marker Left and Right
leave a frame, but not while the options are open. Screenshots of the ring on a
knob in both windows go to --shots.
"""
import os
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from keys_play import focus, key_until, last_focus  # noqa: E402

OPTIONS = (703, 677)


def saved_volumes(home):
    """The sound and music volumes of the players file (None while it cannot be read)."""
    try:
        player = ET.parse(os.path.join(home, driver.SAVES, "players.xml")).getroot().find("player")
        return float(player.get("soundVolume", "nan")), float(player.get("musicVolume", "nan"))
    except (OSError, ET.ParseError, AttributeError):
        return None


def main():
    args = driver.arguments()
    check = driver.Checks()

    def shot(name):
        game.shot_settled(os.path.join(args.shots, name))

    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-volume-") as root, \
            driver.Desktop(window_manager=True) as desktop:
        folder = driver.private_install(root, args.install)
        # The player starts with both volumes at 0 (none in the file).
        home = driver.fresh_home(root, driver.ONE_PLAYER, driver.SECOND_FRAME_OPEN)
        game = driver.Game(folder, home, desktop.display, root)
        try:
            check(game.wait_menu(), "the main menu comes up")
            game.follow_window()
            check(game.click_until(*OPTIONS, lambda: "nextSceneType: 1" in game.text()), "options open")
            time.sleep(0.5)  # the window slides in
            check(focus(game, "button 27"), "Tab reaches the sound knob")
            for step in range(1, 11):
                key_until(game, "Right", "Sound volume = %.6f" % (step * 0.05))
            check("Sound volume = 0.500000" in game.text(), "ten presses of Right: the sound at a half")
            shot("menu_options_sound_knob.png")
            game.key("Down")
            check(game.wait_for(lambda: last_focus(game) == "button 28", 3), "Down goes to the music knob")
            check(key_until(game, "End", "Music volume = 1.000000"), "End turns the music full up")
            shot("menu_options_music_knob.png")
            closed = game.acted("nextSceneType: 0")
            game.key("Escape")
            check(game.wait_for(closed, 10), "Escape closes the options")
            check(game.wait_for(lambda: saved_volumes(home) == (0.5, 1.0), 10),
                  "closing saved the volumes: %s" % (saved_volumes(home),))

            time.sleep(1.0)  # the menu slides back in
            check(game.click_until(*driver.PLAY, lambda: "nextSceneType: 6" in game.text()) and
                  game.junior_frame(2), "frame 2 of pack 1 is reached")
            check(game.wait_for(lambda: game.tables(), 60), "the frame is dealt in")
            # Escape pauses; the pause window's options button by Tab and Return.
            game.key("Escape")
            reached = False
            for _ in range(3):
                if focus(game, "button 17", 10):
                    game.key("Return")
                reached = focus(game, "button 54", 12)
                if reached:
                    break
            check(reached, "Tab reaches the level's sound knob in the options")
            check(key_until(game, "Left", "Sound volume = 0.450000"), "Left lowers the sound a twentieth")
            shot("level_options_sound_knob.png")
            game.key("Down")
            check(game.wait_for(lambda: last_focus(game) == "button 55", 3), "Down goes to the level's music knob")
            check(key_until(game, "Home", "Music volume = 0.000000"), "Home silences the music")
            shot("level_options_music_knob.png")
            check("frame 1 of pack 1" not in game.text() and "frame 3 of pack 1" not in game.text(),
                  "the arrows left the frame as it was")
            game.key("Escape")
            check(game.wait_for(lambda: saved_volumes(home) == (0.45, 0.0), 10),
                  "the options' close saved the volumes: %s" % (saved_volumes(home),))
        finally:
            game.stop()
        if check.failures:
            print(game.tail())
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
