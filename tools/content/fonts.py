"""Bitmap fonts: BMFont XML descriptions and their page images.

Glyphs are rendered with FreeType (through Pillow) from DejaVu, which Debian
ships in fonts-dejavu-core.  Every glyph box is the glyph's advance plus a pad
on both sides, so that the box can carry an outline; the game subtracts the pad
again through the negative letter spacing it gives each font.  All boxes of a
font have the full cell height with yoffset 0, which keeps every line on one
baseline.  The space glyph (the smallest id) is only 2 units high: the engine
places every glyph by half the size of that box, and a full-height space would
lift every text by half a cell above the point it is drawn at.

One description serves several page images: the colour variants share the glyph
positions and differ only in their colours.
"""
import os
from xml.sax.saxutils import quoteattr

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/"

# Character codes: ASCII, Latin-1 and a few typographic marks the texts may use
# on the first page of every font; Latin Extended-A and the Greek and Cyrillic
# alphabets (players write their names in them) on a second page of their own,
# which the game loads only when a text shows one of them.
GREEK = [0x384, 0x385, 0x386, 0x387, 0x388, 0x389, 0x38A, 0x38C] + list(range(0x38E, 0x3A2)) + list(range(0x3A3, 0x3CF))
BASIC_CODES = list(range(32, 127)) + list(range(160, 256)) + \
    [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122]
EXTRA_CODES = list(range(0x100, 0x180)) + GREEK + list(range(0x400, 0x460))
PAGE_CODES = [BASIC_CODES, EXTRA_CODES]
CODES = BASIC_CODES + EXTRA_CODES

# name -> (font file, pixel size, pad, outline, line height)
FONTS = {
    "font20": ("DejaVuSansCondensed-Bold.ttf", 20, 3, 2, 24),
    "font33": ("DejaVuSansCondensed-Bold.ttf", 33, 3, 2, 39),
    "font36": ("DejaVuSansCondensed-Bold.ttf", 36, 3, 2, 42),
    "font42": ("DejaVuSansCondensed-Bold.ttf", 42, 3, 2, 49),
    "font62": ("DejaVuSans-Bold.ttf", 62, 3, 3, 72),
    "font80": ("DejaVuSans-Bold.ttf", 80, 2, 3, 92),
}

# Height of the space glyph's box (it carries no ink; see the note at the top).
SPACE_HEIGHT = 2

# Colour schemes: fill top, fill bottom, outline colour, outline alpha, shadow alpha.
SCHEMES = {
    "dark": ("#4a2c16", "#22130a", "#fff6e2", 0.55, 0.0),
    "red": ("#d42a22", "#900c0c", "#fff2e0", 0.6, 0.0),
    "white": ("#ffffff", "#e6ecf6", "#1b1626", 0.85, 0.45),
    "orange": ("#ffc04a", "#f07510", "#4a2306", 0.9, 0.35),
    "bright": ("#ffffff", "#f0ece0", "#3a2410", 0.95, 0.5),
    "gold": ("#fff6b0", "#f0a000", "#4a2000", 1.0, 0.55),
}

# page file -> (font, scheme)
PAGES = {
    "font20_0.png": ("font20", "dark"),
    "font20_0_red.png": ("font20", "red"),
    "font20_0_white.png": ("font20", "white"),
    "font33_0.png": ("font33", "dark"),
    "font33_0_red.png": ("font33", "red"),
    "font36_0.png": ("font36", "dark"),
    "font36_0_red.png": ("font36", "red"),
    "font36_0_orange.png": ("font36", "orange"),
    "font42_0.png": ("font42", "dark"),
    "font62_0.png": ("font62", "bright"),
    "font80_0.png": ("font80", "gold"),
}


def _hex(c):
    c = c.lstrip("#")
    return np.array([int(c[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float64)


def _pack(glyphs, cell_h, page_w, page_h, page_index):
    """Shelf packing of (code, width) boxes; None when they do not fit."""
    gap = 2
    x = y = gap
    placed = []
    for code, w in glyphs:
        if x + w + gap > page_w:
            x = gap
            y += cell_h + gap
        if y + cell_h + gap > page_h:
            return None
        placed.append((code, x, y, w, page_index))
        x += w + gap
    return placed


def _layout(name):
    file, size, pad, outline, line_height = FONTS[name]
    font = ImageFont.truetype(os.path.join(DEJAVU, file), size)
    ascent, descent = font.getmetrics()
    cell_h = ascent + descent + 2 * pad
    pages = []
    for codes in PAGE_CODES:
        pages.append([(code, int(round(font.getlength(chr(code)))) + 2 * pad) for code in codes])
    # Every page of a font has one size: the smallest power-of-two page that holds
    # the glyphs of each page.
    for page_w, page_h in ((128, 128), (256, 128), (256, 256), (512, 256), (512, 512), (1024, 512),
                           (1024, 1024), (2048, 1024), (2048, 2048)):
        packed = [_pack(glyphs, cell_h, page_w, page_h, i) for i, glyphs in enumerate(pages)]
        if all(p is not None for p in packed):
            break
    placed = [glyph for page in packed for glyph in page]
    return font, (size, pad, outline, line_height, ascent, cell_h), (page_w, page_h), placed


def _masks(font, metrics, page, placed):
    size, pad, outline, line_height, ascent, cell_h = metrics
    fill = Image.new("L", page, 0)
    stroke = Image.new("L", page, 0)
    df = ImageDraw.Draw(fill)
    ds = ImageDraw.Draw(stroke)
    for code, x, y, w, _ in placed:
        if code == 32 or code == 160:
            continue
        # Each glyph is drawn into its own box so that ink never spills into a neighbour.
        gf = Image.new("L", (w, cell_h), 0)
        gs = Image.new("L", (w, cell_h), 0)
        ImageDraw.Draw(gf).text((pad, pad), chr(code), font=font, fill=255)
        ImageDraw.Draw(gs).text((pad, pad), chr(code), font=font, fill=255,
                                stroke_width=outline, stroke_fill=255)
        fill.paste(gf, (x, y))
        stroke.paste(gs, (x, y))
    del df, ds
    return fill, stroke


def _compose(fill, stroke, placed, cell_h, scheme):
    top, bottom, ocol, oalpha, salpha = SCHEMES[scheme]
    f = np.asarray(fill, dtype=np.float64) / 255.0
    s = np.asarray(stroke, dtype=np.float64) / 255.0
    h, w = f.shape
    # Vertical gradient per cell row: t runs 0..1 inside every glyph box.
    t = np.zeros((h, w))
    rows = sorted(set(y for _, _, y, _, _ in placed))
    for y in rows:
        ramp = np.linspace(0.15, 0.95, cell_h)[:, None]
        t[y:y + cell_h, :] = ramp
    fill_rgb = _hex(top)[None, None, :] * (1 - t[:, :, None]) + _hex(bottom)[None, None, :] * t[:, :, None]
    out_rgb = _hex(ocol)[None, None, :] * np.ones_like(t)[:, :, None]
    out_a = np.clip(s * oalpha, 0, 1)
    # Premultiplied layers, bottom to top: shadow, outline, fill.
    pre = np.zeros((h, w, 3))
    alpha = np.zeros((h, w))
    if salpha > 0:
        sh = Image.fromarray((s * 255).astype(np.uint8))
        sh = sh.transform(sh.size, Image.AFFINE, (1, 0, -1, 0, 1, -2)).filter(ImageFilter.GaussianBlur(1.2))
        sa = np.asarray(sh, dtype=np.float64) / 255.0 * salpha
        # The shadow stays inside the glyph boxes.
        box = np.zeros((h, w))
        for _, x, y, bw, _ in placed:
            box[y:y + cell_h, x:x + bw] = 1
        alpha = sa * box
    pre = out_rgb * out_a[:, :, None] + pre * (1 - out_a[:, :, None])
    alpha = out_a + alpha * (1 - out_a)
    pre = fill_rgb * f[:, :, None] + pre * (1 - f[:, :, None])
    alpha = f + alpha * (1 - f)
    rgb = pre / np.maximum(alpha, 1e-6)[:, :, None]
    a_new = alpha
    arr = np.zeros((h, w, 4), dtype=np.uint8)
    arr[:, :, :3] = np.clip(rgb, 0, 255).astype(np.uint8)
    arr[:, :, 3] = np.clip(a_new * 255 + 0.5, 0, 255).astype(np.uint8)
    arr[arr[:, :, 3] == 0, :3] = 0
    return Image.fromarray(arr, "RGBA")


def _description(name, metrics, page, placed):
    file, size, pad, outline, line_height = FONTS[name]
    _, _, _, _, ascent, cell_h = metrics
    face = "DejaVu Sans Condensed" if "Condensed" in file else "DejaVu Sans"
    lines = ['<?xml version="1.0"?>',
             "<font>",
             '\t<info face=%s size="%d" bold="1" italic="0" charset="" unicode="1" stretchH="100" '
             'smooth="1" aa="1" padding="%d,%d,%d,%d" spacing="2,2" outline="%d"/>'
             % (quoteattr(face), size, pad, pad, pad, pad, outline),
             '\t<common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="%d" packed="0"/>'
             % (line_height, ascent + pad, page[0], page[1], len(PAGE_CODES)),
             "\t<pages>"] + \
            ['\t\t<page id="%d" file="%s_%d.png"/>' % (i, name, i) for i in range(len(PAGE_CODES))] + \
            ["\t</pages>",
             '\t<chars count="%d">' % len(placed)]
    for code, x, y, w, page_index in placed:
        height = SPACE_HEIGHT if code == 32 else cell_h
        lines.append('\t\t<char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="0" yoffset="0" '
                     'xadvance="%d" page="%d" chnl="15"/>' % (code, x, y, w, height, w - 2 * pad, page_index))
    lines.append("\t</chars>")
    lines.append("</font>")
    return "\n".join(lines) + "\n"


def _used_height(placed, cell_h):
    """Rows down to the last glyph's cell and the packing gap below it."""
    return max(y for _, _, y, _, _ in placed) + cell_h + 2


def generate(out):
    folder = os.path.join(out, "font")
    os.makedirs(folder, exist_ok=True)
    written = []
    for name in FONTS:
        font, metrics, page, placed = _layout(name)
        path = os.path.join(folder, name + ".fnt")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(_description(name, metrics, page, placed))
        written.append(path)
        for page_index in range(len(PAGE_CODES)):
            on_page = [glyph for glyph in placed if glyph[4] == page_index]
            fill, stroke = _masks(font, metrics, page, on_page)
            for page_file, (font_name, scheme) in PAGES.items():
                if font_name != name:
                    continue
                img = _compose(fill, stroke, on_page, metrics[5], scheme)
                if page_index == 0:
                    # The first page is every screen's and its texture stays in memory
                    # while any text shows: it ends below its last row of glyphs. The
                    # game takes that page's size from its image; the later pages keep
                    # the size the description gives (scaleW x scaleH).
                    img = img.crop((0, 0, page[0], _used_height(on_page, metrics[5])))
                # "font20_0_red.png" is the first page in red, "font20_1_red.png" the second.
                p = os.path.join(folder, page_file.replace("_0", "_%d" % page_index, 1))
                img.save(p, optimize=False, compress_level=9)
                written.append(p)
    return written
