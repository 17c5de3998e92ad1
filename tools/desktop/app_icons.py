#!/usr/bin/python3
"""Writes the game's icon for the desktop's icon theme: one PNG per size below
<out>/hicolor/<size>x<size>/apps/<name>.png, drawn by the same vector recipe as the
in-game window icon (tools/content/ui_menus.py), so every size is sharp.

    /usr/bin/python3 tools/desktop/app_icons.py --out build/desktop/icons --name com.quillmoor.pinvale \
        --sizes 16 22 24 32 48 64 128 256 512

The small sizes are for menus and panels, the large ones for launchers and
software centres.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "content"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, help="folder that receives hicolor/")
    parser.add_argument("--name", required=True, help="icon name (the desktop entry's Icon=)")
    parser.add_argument("--sizes", required=True, type=int, nargs="+", help="edge lengths in pixels")
    args = parser.parse_args()
    import paint as P
    import ui_menus
    for size in args.sizes:
        folder = os.path.join(args.out, "hicolor", "%dx%d" % (size, size), "apps")
        P.save(ui_menus.icon(size), os.path.join(folder, args.name + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
