"""The twelve pack backgrounds, one theme each, and their thumbnails for the pack and
frame buttons.

The centre of every background stays calm and a little darker at the edges, since
cards cover most of it during play.
"""

import math
import random

import cairo

import paint as P
from landscape import (
    HEIGHT, WIDTH, clouds, finish, hills, lanes, mountains, palm, pine, rays, round_tree, sky,
    skyline, stars, sun, water,
)

# ------------------------------------------------------------------ pack themes

def theme_lanes(ctx, w, h):
    sky(ctx, w, h, [(0, "#2a1a40"), (0.45, "#6a3a5a"), (1, "#2a1408")])
    for i in range(7):
        x = 80 + i * 145
        ctx.new_path()
        ctx.arc(x, 60, 60, 0, P.TAU)
        ctx.set_source(P.radial(x, 60, 2, 70, [(0, (1, 0.9, 0.6, 0.7)), (1, (1, 0.8, 0.4, 0))]))
        ctx.fill()
        ctx.new_path()
        ctx.arc(x, 60, 8, 0, P.TAU)
        P.rgba(ctx, "#fff6d0")
        ctx.fill()
    ctx.rectangle(0, 250, w, 40)
    ctx.set_source(P.linear(0, 250, 0, 290, [(0, "#3a2a5a"), (1, "#1a1030")]))
    ctx.fill()
    lanes(ctx, w, h, 290)


def theme_meadow(ctx, w, h):
    sky(ctx, w, h, [(0, "#3f8fe0"), (0.55, "#b8e0ff"), (1, "#e8f6ff")])
    sun(ctx, 820, 120, 46)
    clouds(ctx, w, h, 201, 40, 330, alpha=0.85)
    hills(ctx, w, h, 420, 50, 1, "#8fd06a", "#4a9a3a")
    hills(ctx, w, h, 520, 60, 2, "#6abf4a", "#2f7a2a")
    for i, x in enumerate((90, 180, 860, 950)):
        round_tree(ctx, x, 560 + (i % 2) * 20, 160 + (i % 2) * 30, seed=i)
    hills(ctx, w, h, 640, 40, 3, "#4aa03a", "#1e5a1e")
    rnd = random.Random(7)
    for _ in range(120):
        x, y = rnd.uniform(0, w), rnd.uniform(600, h)
        ctx.new_path()
        ctx.arc(x, y, rnd.uniform(1.5, 3), 0, P.TAU)
        P.rgba(ctx, rnd.choice(["#ffffff", "#ffe24a", "#ff7a9a"]), 0.9)
        ctx.fill()


def theme_seaside(ctx, w, h):
    sky(ctx, w, h, [(0, "#3a2a7a"), (0.35, "#e0607a"), (0.6, "#ffb060"), (0.62, "#ffc880"), (1, "#ffc880")])
    sun(ctx, 512, 440, 60, colour="#ffd870", glow="#ff8a4a")
    clouds(ctx, w, h, 301, 60, 300, colour=(1, 0.75, 0.7), alpha=0.6)
    water(ctx, w, 460, h, "#e08a6a", "#1a3a6a", 31, sparkle=(1, 0.85, 0.6))
    # Pier.
    ctx.rectangle(0, 500, 380, 16)
    P.rgba(ctx, "#2a1a18")
    ctx.fill()
    for i in range(9):
        ctx.rectangle(10 + i * 44, 516, 9, 260)
        ctx.fill()
    ctx.rectangle(0, 470, 380, 4)
    ctx.fill()
    for i in range(10):
        ctx.rectangle(8 + i * 40, 470, 3, 30)
        ctx.fill()
    # Gulls.
    for (x, y, s) in ((700, 180, 18), (760, 210, 12), (640, 230, 10)):
        ctx.new_path()
        ctx.move_to(x - s, y)
        ctx.curve_to(x - s * 0.5, y - s * 0.5, x - 2, y - s * 0.3, x, y)
        ctx.curve_to(x + 2, y - s * 0.3, x + s * 0.5, y - s * 0.5, x + s, y)
        P.rgba(ctx, "#2a1a30")
        ctx.set_line_width(2)
        ctx.stroke()


def theme_autumn(ctx, w, h):
    sky(ctx, w, h, [(0, "#f0a050"), (0.5, "#ffd8a0"), (1, "#fff0d8")])
    clouds(ctx, w, h, 401, 30, 260, colour=(1, 0.95, 0.85), alpha=0.6)
    hills(ctx, w, h, 430, 40, 41, "#c08a4a", "#8a5a2a")
    for i in range(14):
        x = 40 + i * 75
        round_tree(ctx, x, 520 + (i % 3) * 12, 200 + (i % 4) * 25,
                   leaf=["#e0641e", "#f0a020", "#c03a1a", "#d08a1a"][i % 4], seed=40 + i)
    hills(ctx, w, h, 600, 30, 42, "#a06a30", "#5a3a18")
    rnd = random.Random(44)
    for _ in range(90):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(0, 6.28))
        ctx.scale(1, 0.5)
        ctx.arc(0, 0, rnd.uniform(3, 7), 0, P.TAU)
        ctx.restore()
        P.rgba(ctx, rnd.choice(["#e0641e", "#f0a020", "#c03a1a"]), 0.8)
        ctx.fill()


def theme_desert(ctx, w, h):
    sky(ctx, w, h, [(0, "#2a70c0"), (0.5, "#9ad0f0"), (0.62, "#ffe0b0"), (1, "#ffe0b0")])
    sun(ctx, 200, 140, 40, colour="#fff8d0", glow="#fff0a0")
    # Mesas.
    for (x, ww, hh) in ((80, 260, 130), (640, 340, 170), (900, 200, 100)):
        ctx.new_path()
        ctx.move_to(x - ww / 2, 470)
        ctx.line_to(x - ww / 2 + 30, 470 - hh)
        ctx.line_to(x + ww / 2 - 30, 470 - hh)
        ctx.line_to(x + ww / 2, 470)
        ctx.close_path()
        ctx.set_source(P.linear(0, 470 - hh, 0, 470, [(0, "#d0703a"), (1, "#8a3a1a")]))
        ctx.fill()
    hills(ctx, w, h, 500, 25, 51, "#f0c080", "#d89a50", freq=0.6)
    hills(ctx, w, h, 600, 35, 52, "#e8b070", "#c0803a", freq=0.8)
    for (x, s) in ((130, 1.0), (880, 1.3), (760, 0.7)):
        base = 640
        P.rgba(ctx, "#2a6a2a")
        P.rounded_rect(ctx, x - 10 * s, base - 120 * s, 20 * s, 120 * s, 10 * s)
        ctx.fill()
        P.rounded_rect(ctx, x - 34 * s, base - 90 * s, 12 * s, 40 * s, 6 * s)
        ctx.fill()
        P.rounded_rect(ctx, x - 34 * s, base - 56 * s, 30 * s, 12 * s, 6 * s)
        ctx.fill()
        P.rounded_rect(ctx, x + 22 * s, base - 100 * s, 12 * s, 44 * s, 6 * s)
        ctx.fill()
        P.rounded_rect(ctx, x + 4 * s, base - 66 * s, 30 * s, 12 * s, 6 * s)
        ctx.fill()
    # The highway.
    ctx.new_path()
    ctx.move_to(500, 520)
    ctx.line_to(524, 520)
    ctx.line_to(760, h)
    ctx.line_to(264, h)
    ctx.close_path()
    P.rgba(ctx, "#4a4048")
    ctx.fill()
    for i in range(6):
        t0, t1 = (i / 6) ** 1.6, ((i + 0.5) / 6) ** 1.6
        y0, y1 = 520 + (h - 520) * t0, 520 + (h - 520) * t1
        ww0, ww1 = 1 + 5 * t0, 1 + 5 * t1
        ctx.new_path()
        ctx.move_to(512 - ww0, y0)
        ctx.line_to(512 + ww0, y0)
        ctx.line_to(512 + ww1, y1)
        ctx.line_to(512 - ww1, y1)
        ctx.close_path()
        P.rgba(ctx, "#ffd84a")
        ctx.fill()


def theme_snow(ctx, w, h):
    sky(ctx, w, h, [(0, "#5a7ab0"), (0.5, "#b0c8e8"), (1, "#e8f0fa")])
    mountains(ctx, w, h, 470, 300, 61, "#7a8ab0")
    mountains(ctx, w, h, 520, 200, 62, "#5a6a90", count=5)
    hills(ctx, w, h, 560, 30, 63, "#ffffff", "#d0dcf0")
    for i in range(16):
        x = 20 + i * 66 + (i % 3) * 8
        pine(ctx, x, 600 + (i % 2) * 40, 150 + (i % 4) * 20, snow=True)
    hills(ctx, w, h, 690, 20, 64, "#ffffff", "#dce6f5")
    rnd = random.Random(65)
    for _ in range(260):
        ctx.new_path()
        ctx.arc(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1, 3), 0, P.TAU)
        P.rgba(ctx, "#ffffff", rnd.uniform(0.4, 0.9))
        ctx.fill()


def theme_city(ctx, w, h):
    sky(ctx, w, h, [(0, "#050820"), (0.6, "#1a2050"), (1, "#3a2a5a")])
    stars(ctx, w, h, 71, 260, y1=400)
    ctx.new_path()
    ctx.arc(800, 110, 40, 0, P.TAU)
    ctx.set_source(P.radial(790, 100, 5, 45, [(0, "#ffffff"), (1, "#d8e0f0")]))
    ctx.fill()
    ctx.new_path()
    ctx.arc(815, 98, 36, 0, P.TAU)
    P.rgba(ctx, "#0a1030")
    ctx.fill()
    skyline(ctx, w, 560, 72, "#141a3a", tall=300)
    skyline(ctx, w, 640, 73, "#0a0e24", lit="#ffe8a0", tall=240)
    water(ctx, w, 640, h, "#0a0e24", "#05060f", 74, sparkle=(1, 0.85, 0.5))


def theme_tropical(ctx, w, h):
    sky(ctx, w, h, [(0, "#1ea0e0"), (0.55, "#8ae0ff"), (1, "#d8f8ff")])
    sun(ctx, 850, 100, 44)
    clouds(ctx, w, h, 801, 50, 280, alpha=0.8)
    water(ctx, w, 400, 560, "#2ad0d0", "#0a90b0", 81)
    # Sandy shore.
    ctx.new_path()
    ctx.move_to(0, 600)
    ctx.curve_to(300, 540, 700, 580, w, 540)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    ctx.set_source(P.linear(0, 540, 0, h, [(0, "#fff0c0"), (1, "#e8c880")]))
    ctx.fill()
    ctx.new_path()
    ctx.move_to(0, 600)
    ctx.curve_to(300, 540, 700, 580, w, 540)
    P.rgba(ctx, "#ffffff", 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    palm(ctx, 90, 700, 420, 0.2)
    palm(ctx, 200, 660, 300, 0.3)
    palm(ctx, 940, 690, 400, -0.25)


def theme_space(ctx, w, h):
    sky(ctx, w, h, [(0, "#04020e"), (1, "#120830")])
    neb = P.noise_layer(w, h, 160, 91, (0.05, 0.0, 0.15), (0.9, 0.3, 0.7), octaves=5, alpha=0.55, contrast=1.8)
    P.blit(ctx, neb, 0, 0)
    neb2 = P.noise_layer(w, h, 120, 92, (0.0, 0.05, 0.2), (0.2, 0.7, 0.9), octaves=5, alpha=0.35, contrast=1.8)
    P.blit(ctx, neb2, 0, 0)
    stars(ctx, w, h, 93, 420)
    for (x, y, r, c) in ((860, 160, 70, "#e0804a"), (140, 600, 110, "#4a80e0"), (700, 620, 26, "#c0c0d0")):
        ctx.new_path()
        ctx.arc(x, y, r, 0, P.TAU)
        col = P.hexrgb(c)
        ctx.set_source(P.radial(x - r * 0.4, y - r * 0.4, r * 0.1, r * 1.1, [(0, P.lighter(col, 0.4)), (0.7, col), (1, P.darker(col, 0.7))]))
        ctx.fill()
    ctx.save()
    ctx.translate(860, 160)
    ctx.scale(1, 0.28)
    ctx.new_path()
    ctx.arc(0, 0, 120, 0, P.TAU)
    ctx.restore()
    P.rgba(ctx, "#f0c090", 0.7)
    ctx.set_line_width(5)
    ctx.stroke()


def theme_neon(ctx, w, h):
    sky(ctx, w, h, [(0, "#0a0020"), (0.5, "#3a0a5a"), (0.56, "#ff4a9a"), (1, "#10002a")])
    stars(ctx, w, h, 101, 180, y1=300)
    # A striped sun on the horizon.
    cx, cy, r = 512, 400, 170
    ctx.save()
    ctx.new_path()
    ctx.arc(cx, cy, r, math.pi, 0)
    ctx.clip()
    ctx.rectangle(cx - r, cy - r, 2 * r, r)
    ctx.set_source(P.linear(0, cy - r, 0, cy, [(0, "#ffe04a"), (1, "#ff3a8a")]))
    ctx.fill()
    for i in range(7):
        yy = cy - r * 0.55 + i * 14
        ctx.rectangle(cx - r, yy, 2 * r, 3 + i * 1.5)
    P.rgba(ctx, "#2a0044")
    ctx.fill()
    ctx.restore()
    ctx.rectangle(0, 400, w, h - 400)
    ctx.set_source(P.linear(0, 400, 0, h, [(0, "#1a0030"), (1, "#06000f")]))
    ctx.fill()
    # Perspective grid.
    for i in range(-20, 21):
        ctx.move_to(512 + i * 8, 400)
        ctx.line_to(512 + i * 120, h)
    for j in range(14):
        t = (j / 14) ** 2
        yy = 400 + (h - 400) * t
        ctx.move_to(0, yy)
        ctx.line_to(w, yy)
    P.rgba(ctx, "#ff3ac8", 0.7)
    ctx.set_line_width(1.5)
    ctx.stroke()
    mountains(ctx, w, h, 400, 120, 102, "#1a0a3a", snow=False, count=8)


def theme_reef(ctx, w, h):
    sky(ctx, w, h, [(0, "#2ab0e0"), (0.4, "#0a6aa0"), (1, "#02203a")])
    rays(ctx, 420, -80, 14, 900, "#c8f8ff", 0.22, spread=math.pi * 0.5, start=math.pi * 0.25, seed=111)
    rnd = random.Random(112)
    # Coral and weed at the bottom.
    for i in range(22):
        x = rnd.uniform(0, w)
        hh = rnd.uniform(60, 200)
        col = rnd.choice(["#ff6a5a", "#ffa03a", "#d04aa0", "#3ac07a", "#ffd04a"])
        ctx.new_path()
        ctx.move_to(x - 8, h)
        for k in range(5):
            ctx.curve_to(x + rnd.uniform(-30, 30), h - hh * (k + 0.5) / 5, x + rnd.uniform(-30, 30),
                         h - hh * (k + 1) / 5, x + rnd.uniform(-10, 10), h - hh * (k + 1) / 5)
        ctx.set_line_width(rnd.uniform(6, 14))
        P.rgba(ctx, col, 0.85)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    hills(ctx, w, h, 720, 20, 113, "#c0a060", "#6a5020")
    for _ in range(70):
        ctx.new_path()
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(2, 8)
        ctx.arc(x, y, r, 0, P.TAU)
        P.rgba(ctx, "#e0ffff", 0.35)
        ctx.set_line_width(1.2)
        ctx.stroke()
    # Fish.
    for _ in range(9):
        x, y, s = rnd.uniform(80, w - 80), rnd.uniform(120, 520), rnd.uniform(10, 22)
        ctx.new_path()
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1, 0.55)
        ctx.arc(0, 0, s, 0, P.TAU)
        ctx.restore()
        ctx.move_to(x + s * 0.8, y)
        ctx.line_to(x + s * 1.6, y - s * 0.5)
        ctx.line_to(x + s * 1.6, y + s * 0.5)
        ctx.close_path()
        P.rgba(ctx, rnd.choice(["#ffb03a", "#ffe04a", "#ff6a4a"]), 0.9)
        ctx.fill()


def theme_arena(ctx, w, h):
    sky(ctx, w, h, [(0, "#0a0a1a"), (0.5, "#1a1430"), (1, "#2a1a10")])
    for (x, a) in ((150, 0.35 * math.pi), (874, 0.65 * math.pi), (512, 0.5 * math.pi)):
        rays(ctx, x, -40, 1, 900, "#fff4c0", 0.22, spread=0.01, start=a, seed=121)
        ctx.new_path()
        ctx.move_to(x, -40)
        ctx.line_to(x + math.cos(a - 0.12) * 900, -40 + math.sin(a - 0.12) * 900)
        ctx.line_to(x + math.cos(a + 0.12) * 900, -40 + math.sin(a + 0.12) * 900)
        ctx.close_path()
        ctx.set_source(P.radial(x, -40, 0, 900, [(0, (1, 0.95, 0.7, 0.25)), (1, (1, 0.95, 0.7, 0))]))
        ctx.fill()
    # Crowd: rows of heads.
    rnd = random.Random(122)
    for row in range(6):
        y = 170 + row * 26
        for i in range(int(w / 18) + 2):
            x = i * 18 + (9 if row % 2 else 0) + rnd.uniform(-3, 3)
            ctx.new_path()
            ctx.arc(x, y, 9, 0, P.TAU)
            ctx.rectangle(x - 10, y + 6, 20, 20)
            shade = 0.12 + row * 0.03
            P.rgba(ctx, (shade, shade * 0.9, shade * 1.2))
            ctx.fill()
            if rnd.random() < 0.05:
                ctx.new_path()
                ctx.arc(x, y - 6, 2, 0, P.TAU)
                P.rgba(ctx, "#ffffff", 0.8)
                ctx.fill()
    ctx.rectangle(0, 330, w, 24)
    ctx.set_source(P.linear(0, 330, 0, 354, [(0, "#ffe98a"), (1, "#a06a10")]))
    ctx.fill()
    lanes(ctx, w, h, 354, wood=("#f4d0a0", "#b07a4a"), count=4)
    P.text(ctx, "CHAMPIONSHIP", 512, 342, 16, bold=True, colour="#4a2a00")


THEMES = [theme_lanes, theme_meadow, theme_seaside, theme_autumn, theme_desert, theme_snow,
          theme_city, theme_tropical, theme_space, theme_neon, theme_reef, theme_arena]

_CACHE = {}


def pack_background(n):
    if n not in _CACHE:
        surf, ctx = P.new(WIDTH, HEIGHT)
        THEMES[n - 1](ctx, WIDTH, HEIGHT)
        _CACHE[n] = finish(surf, 500 + n, vig=0.55)
    return _CACHE[n]


_THUMBS = {}


def thumbnail(n, w, h, seed_shift=0):
    # Every cell of a button strip asks for the same picture: make it once.
    key = (n, w, h, seed_shift)
    if key not in _THUMBS:
        _THUMBS[key] = _thumbnail(n, w, h, seed_shift)
    return _THUMBS[key]


def _thumbnail(n, w, h, seed_shift):
    src = pack_background(n)
    surf, ctx = P.new(w, h)
    s = max(w / WIDTH, h / HEIGHT)
    ctx.translate(w / 2, h / 2)
    ctx.scale(s, s)
    ctx.translate(-WIDTH / 2 + (seed_shift * 10), -HEIGHT / 2)
    ctx.set_source_surface(src, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    return surf
