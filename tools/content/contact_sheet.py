#!/usr/bin/python3
"""Lays every PNG of a Resources folder out at true size, with its resource name, on one sheet.

    /usr/bin/python3 tools/content/contact_sheet.py --resources build/install/Resources \
        --out build/content_contact_sheet.png

Besides the whole sheet it writes one smaller sheet per top-level pack next to
it (folder <out without .png>_parts/), which are easier to look at one by one.
Images are drawn over a checkerboard so that transparency shows.
"""
import argparse
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
MAX_WIDTH = 2048
GAP = 12
LABEL = 16


def resource_name(rel):
    folder, file = os.path.split(rel)
    return (folder.replace(os.sep, "/") + " " + file) if folder else file


def checker(w, h, size=8):
    img = Image.new("RGBA", (w, h), (200, 200, 200, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, size):
        for x in range((y // size % 2) * size, w, size * 2):
            d.rectangle([x, y, x + size - 1, y + size - 1], fill=(160, 160, 160, 255))
    return img


def layout(entries, width, font):
    """Shelf packing in the given order: (x, y) for every entry and the total height."""
    x = y = GAP
    row_h = 0
    pos = []
    for rel, img in entries:
        w = max(img.size[0], int(font.getlength(caption(rel, img))) + 4)
        h = img.size[1] + LABEL
        if x + w + GAP > width and x > GAP:
            x = GAP
            y += row_h + GAP
            row_h = 0
        pos.append((x, y))
        x += w + GAP
        row_h = max(row_h, h)
    return pos, y + row_h + GAP


def caption(rel, img):
    return resource_name(rel) + "  %dx%d" % img.size


def render(entries, title):
    width = max([MAX_WIDTH] + [img.size[0] + 2 * GAP for _, img in entries])
    font = ImageFont.truetype(FONT, 11)
    pos, height = layout(entries, width, font)
    big = ImageFont.truetype(FONT, 18)
    sheet = Image.new("RGBA", (width, height + 30), (60, 60, 70, 255))
    d = ImageDraw.Draw(sheet)
    d.text((GAP, 6), title, font=big, fill=(255, 255, 255, 255))
    for (rel, img), (x, y) in zip(entries, pos):
        y += 30
        sheet.paste(checker(*img.size), (x, y))
        sheet.alpha_composite(img, (x, y))
        d.text((x, y + img.size[1] + 2), caption(rel, img), font=font,
               fill=(255, 255, 220, 255))
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--resources", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    root = os.path.abspath(args.resources)
    entries = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
        for f in sorted(filenames):
            if f.lower().endswith(".png"):
                rel = os.path.relpath(os.path.join(dirpath, f), root)
                entries.append((rel, Image.open(os.path.join(dirpath, f)).convert("RGBA")))
    entries.sort(key=lambda e: (e[0].split(os.sep)[0], os.path.dirname(e[0]), -e[1].size[1], e[0]))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    render(entries, "%d images in %s" % (len(entries), root)).save(args.out)
    parts = os.path.splitext(args.out)[0] + "_parts"
    os.makedirs(parts, exist_ok=True)
    groups = {}
    for rel, img in entries:
        top = rel.split(os.sep)[0] if os.sep in rel else "(root)"
        if rel.startswith(os.path.join("cards", "editor")) or rel.startswith(os.path.join("main_menu", "trophies")):
            top = os.sep.join(rel.split(os.sep)[:2])
        groups.setdefault(top, []).append((rel, img))
    for top, group in groups.items():
        render(group, top).save(os.path.join(parts, top.replace(os.sep, "_").strip("()") + ".png"))
    print("contact sheet: %d images -> %s" % (len(entries), args.out))


if __name__ == "__main__":
    main()
