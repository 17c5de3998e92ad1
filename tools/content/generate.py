#!/usr/bin/python3
"""Writes the generated part of the game's Resources folder: images, font pages, sounds.

    /usr/bin/python3 tools/content/generate.py --out build/install/Resources

The output depends only on the generator sources, so every run writes the same
bytes.  Work is split into groups; a group whose sources have not changed since
its last run, and whose files are all present, is skipped (the record of each
group's sources and files lives in Resources/.content/, a folder the game never
lists).  --force regenerates everything, --only runs the named groups.
"""
import argparse
import hashlib
import json
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# Group -> the generator modules its output depends on (besides this file).
GROUPS = {
    "cards": ["paint.py", "cards.py"],
    "interface": ["paint.py", "cards.py", "widgets.py", "ui.py", "ui_level.py", "ui_trophies.py", "ui_menus.py",
                  "landscape.py", "pack_themes.py"],
    "scenes": ["paint.py", "cards.py", "widgets.py", "scenes.py", "landscape.py", "pack_themes.py", "intro_art.py"],
    "fonts": ["fonts.py"],
    "effects": ["sounds.py"],
    "music1": ["sounds.py"],
    "music2": ["sounds.py"],
    "music3": ["sounds.py"],
    "music4": ["sounds.py"],
}


def _save_all(out, table):
    import paint as P
    written = []
    for rel in sorted(table):
        path = os.path.join(out, rel)
        P.save(table[rel](), path)
        written.append(path)
    return written


def run_cards(out):
    import cards as C
    table = {}
    for d in range(3):
        table["cards/cardsLibrary%d.png" % (d + 1)] = (lambda d=d: C.sheet(d))
    table["cards/highlighting.png"] = C.highlighting
    table["cards/special.png"] = C.special_marker
    table["bonusCover.png"] = C.bonus_cover
    for k in range(12):
        table["cards/back/%d.png" % (k + 1)] = (lambda k=k: C.single_back(k))
        for kind in ("cards", "special_cards"):
            table["cards/editor/%s/back/%d.png" % (kind, k + 1)] = (lambda k=k: C.single_back(k))
    for suit_number, suit in C.SUITS.items():
        for value in range(2, 15):
            table["cards/editor/cards/%s/%d.png" % (suit, value)] = \
                (lambda s=suit_number, v=value: C.single_face(0, s, v, False))
            table["cards/editor/special_cards/%s/%d.png" % (suit, value)] = \
                (lambda s=suit_number, v=value: C.single_face(0, s, v, True))
    return _save_all(out, table)


def run_interface(out):
    import ui
    return _save_all(out, ui.images())


def run_scenes(out):
    import scenes
    return _save_all(out, scenes.images())


def run_fonts(out):
    import fonts
    return fonts.generate(out)


def run_effects(out):
    import sounds
    return sounds.generate_effects(out)


def run_music(track):
    def run(out):
        import sounds
        return sounds.generate_music(out, (track,))
    return run


RUNNERS = {"cards": run_cards, "interface": run_interface, "scenes": run_scenes,
           "fonts": run_fonts, "effects": run_effects,
           "music1": run_music(1), "music2": run_music(2), "music3": run_music(3), "music4": run_music(4)}


def source_hash(group):
    h = hashlib.sha256()
    for name in ["generate.py"] + GROUPS[group]:
        with open(os.path.join(HERE, name), "rb") as f:
            h.update(name.encode() + b"\0" + f.read())
    return h.hexdigest()


def stamp_path(out, group):
    return os.path.join(out, ".content", group + ".json")


def up_to_date(out, group):
    try:
        with open(stamp_path(out, group)) as f:
            stamp = json.load(f)
    except (OSError, ValueError):
        return False
    if stamp.get("sources") != source_hash(group):
        return False
    return all(os.path.isfile(os.path.join(out, rel)) for rel in stamp.get("files", []))


def run_group(args):
    group, out = args
    start = time.time()
    try:
        with open(stamp_path(out, group)) as f:
            before = set(json.load(f).get("files", []))
    except (OSError, ValueError):
        before = set()
    written = RUNNERS[group](out)
    files = sorted(os.path.relpath(p, out) for p in written)
    # Files an earlier version of the group wrote and this one no longer does would
    # linger in the installation as names the game does not know: remove them.
    for rel in sorted(before - set(files)):
        path = os.path.join(out, rel)
        if os.path.isfile(path):
            os.remove(path)
    os.makedirs(os.path.dirname(stamp_path(out, group)), exist_ok=True)
    with open(stamp_path(out, group), "w") as f:
        json.dump({"sources": source_hash(group), "files": files}, f, indent=1)
    return group, len(files), time.time() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, help="the Resources folder to write into")
    parser.add_argument("--only", nargs="*", choices=sorted(GROUPS), help="run only these groups")
    parser.add_argument("--force", action="store_true", help="ignore the up-to-date records")
    parser.add_argument("--jobs", type=int, default=min(2, os.cpu_count() or 1))
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    # Records of groups that no longer exist (the work was split differently) go.
    stamps = os.path.join(out, ".content")
    if os.path.isdir(stamps):
        for f in os.listdir(stamps):
            if f.endswith(".json") and f[:-5] not in GROUPS:
                os.remove(os.path.join(stamps, f))
    groups = args.only if args.only else list(GROUPS)
    todo = [g for g in groups if args.force or not up_to_date(out, g)]
    for g in groups:
        if g not in todo:
            print("content: %-9s up to date" % g)
    if not todo:
        return 0
    start = time.time()
    # The slow groups first, so that two workers finish at about the same time.
    order = ["interface", "fonts", "scenes", "music1", "music2", "music3", "music4", "cards", "effects"]
    todo.sort(key=order.index)
    if args.jobs > 1 and len(todo) > 1:
        with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
            results = pool.map(run_group, [(g, out) for g in todo], chunksize=1)
    else:
        results = [run_group((g, out)) for g in todo]
    for group, count, seconds in results:
        print("content: %-9s %4d files in %5.1f s" % (group, count, seconds))
    print("content: done in %.1f s" % (time.time() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
