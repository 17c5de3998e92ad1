#!/usr/bin/python3
"""What the mouse reaches off the buttons, reached by the keyboard alone in the real
game on its own Xvfb with openbox: the mouse is never moved or clicked.

The change-player window's focus starts on the first name; Down and Return make the
second player current and Up and Return the first again. Professional mode, still
locked, takes the focus and Return on it shows the information that explains the
lock; so does a locked pack. In a frame the shop opened by keys shows the hint of
the button the focus rests on, and the next one's as the focus moves. Screenshots of
each of these go to --shots.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from keys_play import FOCUS, focus, key_until, last_focus, press  # noqa: E402

TWO_PLAYERS = ('<players numberOfPlayers="2" currentPlayer="0">'
               '<player id="0" name="Tess" isFullscreen="false" money="500" jokers="0" reshuffles="0"/>'
               '<player id="1" name="Ada" isFullscreen="false" money="0"/></players>')


def main():
    args = driver.arguments()
    check = driver.Checks()

    def shot(name):
        """The screen once it has come to rest (a window slid in, a ring drawn)."""
        game.shot_settled(os.path.join(args.shots, name))

    with driver.Desktop(window_manager=True) as desktop, \
            tempfile.TemporaryDirectory(prefix="pinvale-e2e-keys-menus-") as root:
        home = driver.fresh_home(root, TWO_PLAYERS, driver.SECOND_FRAME_OPEN)
        game = driver.Game(driver.private_install(root, args.install), home, desktop.display, root)
        try:
            if not check(game.wait_menu(), "the main menu after the intro"):
                return 1
            # The players: the window opens with the focus on the first name.
            opened = game.acted("key focus: button 21")
            check(press(game, "button 3", "nextSceneType: 2"), "Return on the player button opens the window")
            check(game.wait_for(opened, 5), "the focus rests on the first name")
            shot("keys_player_name.png")
            check(key_until(game, "Down", FOCUS + "button 22"), "Down goes to the second name")
            game.key("Return")
            check(game.wait_for(lambda: "currentPlayer: 1" in game.text(), 5), "Return makes Ada current")
            shot("keys_player_chosen.png")
            check(key_until(game, "Up", FOCUS + "button 21"), "Up goes back to the first name")
            game.key("Return")
            check(game.wait_for(lambda: "currentPlayer: 0" in game.text(), 5), "Return makes Tess current again")
            check(key_until(game, "Escape", "closeWindow: 0"), "Escape closes the window")

            # Professional mode is locked: Return on it explains why.
            check(press(game, "button 0", "nextSceneType: 6"), "Return on Play opens the mode selection")
            check(focus(game, "button 63"), "the focus reaches the locked professional mode")
            shot("keys_professional_locked.png")
            check(press(game, "button 63", "Professional mode is locked"), "Return on it explains the lock")
            shot("keys_professional_information.png")
            # Its OK takes the focus once the information is in place; Return closes
            # it, and Tab moves the window's focus again.
            check(game.wait_for(lambda: last_focus(game) == "button 108", 5), "the information's focus on OK")
            game.key("Return")
            check(key_until(game, "Tab", FOCUS + "button 61"), "Return closed it: Tab moves in the window again")

            # A locked pack explains itself in the same way.
            check(press(game, "button 62", "nextSceneType: 3"), "Return on junior leads to the packs")
            check(focus(game, "button 4"), "the focus reaches the locked pack 2")
            shot("keys_pack_locked.png")
            check(key_until(game, "Return", FOCUS + "button 40"), "Return on it opens the information panel")
            shot("keys_pack_information.png")
            game.key("Escape")
            check(press(game, "button 3", "pack chosen: 1"), "Return on pack 1")
            check(press(game, "button 2", "frame chosen: 2"), "Return on frame 2")
            if not check(game.wait_for(lambda: game.tables(), 40), "the level is dealt in"):
                print(game.tail())
                return 1

            # The shop: the hint of the button the focus rests on.
            levels = game.count("START INIT! --- SCENE_CARD_GAME_LEVEL")
            check(press(game, "button 5", "showHint: 13"), "the shop opened by keys explains its extra place")
            shot("keys_shop_place.png")
            # Tab, not Right: in this debug installation Left and Right change the frame.
            check(key_until(game, "Tab", "showHint: 12"), "Tab to the reshuffle shows its hint")
            check(key_until(game, "Tab", "showHint: 14"), "Tab to the joker shows its hint")
            shot("keys_shop_joker.png")
            check(game.count("START INIT! --- SCENE_CARD_GAME_LEVEL") == levels and game.running(),
                  "still in the frame chosen, the shop open")
        finally:
            game.stop()
        if check.failures:
            print(game.tail())
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
