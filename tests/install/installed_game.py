#!/usr/bin/python3
"""The game installed as a Linux program: `cmake --install` with DESTDIR into a
temporary root, the layout checked (executable, data, desktop entry, icons,
metainfo, manual page, copyright and changelog), then the installed games/pinvale
started from an unrelated working folder
with a fresh HOME under a private Xvfb. Checked: its window carries the desktop
entry's class, the first frame is drawn into it, the saves land in the user's
folders (documents, or the XDG data folder when there is no documents folder), and
the installed tree is byte for byte and file for file what it was before.
"""
import argparse
import gzip
import hashlib
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

# Menus and panels use the small sizes, launchers and software centres the large.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

failures = []


def check(condition, what, log=""):
    if not condition:
        failures.append(what)
        print("FAILED: " + what + ("\n--- log ---\n" + log[-3000:] if log else ""))
    return condition


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def snapshot(root):
    """Every path below root with its kind, mode, size, mtime and content hash."""
    state = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            digest = None
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            state[os.path.relpath(path, root)] = (info.st_mode, info.st_size if digest else 0,
                                                  info.st_mtime_ns if digest else 0, digest)
    return state


def differences(before, after):
    added = sorted(set(after) - set(before))
    removed = sorted(set(before) - set(after))
    changed = sorted(p for p in set(before) & set(after) if before[p] != after[p])
    return added, removed, changed


def desktop_entry(path):
    values = {}
    with open(path) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                values[key] = value
    return values


def run(command, env=None, timeout=30):
    return subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=timeout).stdout.decode("utf-8", "replace")


class InstalledGame:
    """The installed executable, started with its own environment; stopped with the
    close request (SIGTERM) a desktop session sends."""

    def __init__(self, executable, cwd, env, log_path):
        self.log_path = log_path
        self.env = env
        self.log = open(log_path, "wb")
        self.process = subprocess.Popen([executable], cwd=cwd, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    def text(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def window(self, wm_class, limit=30.0):
        """The id of the game's top-level window, found by its class."""
        end = time.monotonic() + limit
        while time.monotonic() < end and self.process.poll() is None:
            out = subprocess.run(["xdotool", "search", "--class", "^" + wm_class + "$"], env=self.env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode().split()
            if out:
                return out[0]
            time.sleep(0.1)
        return None

    def first_frame(self, window, shot, limit=30.0):
        """Waits until the window shows a drawn frame: an image with many colours
        (an undrawn window is one flat colour). Returns the colour count seen."""
        end = time.monotonic() + limit
        colours = 0
        while time.monotonic() < end and self.process.poll() is None:
            if subprocess.run(["import", "-window", window, shot], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                out = subprocess.run(["identify", "-format", "%k", shot], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL).stdout.decode().strip()
                colours = int(out) if out.isdigit() else 0
                if colours >= 64:
                    return colours
            time.sleep(0.2)
        return colours

    def wait_for(self, predicate, limit=30.0):
        end = time.monotonic() + limit
        while time.monotonic() < end and self.process.poll() is None:
            if predicate():
                return True
            time.sleep(0.1)
        return predicate()

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
        self.log.close()
        return code


def clean_environment(display):
    env = dict(os.environ)
    for name in list(env):
        if name.startswith("XDG_") or name.startswith("SDL_") or name == "PINVALE_INSTALL_DIR":
            env.pop(name)
    env.update(DISPLAY=display, PINVALE_NO_DIALOGS="1", ALSOFT_DRIVERS="null")
    return env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the configured and built build folder")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--shots", required=True, help="folder for the first frame's screenshot")
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)

    with tempfile.TemporaryDirectory(prefix="pinvale-install-") as root:
        destdir = os.path.join(root, "dest")
        env = dict(os.environ, DESTDIR=destdir)
        result = subprocess.run(["cmake", "--install", args.build, "--prefix", "/usr"], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if not check(result.returncode == 0, "cmake --install with DESTDIR succeeds",
                     result.stdout.decode("utf-8", "replace")):
            return 1
        usr = os.path.join(destdir, "usr")

        # The layout.
        # Debian's games layout: the game in usr/games, its data in usr/share/games.
        executable = os.path.join(usr, "games", "pinvale")
        data = os.path.join(usr, "share", "games", "pinvale")
        check(os.access(executable, os.X_OK), "usr/games/pinvale is an executable")
        check(not os.path.exists(os.path.join(usr, "bin")), "nothing in usr/bin")
        for rel in ("texts/texts.xml", "interface/icon.png", "Levels"):
            check(os.path.exists(os.path.join(data, rel)), "usr/share/games/pinvale/%s installed" % rel)
        check(not os.path.exists(os.path.join(data, "Resources")), "the data is not nested in a Resources folder")
        check(not os.path.exists(os.path.join(data, ".content")), "the generators' records are not installed")
        entry_path = os.path.join(usr, "share", "applications", args.app_id + ".desktop")
        if check(os.path.isfile(entry_path), "desktop entry " + args.app_id + ".desktop installed"):
            entry = desktop_entry(entry_path)
            check(entry.get("Exec") == "pinvale", "desktop entry starts pinvale")
            check(entry.get("Icon") == args.app_id, "desktop entry names the installed icon")
            check(entry.get("StartupWMClass") == args.app_id, "desktop entry names the window class")
        for size in ICON_SIZES:
            icon = os.path.join(usr, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", args.app_id + ".png")
            check(os.path.isfile(icon) and png_size(icon) == (size, size), "icon %dx%d installed at its size" % (size, size))
        check(os.path.isfile(os.path.join(usr, "share", "metainfo", args.app_id + ".metainfo.xml")), "metainfo installed")
        manual = os.path.join(usr, "share", "man", "man6", "pinvale.6.gz")
        if check(os.path.isfile(manual), "manual page pinvale.6.gz installed in section 6"):
            with gzip.open(manual, "rt") as f:
                page = f.read()
            for word in ("--help", "--version", "--windowed", "--fullscreen", "debug_test.txt",
                         "Quillmoor/Pinvale", "/usr/share/games/pinvale", "/usr/share/games/debug_test.txt"):
                check(word.replace("-", "\\-") in page or word in page, "the manual page names %s" % word)
        for package in ("pinvale", "pinvale-data"):
            doc = os.path.join(usr, "share", "doc", package)
            check(os.path.isfile(os.path.join(doc, "copyright")), "usr/share/doc/%s/copyright installed" % package)
            changelog = os.path.join(doc, "changelog.gz")
            if check(os.path.isfile(changelog), "usr/share/doc/%s/changelog.gz installed" % package):
                with open(changelog, "rb") as f:
                    head = f.read(10)
                # gzip -n: no file name (flag 0x08) and no time stamp (bytes 4 to 7) inside.
                check(head[3] & 0x08 == 0 and head[4:8] == b"\0\0\0\0",
                      "%s's changelog.gz carries no name or time stamp" % package)
        installed = sorted(os.path.relpath(os.path.join(f, n), destdir)
                           for f, _, names in os.walk(destdir) for n in names)
        strays = [p for p in installed if not p.startswith(("usr/games/pinvale", "usr/share/games/pinvale/",
                                                           "usr/share/applications/", "usr/share/icons/hicolor/",
                                                           "usr/share/metainfo/", "usr/share/man/man6/pinvale.6.gz",
                                                           "usr/share/doc/pinvale/", "usr/share/doc/pinvale-data/"))]
        check(not strays, "nothing installed outside the game's places: %s" % strays[:10])

        before = snapshot(destdir)
        # Never resetting, the server does not refuse the second start while it resets
        # after the first.
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        display = ":" + xvfb.stdout.readline().decode().strip()
        try:
            elsewhere = os.path.join(root, "elsewhere")
            os.mkdir(elsewhere)

            # First start: a fresh HOME with nothing in it, started from another folder.
            home = os.path.join(root, "home")
            os.mkdir(home)
            # A desktop account has its documents folder.
            os.mkdir(os.path.join(home, "Documents"))
            env = clean_environment(display)
            env["HOME"] = home
            game = InstalledGame(executable, elsewhere, env, os.path.join(root, "first.log"))
            window = game.window(args.app_id)
            if check(window is not None, "a window with class %s appears" % args.app_id, game.text()):
                wm_class = run(["xprop", "-id", window, "WM_CLASS"], env=env)
                check('"%s", "%s"' % (args.app_id, args.app_id) in wm_class,
                      "WM_CLASS is the desktop entry's name (%s)" % wm_class.strip())
                shot = os.path.join(args.shots, "installed-first-frame.png")
                colours = game.first_frame(window, shot)
                check(colours >= 64, "the first frame is drawn (%d colours in the window)" % colours, game.text())
            statistics = os.path.join(home, "Documents", "Quillmoor", "Pinvale", "Statistics", "statistics.xml")
            check(game.wait_for(lambda: os.path.isfile(statistics)), "saves go below HOME's documents folder",
                  game.text())
            code = game.close()
            log = game.text()
            check(code == 0, "the installed game ends cleanly on the close request (exit %s)" % code, log)
            # A missing image or text would have shown a message box, logged instead here.
            check("MessageBox [" not in log, "every resource found in the installed data folder", log)
            check(os.listdir(elsewhere) == [], "nothing written into the working folder")

            # No documents folder (no HOME at all): the saves go to the XDG data folder.
            xdg_data = os.path.join(root, "xdg-data")
            env = clean_environment(display)
            env.pop("HOME", None)
            env["XDG_DATA_HOME"] = xdg_data
            game = InstalledGame(executable, elsewhere, env, os.path.join(root, "second.log"))
            statistics = os.path.join(xdg_data, "Quillmoor", "Pinvale", "Statistics", "statistics.xml")
            check(game.wait_for(lambda: os.path.isfile(statistics)),
                  "without a documents folder the saves go to XDG_DATA_HOME", game.text())
            code = game.close()
            check(code == 0, "second start ends cleanly (exit %s)" % code, game.text())
        finally:
            xvfb.terminate()
            xvfb.wait()

        added, removed, changed = differences(before, snapshot(destdir))
        check(not added and not removed and not changed,
              "the installed tree is unchanged after playing (added %s, removed %s, changed %s)"
              % (added[:10], removed[:10], changed[:10]))

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
