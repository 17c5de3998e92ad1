#!/usr/bin/python3
"""The real game with files of the wrong kind where it expects its own, as a player's
machine may hold them after a mishap or a prank.

1. Named pipes in place of the saves (players.xml, statistics.xml), the text table,
   a font description, a sound, an image shown first, the cursor and the window
   icon: the game must reach its main menu (opening a pipe for reading would wait
   for a writer forever) and name every pipe in its log.
2. A 33-byte image header claiming 16384 x 16384 pixels as the first picture of the
   intro, the cursor and the icon as links to /dev/zero, and a pipe as the player's
   progress file (player0.xml): the game reaches its menu with a peak memory (VmHWM)
   near that of a normal start, and names the files.

Each run waits on the game's log lines, never on the clock alone.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402

USER = os.path.join("Documents", "Quillmoor", "Pinvale")

# Files below the installation's Resources folder.
PIPED_RESOURCES = ["texts/texts.xml", "font/font20.fnt", "sounds/button_click.ogg", "splash/spl1.png",
                   "interface/cursor.png", "interface/icon.png"]
# Files below the user folder. The progress file is read only for the players the
# players file names: it is a pipe in the second run, where players.xml is sound.
PIPED_SAVES = ["Saves/players.xml", "Statistics/statistics.xml"]
PIPED_PROGRESS = "Saves/player0.xml"

# A peak this much above the normal start's means a picture of the claimed size (a
# gigabyte) or an endless read was being made.
PEAK_MARGIN_KB = 150 * 1024


def peak_kb(game):
    """The game's peak resident memory so far, in KB (VmHWM), or None once it has gone."""
    try:
        with open("/proc/%d/status" % game.process.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def png_header(width, height):
    """The signature and the IHDR chunk of a PNG, 8-bit RGBA, and nothing more."""
    return (b"\x89PNG\r\n\x1a\n" + (13).to_bytes(4, "big") + b"IHDR" + width.to_bytes(4, "big") +
            height.to_bytes(4, "big") + b"\x08\x06\x00\x00\x00" + b"\x00\x00\x00\x00")


def replace(path, make):
    """The file at path (a hard link into the shared installation) replaced by make(path)."""
    if os.path.lexists(path):
        os.unlink(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    make(path)


def start(args, desktop, root, tag, prepare):
    """A private installation and HOME below root/tag, changed by prepare(install,
    user), and the game started there."""
    base = os.path.join(root, tag)
    os.makedirs(base)
    install = driver.private_install(base, args.install, debug=False)
    home = driver.fresh_home(base, players=driver.ONE_PLAYER, progress=driver.SECOND_FRAME_OPEN)
    prepare(os.path.join(install, "Resources"), os.path.join(home, USER))
    return driver.Game(install, home, desktop.display, base, tag)


def reach_menu(game, checks, what):
    reached = game.wait_menu()
    if not checks(reached, what + ": the game reaches its main menu"):
        print(game.tail())
    return reached


def main():
    args = driver.arguments()
    checks = driver.Checks()
    with tempfile.TemporaryDirectory(prefix="pinvale-e2e-special-") as root, driver.Desktop() as desktop:
        # The normal start, for the memory it takes.
        normal = start(args, desktop, root, "normal", lambda resources, user: None)
        try:
            reach_menu(normal, checks, "normal start")
            normal_peak = peak_kb(normal)
        finally:
            normal.stop()

        def pipes(resources, user):
            for name in PIPED_RESOURCES:
                replace(os.path.join(resources, name), os.mkfifo)
            for name in PIPED_SAVES:
                replace(os.path.join(user, name), os.mkfifo)

        game = start(args, desktop, root, "pipes", pipes)
        try:
            if reach_menu(game, checks, "pipes"):
                text = game.text()
                lines = [line for line in text.splitlines() if "named pipe" in line]
                for name in PIPED_RESOURCES + PIPED_SAVES:
                    if not checks(any(name in line for line in lines), "the pipe %s is named in the log" % name):
                        print("\n".join(lines))
        finally:
            game.stop()

        def huge(resources, user):
            replace(os.path.join(resources, "splash/spl1.png"),
                    lambda path: open(path, "wb").write(png_header(16384, 16384)))
            for name in ("interface/cursor.png", "interface/icon.png"):
                replace(os.path.join(resources, name), lambda path: os.symlink("/dev/zero", path))
            replace(os.path.join(user, PIPED_PROGRESS), os.mkfifo)

        game = start(args, desktop, root, "huge", huge)
        try:
            if reach_menu(game, checks, "huge header and /dev/zero"):
                peak = peak_kb(game)
                text = game.text()
                checks(normal_peak is not None and peak is not None and peak < normal_peak + PEAK_MARGIN_KB,
                       "peak memory %s KB stays near the normal start's %s KB" % (peak, normal_peak))
                checks("splash/spl1.png is 16384 x 16384 pixels" in text,
                       "the huge header is refused with its file named")
                for name in ("interface/cursor.png", "interface/icon.png"):
                    checks(name + " is not read: it is a character device" in text,
                           "the link %s to /dev/zero is refused with its file named" % name)
                checks(any(PIPED_PROGRESS in line and "named pipe" in line for line in text.splitlines()),
                       "the pipe %s is named in the log" % PIPED_PROGRESS)
        finally:
            game.stop()
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
