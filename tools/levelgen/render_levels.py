#!/usr/bin/python3
"""Draws level files the way the level scene lays them out, for looking at designs.

    /usr/bin/python3 tools/levelgen/render_levels.py --resources build/install/Resources \
        --levels Resources/Levels --out /tmp/levels 0 13 27 ...

Cards still covered show their back, free cards a face (values are dealt at random
in the game, so the faces here are arbitrary); pins get the pin face and marker.
The head-up panels and the stock row are drawn where the mock screens put them.
"""
import argparse
import math
import os
import random
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

R = None


def load(name):
    pack, _, file = name.rpartition(" ")
    return Image.open(os.path.join(R, pack, file) if pack else os.path.join(R, name)).convert("RGBA")


def frame(sheet, index):
    r, c = divmod(index, 14)
    return sheet.crop((c * 75, r * 116, c * 75 + 75, r * 116 + 116))


def centre(canvas, img, x, y, angle_deg=0.0):
    if angle_deg:
        # PIL turns counter-clockwise; the game's angles turn clockwise on screen.
        img = img.rotate(-angle_deg, expand=True, resample=Image.BICUBIC)
    canvas.alpha_composite(img, (int(round(x - img.width / 2)), int(round(y - img.height / 2))))


def render(index, levels, out, pack_background=True, outline=False):
    root = ET.parse(os.path.join(levels, "Level_%d.xml" % index)).getroot()
    pack = index // 10 + 1
    canvas = load("interface/backgrounds %d.png" % pack) if pack_background else Image.new("RGBA", (1024, 768), (20, 90, 40, 255))
    sheet = load("cards cardsLibrary1.png")
    rnd = random.Random(index)
    cards = []
    for c in root.findall("card"):
        cards.append((int(c.get("zLayer")), int(c.get("id")), float(c.get("x")), float(c.get("y")),
                      float(c.get("angle")), c.get("isSpecial") == "true", len(c.findall("over")) > 0))
    cards.sort()
    for layer, slot, x, y, angle, pin, covered in cards:
        suit_row = rnd.randrange(4)
        col = rnd.randrange(13)
        if covered:
            img = frame(sheet, 56)
        else:
            img = frame(sheet, (suit_row if pin else suit_row + 5) * 14 + col)
        centre(canvas, img, x, y, angle)
        if pin and not covered:
            centre(canvas, load("cards special.png"), x, y, angle)
    # Head-up display and stock row.
    centre(canvas, load("interface background_result_packName.png"), 512, 42)
    centre(canvas, load("interface result_frame.png"), 640, 42)
    centre(canvas, load("interface background_frameNumber_money.png"), 860, 42)
    centre(canvas, load("interface/skittles 10.png"), 70, 56)
    centre(canvas, load("interface/multiplier 0.png"), 860, 100)
    piles = int(root.get("numberOfReservePiles"))
    total = piles * 85 + 75
    stock_x = (total + 100 - 10) * -0.5 + 75 + 512
    centre(canvas, load("interface backingDeck.png"), stock_x, 698)
    centre(canvas, frame(sheet, 56), stock_x, 698)
    for k in range(piles):
        centre(canvas, load("interface backing.png"), stock_x + 100 + k * 85, 698)
    centre(canvas, Image.open(os.path.join(R, "interface", "button_pause.png")).convert("RGBA").crop((0, 0, 80, 80)), 64, 624)
    shop = load("interface button_shop.png")
    centre(canvas, shop.crop((0, 0, shop.width // 5, shop.height)), 960, 622)
    if outline:
        d = ImageDraw.Draw(canvas)
        d.rectangle((16, 124, 984, 628), outline=(255, 0, 0, 255))
    canvas.convert("RGB").save(os.path.join(out, "level_%03d.png" % index))


def main():
    global R
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", required=True)
    ap.add_argument("--levels", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--outline", action="store_true")
    ap.add_argument("--sheet", help="also write a contact sheet of all the given levels")
    ap.add_argument("levels_to_draw", nargs="*", type=int)
    a = ap.parse_args()
    R = a.resources
    os.makedirs(a.out, exist_ok=True)
    todo = a.levels_to_draw or list(range(120))
    for i in todo:
        render(i, a.levels, a.out, outline=a.outline)
    if a.sheet:
        cols = 5
        rows = math.ceil(len(todo) / cols)
        sheet = Image.new("RGB", (cols * 340, rows * 256), (0, 0, 0))
        for n, i in enumerate(todo):
            img = Image.open(os.path.join(a.out, "level_%03d.png" % i)).resize((340, 255))
            sheet.paste(img, ((n % cols) * 340, (n // cols) * 256))
        sheet.save(a.sheet)


if __name__ == "__main__":
    main()
