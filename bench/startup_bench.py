#!/usr/bin/python3
"""Start-up benchmark: the real game under Xvfb, as a player starts it.

Each run starts a fresh Xvfb and the game with a fresh HOME (a first start, as
after installing), and watches the screen from outside the process:

  mapped     launch -> the game's window is mapped
  picture    launch -> the first frame that is not all black
  settled    launch -> the last change of the picture before the end of the run
  rss        the game's resident memory 5 s after launch (MB; --seconds sets when)
  cpu@pic    CPU time (user + system, all threads) the game had used when its first
             picture was seen: steadier than the wall times on a busy machine
  cpu        CPU time used by the time the memory is read
  frames     how many different pictures were seen in the first 0.5 s after the
             first one (0 or 1: the first screen stood still)

Several games can be compared in one go (label=path), their runs interleaved so
that the machine's load falls on all of them alike. Medians are printed at the
end; --shots keeps a screenshot of each run's first picture and of the screen at
5 s, --memory prints where the memory of the last run of each game went.

  bench/startup_bench.py --runs 7 --game before=/tmp/before/pinvale --game after=build/install/pinvale

Measurements on a busy machine are noisy: run it with several runs and say what
else was running (uptime is printed at start and end).
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1024, 768
RUN_SECONDS = 5.0
POLL_SECONDS = 0.004
# The picture is sampled in thin strips across the screen: a full grab every few
# milliseconds would take a good part of a core from the game being measured.
STRIP_ROWS = [int(HEIGHT * (i + 0.5) / 24) for i in range(24)]

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XFree.argtypes = [ctypes.c_void_p]
# Windows come and go while the game starts (a window may be gone between listing
# it and asking for its state): such errors are expected, not fatal.
X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_x_errors = X_ERROR_HANDLER(lambda display, event: 0)
x11.XSetErrorHandler.argtypes = [X_ERROR_HANDLER]
x11.XSetErrorHandler.restype = ctypes.c_void_p
x11.XSetErrorHandler(ignore_x_errors)
ALL_PLANES = ctypes.c_ulong(-1).value
Z_PIXMAP = 2
IS_VIEWABLE = 2


def grab(display, root, y, height):
    """Rows y .. y+height-1 of the screen as BGRX bytes."""
    image = x11.XGetImage(display, root, 0, y, WIDTH, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return b""
    data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
    x11.XDestroyImage(image)
    return data


def window_mapped(display, root):
    root_return, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return False
    mapped = False
    for i in range(count.value):
        attributes = XWindowAttributes()
        if x11.XGetWindowAttributes(display, children[i], ctypes.byref(attributes)) and \
                attributes.map_state == IS_VIEWABLE:
            mapped = True
            break
    if children:
        x11.XFree(children)
    return mapped


def sample(display, root):
    return b"".join(grab(display, root, y, 1) for y in STRIP_ROWS)


def not_black(bgrx):
    # The fourth byte of each pixel is padding; any colour byte above 0 counts.
    pixels = bytearray(bgrx)
    del pixels[3::4]
    return bool(bytes(pixels).strip(b"\0"))


def save_png(display, root, path):
    data = grab(display, root, 0, HEIGHT)
    rgb = bytearray(WIDTH * HEIGHT * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
    ppm = path[:-4] + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (WIDTH, HEIGHT) + bytes(rgb))
    subprocess.run(["convert", ppm, path], check=False)
    os.remove(ppm)


def rss_mb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return float("nan")


def cpu_seconds(pid):
    """User + system time of all the process's threads so far."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / float(os.sysconf("SC_CLK_TCK"))
    except (OSError, IndexError, ValueError):
        return float("nan")


def memory_breakdown(pid):
    """Resident kilobytes by what a mapping holds."""
    groups = {}
    current = None
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                fields = line.split()
                if "-" in fields[0] and len(fields) >= 5 and ":" not in fields[0]:
                    name = fields[5] if len(fields) > 5 else "[anonymous]"
                    current = os.path.basename(name) if name.startswith("/") else name
                elif fields[0] == "Rss:" and current is not None:
                    groups[current] = groups.get(current, 0) + int(fields[1])
    except OSError:
        return {}
    return groups


def start_xvfb(number):
    lock = "/tmp/.X%d-lock" % number
    if os.path.exists(lock):
        sys.exit("display :%d is in use (%s)" % (number, lock))
    xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT), "-br",
                             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    name = (":%d" % number).encode()
    for _ in range(500):
        display = x11.XOpenDisplay(name)
        if display:
            return xvfb, display
        time.sleep(0.01)
    xvfb.kill()
    sys.exit("Xvfb :%d did not start" % number)


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(3)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def one_run(game, number, shots, label, index, want_memory, run_seconds=RUN_SECONDS):
    xvfb, display = start_xvfb(number)
    home = tempfile.mkdtemp(prefix="pinvale-bench-home-")
    try:
        return watch(game, number, display, home, shots, label, index, want_memory, run_seconds)
    finally:
        x11.XCloseDisplay(display)
        stop(xvfb)
        shutil.rmtree(home, ignore_errors=True)


def watch(game, number, display, home, shots, label, index, want_memory, run_seconds):
    root = x11.XDefaultRootWindow(display)
    log_path = os.path.join(shots or home, "%s-%d.log" % (label, index))
    env = dict(os.environ, HOME=home, DISPLAY=":%d" % number, PINVALE_NO_DIALOGS="1", SDL_NO_SIGNAL_HANDLERS="1",
               ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))
    env.pop("XDG_DOCUMENTS_DIR", None)
    env.pop("XDG_DATA_HOME", None)
    result = {"mapped": float("nan"), "picture": float("nan"), "settled": float("nan"), "rss": float("nan"),
              "frames": 0, "cpu_picture": float("nan"), "cpu": float("nan")}
    with open(log_path, "w") as log:
        start = time.monotonic()
        process = subprocess.Popen([game], stdout=log, stderr=subprocess.STDOUT, env=env,
                                   cwd=os.path.dirname(game))
        try:
            last = None
            seen_after_first = set()
            while True:
                now = time.monotonic() - start
                if now >= run_seconds or process.poll() is not None:
                    break
                if result["mapped"] != result["mapped"] and window_mapped(display, root):
                    result["mapped"] = now
                if result["mapped"] == result["mapped"]:
                    strips = sample(display, root)
                    if result["picture"] != result["picture"] and not_black(strips):
                        result["picture"] = time.monotonic() - start
                        result["cpu_picture"] = cpu_seconds(process.pid)
                        if shots:
                            save_png(display, root, os.path.join(shots, "%s-%d-first.png" % (label, index)))
                    if result["picture"] == result["picture"]:
                        if strips != last:
                            result["settled"] = now
                            if now - result["picture"] <= 0.5:
                                seen_after_first.add(hash(strips))
                        last = strips
                time.sleep(POLL_SECONDS)
            result["frames"] = len(seen_after_first)
            if process.poll() is None:
                result["rss"] = rss_mb(process.pid)
                result["cpu"] = cpu_seconds(process.pid)
                if want_memory:
                    result["memory"] = memory_breakdown(process.pid)
                if shots:
                    save_png(display, root, os.path.join(shots, "%s-%d-%gs.png" % (label, index, run_seconds)))
            else:
                print("  %s run %d: the game ended early (exit %s), log in %s" % (
                    label, index, process.returncode, log_path))
        finally:
            stop(process)
    return result


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", action="append", default=[],
                        help="label=path of a pinvale executable (default: after=build/install/pinvale)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--display", type=int, default=121, help="Xvfb display number to use")
    parser.add_argument("--shots", help="folder for screenshots and logs of every run")
    parser.add_argument("--memory", action="store_true", help="print where the memory went (last run)")
    parser.add_argument("--seconds", type=float, default=RUN_SECONDS,
                        help="how long each run lasts; the memory is read at its end (default 5)")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    games = []
    for entry in args.game or ["after=" + os.path.join(root, "build/install/pinvale")]:
        label, _, path = entry.partition("=")
        if not path:
            label, path = os.path.basename(os.path.dirname(entry)) or "game", entry
        if not os.access(path, os.X_OK):
            sys.exit("not an executable: " + path)
        games.append((label, os.path.abspath(path)))
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    print("load before:", os.getloadavg())
    results = {label: [] for label, _ in games}
    for index in range(args.runs):
        for label, path in games:
            want_memory = args.memory and index == args.runs - 1
            r = one_run(path, args.display, args.shots, label, index, want_memory, args.seconds)
            results[label].append(r)
            print("  %-8s run %d: mapped %.3f s  picture %.3f s  settled %.3f s  rss %.1f MB  frames %d  "
                  "cpu@pic %.2f s  cpu %.2f s" % (label, index, r["mapped"], r["picture"], r["settled"], r["rss"],
                                                  r["frames"], r["cpu_picture"], r["cpu"]), flush=True)
    print("load after:", os.getloadavg())
    print("\nmedians of %d runs (launch -> ...)" % args.runs)
    print("%-8s %10s %10s %10s %10s %8s %10s %8s" % ("", "mapped s", "picture s", "settled s", "rss MB", "frames",
                                                   "cpu@pic s", "cpu s"))
    for label, _ in games:
        rs = results[label]
        print("%-8s %10.3f %10.3f %10.3f %10.1f %8.1f %10.2f %8.2f" % (
            label, median([r["mapped"] for r in rs]), median([r["picture"] for r in rs]),
            median([r["settled"] for r in rs]), median([r["rss"] for r in rs]), median([r["frames"] for r in rs]),
            median([r["cpu_picture"] for r in rs]), median([r["cpu"] for r in rs])))
    if args.memory:
        for label, _ in games:
            memory = results[label][-1].get("memory") or {}
            total = sum(memory.values())
            print("\n%s: resident memory of the last run by mapping (%.1f MB in all)" % (label, total / 1024.0))
            for name, kb in sorted(memory.items(), key=lambda item: -item[1])[:14]:
                print("  %8.1f MB  %s" % (kb / 1024.0, name))


if __name__ == "__main__":
    main()
