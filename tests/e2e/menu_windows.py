#!/usr/bin/python3
"""The main menu's windows in the real game on its own Xvfb (1280 x 1024) with
openbox, driven with xdotool as a player would.

Options: the music knob dragged to the left end silences the captured music
(OpenAL Soft's wave backend) while a click still sounds; the full-screen box fills
the desktop at once and a second click gives the 1024 x 768 window back; the cursor
box swaps the system arrow for the game's own cursor (read back through XFixes);
card back 7 and face style 3 are chosen, and the first frame deals with them.
After a new start everything is still set. Help, trophies, credits (leading back to
the options) and the mode selection are opened and photographed; professional mode
is locked for the new player (a press explains why) and open once junior pack 2
is. Screenshots (and the two cursor images) are written to --shots.
"""
import ctypes
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402

SCREEN_W, SCREEN_H = 1280, 1024


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def cursor_image(display):
    """(width, height, ARGB pixels) of the pointer image the X server shows now."""
    xlib = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        return None
    try:
        image = xfixes.XFixesGetCursorImage(dpy)
        if not image:
            return None
        c = image.contents
        pixels = [c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height)]
        return c.width, c.height, pixels
    finally:
        xlib.XCloseDisplay(dpy)


def save_cursor(image, path):
    """The cursor image as a PNG, magnified four times over a grey backdrop."""
    w, h, pixels = image
    scale = 4
    rows = []
    for y in range(h * scale):
        row = bytearray()
        for x in range(w * scale):
            p = pixels[(y // scale) * w + x // scale]
            a = (p >> 24) & 255
            for shift in (16, 8, 0):
                v = (p >> shift) & 255  # premultiplied
                row.append(min(255, v + (255 - a) * 128 // 255))
        rows.append(bytes(row))
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w * scale, h * scale) + b"".join(rows))
    subprocess.run(["convert", ppm, path], check=False)
    os.remove(ppm)


def wav_rms(path, start, end):
    """RMS (0-1) of the 16-bit samples between two byte offsets of the growing file."""
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read(max(0, end - start))
    data = data[:len(data) // 2 * 2]
    if not data:
        return 0.0
    samples = struct.unpack("<%dh" % (len(data) // 2), data)
    return (sum(s * s for s in samples) / len(samples)) ** 0.5 / 32768.0


class Game(driver.Game):
    """The game with its sound captured into a wave file by OpenAL Soft, clicked through
    its window's place and size as they are at each move (full screen changes them)."""

    def __init__(self, install, home, display, root, tag):
        self.wav = os.path.join(root, "game-%s.wav" % tag)
        conf = os.path.join(root, "alsoft-%s.conf" % tag)
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = %s\n" % self.wav)
        super().__init__(install, home, display, root, tag, env={"ALSOFT_CONF": conf, "ALSOFT_DRIVERS": None})

    def screen(self, gx, gy):
        self.follow_window()
        return super().screen(gx, gy)

    def wav_size(self):
        try:
            return os.path.getsize(self.wav)
        except OSError:
            return 0

    def wav_span(self, seconds):
        """(start, end) byte offsets of the next `seconds` of sound the capture writes:
        the writer mixes in bursts and falls behind the clock on a busy machine, so the
        span is measured in the file, not on the clock."""
        start = self.wav_size()
        try:
            with open(self.wav, "rb") as f:
                header = f.read(32)
            rate = struct.unpack("<I", header[28:32])[0] if len(header) >= 32 else 176400
        except OSError:
            rate = 176400
        self.wait_for(lambda: self.wav_size() >= start + int(seconds * rate), 20 + 5 * seconds)
        return start, self.wav_size()


def close_to_menu(game, gx, gy):
    """Clicks a window's close button until the game takes the click, then waits for
    the menu behind it. Clicking on until the menu is back would land the last click
    on whatever menu button lies under the close button once the menu takes input."""
    closing = game.acted("closeWindow: 0")
    routed = game.acted("nextSceneType: 0")
    if not (game.click_until(gx, gy, closing) and game.wait_for(routed, 60)):
        return False
    game.settle()  # the menu's buttons slide back into place
    return True


def main():
    args = driver.arguments()
    install = args.install
    check = driver.Checks()

    game = None
    with driver.Desktop((SCREEN_W, SCREEN_H), window_manager=True) as desktop, \
            tempfile.TemporaryDirectory(prefix="pinvale-e2e-windows-") as root:
        display = desktop.display
        try:
            home = driver.fresh_home(root, '<players numberOfPlayers="1" currentPlayer="0"><player id="0" name="Ann" money="500" '
                                     'soundVolume="0.5" musicVolume="0.5" isFullscreen="false" isMuteAll="false" '
                                     'currentBack="0" currentCardType="0" reshuffles="2" jokers="3" '
                                     'isShowedFirstHint="0"/></players>')
            saves = os.path.join(home, driver.SAVES)

            def shot(name):
                """The screen once it has come to rest (a window has slid in)."""
                path = os.path.join(args.shots, name)
                game.shot_settled(path)
                return path

            def start(tag):
                g = Game(install, home, display, root, tag)
                # The main menu takes over once the intro has ended.
                ok = g.wait_menu() and g.find_window()
                g.settle()  # the menu slides in once the update rate is known
                return g, ok

            # ---- first start: the options
            game, ok = start("1")
            if not check(ok, "the game reaches the main menu in a window"):
                print(game.tail())
                return check.exit_code()
            check(game.geometry()[2:] == (1024, 768), "a 1024 x 768 window to begin with")
            arrow = cursor_image(display)
            check(game.click_until(703, 677, game.acted("nextSceneType: 1")), "options open")
            shot("options.png")

            # Music at half volume, then the knob dragged to the left end.
            a0, a1 = game.wav_span(1.5)
            for _ in range(5):
                game.drag(495, 502, 250, 502)
                if game.wait_for(lambda: "Music volume = 0.000000" in game.text(), 1.0):
                    break
            game.wav_span(0.4)  # what was queued at the old volume plays out
            b0, b1 = game.wav_span(2.0)
            game.click_until(501, 291, game.acted("Card back = 6"))  # card back 7: a click sound
            _, c1 = game.wav_span(0.5)
            music, silence, click = wav_rms(game.wav, a0, a1), wav_rms(game.wav, b0, b1), wav_rms(game.wav, b1, c1)
            print("RMS: music %.4f, after the drag %.5f, a click %.4f" % (music, silence, click))
            check(music > 0.01, "music is heard at half volume")
            check(silence < 0.0005, "the music is silent with the knob at the left end")
            check(click > 0.002, "effects still play")
            check("Music volume = 0.000000" in game.text(), "the music volume is 0")
            game.click_until(383, 246, game.acted("Card type = 2"))  # face style 3
            shot("options_chosen.png")

            # Full screen at once, and back.
            # The X server resizes the window some time after the game asks, later still
            # on a busy machine: wait for the new size rather than look once.
            game.click_until(344, 612, game.acted("Fullscreen = 1"))
            game.wait_for(lambda: game.geometry() == (0, 0, SCREEN_W, SCREEN_H), 30)
            check(game.geometry() == (0, 0, SCREEN_W, SCREEN_H), "full screen fills the desktop (%s)" % (game.geometry(),))
            shot("options_fullscreen.png")
            game.click_until(344, 612, game.acted("Fullscreen = 0"))
            game.wait_for(lambda: (game.geometry() or (0, 0, 0, 0))[2:] == (1024, 768), 30)
            check(game.geometry()[2:] == (1024, 768), "a 1024 x 768 window again (%s)" % (game.geometry(),))

            # The cursor box: the game's own cursor, at once.
            game.click_until(573, 612, game.acted("Game cursor = 1"))
            # The X server shows the new pointer once the game's next update has set it.
            game.wait_for(lambda: (cursor_image(display) or (0, 0))[:2] == (32, 32), 10)
            own = cursor_image(display)
            if arrow and own:
                save_cursor(arrow, os.path.join(args.shots, "cursor_arrow.png"))
                save_cursor(own, os.path.join(args.shots, "cursor_game.png"))
            check(own is not None and arrow is not None and own != arrow and own[:2] == (32, 32),
                  "the pointer shows the game's 32 x 32 cursor instead of the arrow")
            shot("options_cursor.png")

            # Credits, and back to the options.
            game.click_until(177, 621, game.acted("nextSceneType: 7"))
            shot("credits.png")
            check(game.click_until(688, 628, game.acted("nextSceneType: 1")), "closing the credits opens the options again")
            shot("options_after_credits.png")
            check(close_to_menu(game, 874, 625), "the options close to the menu")

            def saved_player():
                try:
                    return ET.parse(os.path.join(saves, "players.xml")).getroot().find("player")
                except ET.ParseError:
                    return None
            game.wait_for(lambda: saved_player() is not None and saved_player().get("currentBack") == "6", 10)
            saved = saved_player()
            check(saved.get("currentBack") == "6" and saved.get("currentCardType") == "2",
                  "back 7 and face 3 are saved (%s, %s)" % (saved.get("currentBack"), saved.get("currentCardType")))
            check(saved.get("isMuteAll") == "true" and float(saved.get("musicVolume")) == 0.0,
                  "the cursor and the music volume are saved")

            # Help, two pages.
            check(game.click_until(136, 677, game.acted("nextSceneType: 4")), "help opens")
            shot("help_1.png")
            game.click_until(414, 644, game.acted("Help page = 1"))
            shot("help_2.png")
            check(close_to_menu(game, 688, 628), "the help closes to the menu")
            # Trophies, two of the four pages.
            check(game.click_until(325, 676, game.acted("nextSceneType: 5")), "trophies open")
            shot("trophies_1.png")
            game.click_until(760, 633, game.acted("Trophies page = 1"))
            shot("trophies_2.png")
            check(close_to_menu(game, 883, 628), "the trophies close to the menu")

            # Mode selection: professional locked, a press explains.
            check(game.click_until(515, 418, game.acted("nextSceneType: 6")), "play opens the mode selection")
            shot("mode_selection.png")
            check(game.click_until(662, 600, game.acted("Professional mode is locked")), "the locked professional button opens the information")
            shot("mode_selection_locked.png")
            check(game.text().count("nextSceneType: 3") == 0, "the locked professional button leads nowhere")
            game.click(685, 443)
            game.settle()  # the information closes
            check(game.click_until(340, 600, lambda: "~SCENE_CARD_GAME_MAINMENU()" in game.text()), "junior leads on")
            # Pack 1 and its first frame, where the chosen back and face are dealt.
            if not check(game.click_until(300, 285, lambda: "pack chosen: 1" in game.text()), "pack 1 leads on"):
                print(game.tail(4000), "exit code", game.process.poll())
            if not check(game.click_until(167, 236, lambda: "frame chosen: 1" in game.text()), "frame 1 leads on"):
                print(game.tail(4000), "exit code", game.process.poll())
            shot("frame_back7_face3.png")
            game.stop()

            # ---- second start: all still set; junior pack 2 opens professional mode
            with open(os.path.join(saves, "player0.xml"), "w") as f:
                f.write('<info><level id="0" result="2" score="5"/><level id="10" result="1"/></info>')
            game, ok = start("2")
            check(ok, "the second start reaches the main menu")
            check(game.geometry()[2:] == (1024, 768), "still a window")
            again = cursor_image(display)
            check(again is not None and own is not None and again == own, "the game's cursor from the start")
            a0, a1 = game.wav_span(2.0)
            check(wav_rms(game.wav, a0, a1) < 0.0005, "the music stays silent")
            check(game.click_until(703, 677, game.acted("nextSceneType: 1")), "options open again")
            shot("options_second_start.png")
            check(close_to_menu(game, 874, 625), "the options close to the menu again")
            check(game.click_until(515, 418, game.acted("nextSceneType: 6")), "play opens the mode selection")
            shot("mode_selection_professional_open.png")
            check(game.click_until(662, 600, lambda: "~SCENE_CARD_GAME_MAINMENU()" in game.text()),
                  "professional leads on once junior pack 2 is open")
            game.stop()
            if check.failures:
                print(game.tail())
                keep = os.environ.get("PINVALE_E2E_KEEP")
                if keep:
                    subprocess.run(["cp", "-r", root, keep], check=False)
        finally:
            if game:
                game.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
