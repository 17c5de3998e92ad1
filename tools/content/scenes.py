"""Large pictures: the twelve pack backgrounds, the main menu, the intro and the screen borders.

Each pack has its own theme.  The centre of every background stays calm and a
little darker at the edges, since cards cover most of it during play.
"""
import math
import random

import cairo
import numpy as np

import paint as P
import widgets as Wd

WIDTH, HEIGHT = 1024, 768


# ------------------------------------------------------------------ building blocks

def sky(ctx, w, h, stops):
    ctx.set_source(P.linear(0, 0, 0, h, stops))
    ctx.paint()


def clouds(ctx, w, h, seed, y0, y1, colour=(1, 1, 1), alpha=0.7, cell=90):
    layer = P.noise_layer(w, int(y1 - y0), cell, seed, (0, 0, 0), (1, 1, 1), octaves=5, contrast=2.6)
    arr = P.to_array(layer).astype(np.float64)
    v = arr[:, :, 0] / 255.0
    a = np.clip((v - 0.5) * 2.2, 0, 1) * alpha
    ramp = np.sin(np.linspace(0, math.pi, arr.shape[0]))[:, None]
    a *= ramp
    out = np.zeros_like(arr)
    shade = 0.82 + 0.18 * v
    for i, c in enumerate((colour[2], colour[1], colour[0])):
        out[:, :, i] = c * shade * a * 255
    out[:, :, 3] = a * 255
    P.blit(ctx, P.from_array(np.clip(out, 0, 255).astype(np.uint8)), 0, y0)


def hills(ctx, w, h, base, amp, seed, top, bottom, freq=1.0):
    rnd = random.Random(seed)
    phases = [rnd.uniform(0, 6.28) for _ in range(4)]
    ctx.new_path()
    ctx.move_to(0, h)
    for x in range(0, w + 9, 8):
        y = base
        for k, ph in enumerate(phases):
            y -= amp / (k + 1) * math.sin(x / w * math.pi * (k + 1.3) * freq * 2 + ph)
        ctx.line_to(x, y)
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source(P.linear(0, base - amp, 0, h, [(0, top), (1, bottom)]))
    ctx.fill()


def mountains(ctx, w, h, base, height, seed, colour, snow=True, count=6):
    rnd = random.Random(seed)
    for i in range(count):
        cx = rnd.uniform(-100, w + 100)
        hh = height * rnd.uniform(0.6, 1.0)
        ww = hh * rnd.uniform(1.6, 2.4)
        ctx.new_path()
        ctx.move_to(cx - ww / 2, base)
        ctx.line_to(cx - ww * 0.08, base - hh * 0.96)
        ctx.line_to(cx, base - hh)
        ctx.line_to(cx + ww * 0.1, base - hh * 0.93)
        ctx.line_to(cx + ww / 2, base)
        ctx.close_path()
        c = P.hexrgb(colour)
        ctx.set_source(P.linear(cx - ww / 2, 0, cx + ww / 2, 0, [(0, P.lighter(c, 0.15)), (0.5, c), (1, P.darker(c, 0.3))]))
        ctx.fill()
        if snow:
            ctx.new_path()
            ctx.move_to(cx - ww * 0.16, base - hh * 0.7)
            ctx.line_to(cx - ww * 0.08, base - hh * 0.96)
            ctx.line_to(cx, base - hh)
            ctx.line_to(cx + ww * 0.1, base - hh * 0.93)
            ctx.line_to(cx + ww * 0.17, base - hh * 0.68)
            ctx.line_to(cx + ww * 0.06, base - hh * 0.74)
            ctx.line_to(cx - ww * 0.02, base - hh * 0.66)
            ctx.line_to(cx - ww * 0.1, base - hh * 0.75)
            ctx.close_path()
            P.rgba(ctx, "#f4f8ff", 0.92)
            ctx.fill()


def sun(ctx, cx, cy, r, colour="#fff2a0", glow="#ffcf5a"):
    ctx.new_path()
    ctx.arc(cx, cy, r * 3.5, 0, P.TAU)
    g = P.hexrgb(glow)
    ctx.set_source(P.radial(cx, cy, r, r * 3.5, [(0, g + (0.5,)), (1, g + (0,))]))
    ctx.fill()
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, P.TAU)
    ctx.set_source(P.radial(cx - r * 0.3, cy - r * 0.3, 1, r, [(0, "#ffffff"), (1, colour)]))
    ctx.fill()


def stars(ctx, w, h, seed, count, y1=None, alpha=0.9):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, y1 or h)
        r = rnd.choice([0.6, 0.8, 1.0, 1.3, 1.8])
        ctx.new_path()
        ctx.arc(x, y, r, 0, P.TAU)
        P.rgba(ctx, "#ffffff", alpha * rnd.uniform(0.4, 1.0))
        ctx.fill()


def pine(ctx, x, base, h, colour="#1d4a2a", snow=False):
    c = P.hexrgb(colour)
    ctx.rectangle(x - h * 0.04, base - h * 0.15, h * 0.08, h * 0.15)
    P.rgba(ctx, "#4a2a14")
    ctx.fill()
    for i in range(3):
        t = i / 3
        ww = h * (0.42 - t * 0.12)
        yb = base - h * 0.1 - h * t * 0.28
        yt = yb - h * 0.45
        ctx.new_path()
        ctx.move_to(x - ww / 2, yb)
        ctx.line_to(x, yt)
        ctx.line_to(x + ww / 2, yb)
        ctx.close_path()
        ctx.set_source(P.linear(x - ww / 2, 0, x + ww / 2, 0, [(0, P.lighter(c, 0.1)), (1, P.darker(c, 0.35))]))
        ctx.fill()
        if snow:
            ctx.new_path()
            ctx.move_to(x - ww * 0.25, yt + (yb - yt) * 0.5)
            ctx.line_to(x, yt)
            ctx.line_to(x + ww * 0.25, yt + (yb - yt) * 0.5)
            ctx.close_path()
            P.rgba(ctx, "#ffffff", 0.85)
            ctx.fill()


def round_tree(ctx, x, base, h, leaf="#3a8a3a", seed=0):
    rnd = random.Random(seed)
    ctx.rectangle(x - h * 0.05, base - h * 0.45, h * 0.1, h * 0.45)
    ctx.set_source(P.linear(x - h * 0.05, 0, x + h * 0.05, 0, [(0, "#7a4a24"), (1, "#3a2010")]))
    ctx.fill()
    c = P.hexrgb(leaf)
    for i in range(7):
        bx = x + rnd.uniform(-0.25, 0.25) * h
        by = base - h * 0.62 + rnd.uniform(-0.2, 0.15) * h
        r = h * rnd.uniform(0.16, 0.26)
        ctx.new_path()
        ctx.arc(bx, by, r, 0, P.TAU)
        ctx.set_source(P.radial(bx - r * 0.4, by - r * 0.4, 1, r * 1.3, [(0, P.lighter(c, 0.3)), (1, P.darker(c, 0.3))]))
        ctx.fill()


def palm(ctx, x, base, h, lean=0.15):
    tx, ty = x + h * lean, base - h
    ctx.new_path()
    ctx.move_to(x - 8, base)
    ctx.curve_to(x - 4, base - h * 0.5, tx - 10, ty + h * 0.2, tx - 4, ty)
    ctx.line_to(tx + 4, ty)
    ctx.curve_to(tx, ty + h * 0.2, x + 6, base - h * 0.5, x + 8, base)
    ctx.close_path()
    P.rgba(ctx, "#2a1a10")
    ctx.fill()
    for a in (-2.7, -2.2, -1.6, -1.0, -0.45, 0.1):
        ctx.new_path()
        ctx.move_to(tx, ty)
        ex, ey = tx + math.cos(a) * h * 0.42, ty + math.sin(a) * h * 0.22 + h * 0.12
        ctx.curve_to(tx + math.cos(a) * h * 0.2, ty - h * 0.12, ex, ey - h * 0.1, ex, ey)
        ctx.curve_to(ex - math.cos(a) * 10, ey - 4, tx + math.cos(a) * h * 0.15, ty - h * 0.05, tx, ty + 6)
        ctx.close_path()
        P.rgba(ctx, "#142a14")
        ctx.fill()


def skyline(ctx, w, base, seed, colour, lit="#ffd86a", tall=260):
    rnd = random.Random(seed)
    x = -10
    while x < w + 10:
        bw = rnd.uniform(40, 110)
        bh = rnd.uniform(tall * 0.3, tall)
        ctx.rectangle(x, base - bh, bw, bh)
        P.rgba(ctx, colour)
        ctx.fill()
        for wy in np.arange(base - bh + 10, base - 10, 14):
            for wx in np.arange(x + 6, x + bw - 8, 12):
                if rnd.random() < 0.35:
                    ctx.rectangle(wx, wy, 6, 8)
                    P.rgba(ctx, lit, rnd.uniform(0.5, 1.0))
                    ctx.fill()
        x += bw + rnd.uniform(2, 12)


def water(ctx, w, y0, y1, top, bottom, seed, sparkle=(1, 1, 1)):
    ctx.rectangle(0, y0, w, y1 - y0)
    ctx.set_source(P.linear(0, y0, 0, y1, [(0, top), (1, bottom)]))
    ctx.fill()
    rnd = random.Random(seed)
    for _ in range(220):
        y = rnd.uniform(y0, y1)
        t = (y - y0) / (y1 - y0)
        x = rnd.uniform(0, w)
        ln = rnd.uniform(10, 50) * (0.4 + t)
        ctx.rectangle(x, y, ln, 1 + t * 1.5)
        P.rgba(ctx, sparkle, rnd.uniform(0.1, 0.35))
        ctx.fill()


def rays(ctx, cx, cy, count, length, colour, alpha, spread=math.pi, start=0.0, seed=1):
    rnd = random.Random(seed)
    for i in range(count):
        a = start + spread * (i + rnd.uniform(-0.2, 0.2)) / count
        wdt = rnd.uniform(0.02, 0.06)
        ctx.new_path()
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a - wdt) * length, cy + math.sin(a - wdt) * length)
        ctx.line_to(cx + math.cos(a + wdt) * length, cy + math.sin(a + wdt) * length)
        ctx.close_path()
        c = P.hexrgb(colour)
        ctx.set_source(P.radial(cx, cy, 0, length, [(0, c + (alpha,)), (1, c + (0,))]))
        ctx.fill()


def vignette(ctx, w, h, strength=0.55):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(P.radial(w / 2, h * 0.5, min(w, h) * 0.35, max(w, h) * 0.75,
                            [(0, (0, 0, 0, 0)), (1, (0, 0, 0, strength))]))
    ctx.fill()


def lanes(ctx, w, h, horizon, wood=("#e8b878", "#9a5a2a"), count=5, pins=True, seed=3):
    """Bowling lanes in perspective, converging at the horizon."""
    vx = w / 2
    spread = w * 1.6
    for i in range(count):
        x0 = -spread / 2 + vx + spread * i / count
        x1 = -spread / 2 + vx + spread * (i + 1) / count
        tx0 = vx + (x0 - vx) * 0.18
        tx1 = vx + (x1 - vx) * 0.18
        ctx.new_path()
        ctx.move_to(tx0 + 3, horizon)
        ctx.line_to(tx1 - 3, horizon)
        ctx.line_to(x1 - 14, h)
        ctx.line_to(x0 + 14, h)
        ctx.close_path()
        ctx.set_source(P.linear(0, horizon, 0, h, [(0, wood[1]), (1, wood[0])]))
        ctx.fill()
        # Boards.
        for b in range(1, 12):
            t = b / 12
            ctx.move_to(tx0 + (tx1 - tx0) * t, horizon)
            ctx.line_to(x0 + 14 + (x1 - x0 - 28) * t, h)
        P.rgba(ctx, "#5a2a0a", 0.18)
        ctx.set_line_width(1)
        ctx.stroke()
        # Gutters.
        ctx.new_path()
        ctx.move_to(tx0, horizon)
        ctx.line_to(x0, h)
        ctx.line_to(x0 + 14, h)
        ctx.line_to(tx0 + 3, horizon)
        ctx.close_path()
        ctx.move_to(tx1, horizon)
        ctx.line_to(x1, h)
        ctx.line_to(x1 - 14, h)
        ctx.line_to(tx1 - 3, horizon)
        ctx.close_path()
        P.rgba(ctx, "#2a2a34")
        ctx.fill()
        # Arrows on the lane.
        for a in range(5):
            t = 0.55
            yy = horizon + (h - horizon) * t
            xa = tx0 + (x0 - tx0) * t + ((tx1 + (x1 - tx1) * t) - (tx0 + (x0 - tx0) * t)) * (a + 1) / 6
            ctx.new_path()
            ctx.move_to(xa, yy - 8)
            ctx.line_to(xa + 4, yy + 4)
            ctx.line_to(xa - 4, yy + 4)
            ctx.close_path()
            P.rgba(ctx, "#5a2a0a", 0.5)
            ctx.fill()
        if pins:
            cx = (tx0 + tx1) / 2
            for r, cnt in enumerate((4, 3, 2, 1)):
                for j in range(cnt):
                    P.draw_pin(ctx, cx + (j - (cnt - 1) / 2) * 7, horizon - 4 + r * 3, 16)


def finish(surf, seed, vig=0.5):
    ctx = cairo.Context(surf)
    vignette(ctx, surf.get_width(), surf.get_height(), vig)
    return P.grain(surf, 0.035, seed, cell=2.0, octaves=2)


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


# ------------------------------------------------------------------ main menu

def main_menu_background():
    surf, ctx = P.new(WIDTH, HEIGHT)
    sky(ctx, WIDTH, HEIGHT, [(0, "#1a0c3a"), (0.5, "#4a1e5a"), (1, "#1a0a10")])
    rays(ctx, 512, 250, 28, 900, "#ffcf7a", 0.12, spread=math.pi * 2, seed=5)
    ctx.rectangle(0, 300, WIDTH, 30)
    ctx.set_source(P.linear(0, 300, 0, 330, [(0, "#3a2a5a"), (1, "#140a24")]))
    ctx.fill()
    lanes(ctx, WIDTH, HEIGHT, 330, count=5)
    # Warm lights over the lanes.
    for i in range(9):
        x = 40 + i * 118
        ctx.new_path()
        ctx.arc(x, 290, 40, 0, P.TAU)
        ctx.set_source(P.radial(x, 290, 2, 50, [(0, (1, 0.9, 0.6, 0.6)), (1, (1, 0.8, 0.4, 0))]))
        ctx.fill()
    return finish(surf, 7, vig=0.6)


# ------------------------------------------------------------------ intro

def office():
    surf, ctx = P.new(WIDTH, HEIGHT)
    # Wallpaper with stripes.
    ctx.set_source(P.linear(0, 0, 0, HEIGHT, [(0, "#e8d2a8"), (1, "#c8a878")]))
    ctx.paint()
    for i in range(0, WIDTH, 32):
        ctx.rectangle(i, 0, 12, 620)
    P.rgba(ctx, "#b89058", 0.25)
    ctx.fill()
    ctx.rectangle(0, 600, WIDTH, 20)
    ctx.set_source(P.linear(0, 600, 0, 620, [(0, "#8a5a2a"), (1, "#4a2a10")]))
    ctx.fill()
    # Floor.
    ctx.rectangle(0, 620, WIDTH, 148)
    ctx.set_source(P.linear(0, 620, 0, HEIGHT, [(0, "#7a4a24"), (1, "#3a200c")]))
    ctx.fill()
    for i in range(0, WIDTH, 90):
        ctx.move_to(i, 620)
        ctx.line_to(i - 60, HEIGHT)
    P.rgba(ctx, "#2a1408", 0.35)
    ctx.set_line_width(2)
    ctx.stroke()
    # Shelf with a trophy on the left, a lamp on the right.
    ctx.rectangle(20, 250, 110, 10)
    P.rgba(ctx, "#5a3214")
    ctx.fill()
    ctx.save()
    ctx.translate(75, 215)
    Wd.icon_cup(ctx, 0, 0, 60, colour="#f0c040")
    ctx.restore()
    P.draw_pin(ctx, 40, 225, 40)
    P.draw_pin(ctx, 110, 225, 40)
    ctx.new_path()
    ctx.move_to(930, 250)
    ctx.line_to(990, 250)
    ctx.line_to(975, 200)
    ctx.line_to(945, 200)
    ctx.close_path()
    ctx.set_source(P.linear(0, 200, 0, 250, [(0, "#f0e0a0"), (1, "#c0a050")]))
    ctx.fill()
    ctx.rectangle(957, 250, 6, 330)
    P.rgba(ctx, "#3a2a1a")
    ctx.fill()
    ctx.new_path()
    ctx.arc(960, 580, 30, math.pi, 0)
    ctx.fill()
    # A framed picture of a bowling alley on the wall, left of the window.
    ctx.rectangle(22, 330, 112, 86)
    ctx.set_source(P.linear(0, 330, 0, 416, [(0, "#c89a4a"), (1, "#7a5418")]))
    ctx.fill()
    thumb = thumbnail(1, 96, 70)
    P.blit(ctx, thumb, 30, 338)
    # A potted plant in the corner on the right.
    ctx.new_path()
    ctx.move_to(870, 620)
    ctx.line_to(916, 620)
    ctx.line_to(908, 580)
    ctx.line_to(878, 580)
    ctx.close_path()
    ctx.set_source(P.linear(870, 0, 916, 0, [(0, "#c0603a"), (1, "#7a3018")]))
    ctx.fill()
    rnd = random.Random(33)
    for i in range(9):
        a = -math.pi / 2 + rnd.uniform(-1.0, 1.0)
        ln = rnd.uniform(50, 95)
        ctx.new_path()
        ctx.move_to(893, 582)
        ex, ey = 893 + math.cos(a) * ln, 582 + math.sin(a) * ln
        ctx.curve_to(893 + math.cos(a) * ln * 0.3 - 10, 582 + math.sin(a) * ln * 0.5, ex - 8, ey + 10, ex, ey)
        ctx.curve_to(ex + 8, ey + 12, 893 + math.cos(a) * ln * 0.3 + 10, 582 + math.sin(a) * ln * 0.5, 893, 582)
        ctx.close_path()
        ctx.set_source(P.linear(893, 582, ex, ey, [(0, "#1e5a24"), (1, "#5aa84a")]))
        ctx.fill()
    # A rug under the desk.
    ctx.save()
    ctx.translate(512, 720)
    ctx.scale(1, 0.16)
    ctx.new_path()
    ctx.arc(0, 0, 400, 0, P.TAU)
    ctx.restore()
    ctx.set_source(P.radial(512, 720, 10, 400, [(0, "#a8323a"), (0.8, "#7a1a24"), (1, "#5a1018")]))
    ctx.fill()
    # A desk in front.
    ctx.rectangle(60, 640, 904, 28)
    ctx.set_source(P.linear(0, 640, 0, 668, [(0, "#a86a34"), (1, "#6a3a14")]))
    ctx.fill()
    ctx.rectangle(80, 668, 30, 100)
    ctx.rectangle(914, 668, 30, 100)
    P.rgba(ctx, "#4a2810")
    ctx.fill()
    # Scattered cards on the desk.
    import cards as C
    for (x, y, a, s, v) in ((380, 640, -0.3, 3, 14), (430, 636, 0.1, 4, 13), (620, 642, 0.35, 1, 7)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.scale(0.6, 0.25)
        C.draw_face(ctx, -C.W / 2, -C.H / 2, 0, s, v)
        ctx.restore()
    surf = finish(surf, 31, vig=0.4)
    # The window is tinted glass: the intro draws the view into it, and when the view
    # slides away the main menu shows through it while the office leaves.
    ctx = cairo.Context(surf)
    ctx.rectangle(162, 176, 700, 400)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.rectangle(162, 176, 700, 400)
    ctx.set_source(P.linear(0, 176, 0, 576, [(0, (0.55, 0.75, 0.95, 0.45)), (1, (0.8, 0.9, 1.0, 0.3))]))
    ctx.fill()
    for (x, wd) in ((300, 90), (420, 30), (640, 60)):
        ctx.new_path()
        ctx.move_to(x, 176)
        ctx.line_to(x + wd, 176)
        ctx.line_to(x + wd - 200, 576)
        ctx.line_to(x - 200, 576)
        ctx.close_path()
        P.rgba(ctx, "#ffffff", 0.10)
        ctx.fill()
    ctx.rectangle(162, 176, 700, 400)
    P.rgba(ctx, "#5a4a38")
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def window_mask():
    surf, ctx = P.new(700, 400)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    return surf


def window_frame():
    w, h = 740, 440
    surf, ctx = P.new(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.rectangle(20, 20, 700, 400)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(P.linear(0, 0, 0, h, [(0, "#f4ece0"), (1, "#c8b8a0")]))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.rectangle(1, 1, w - 2, h - 2)
    ctx.rectangle(20, 20, 700, 400)
    P.rgba(ctx, "#6a5a48")
    ctx.set_line_width(2)
    ctx.stroke()
    # Sill.
    ctx.rectangle(0, h - 24, w, 24)
    ctx.set_source(P.linear(0, h - 24, 0, h, [(0, "#fffaf0"), (1, "#b0a088")]))
    ctx.fill()
    # Curtains at the sides, the right one the mirror image of the left.
    for side in (0, 1):
        ctx.save()
        if side == 1:
            ctx.translate(w, 0)
            ctx.scale(-1, 1)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.line_to(70, 0)
        ctx.curve_to(30, 150, 60, 300, 20, h - 24)
        ctx.line_to(0, h - 24)
        ctx.close_path()
        ctx.set_source(P.linear(0, 0, 70, 0, [(0, "#8a1a2a"), (0.5, "#c83a4a"), (1, "#7a1020")]))
        ctx.fill()
        ctx.restore()
    return surf


def intro_sky():
    # Tall enough to fill the window both where it starts (y 341) and where the slide-out puts it (y 401).
    w, h = 760, 470
    surf, ctx = P.new(w, h)
    sky(ctx, w, h, [(0, "#3a8ae0"), (0.7, "#a8d8ff"), (1, "#f0f8ff")])
    sun(ctx, 600, 170, 30)
    clouds(ctx, w, h, 601, 60, 330, alpha=0.85, cell=70)
    return surf


def intro_road():
    # Placed at y 460 with its horizon at y 397; tall enough that it still fills the
    # window's lower part when the slide-out puts it at y 376.
    w, h = 760, 480
    surf, ctx = P.new(w, h)
    hz = 177
    ctx.rectangle(0, hz, w, h - hz)
    ctx.set_source(P.linear(0, hz, 0, h, [(0, "#7ab85a"), (0.6, "#3a7a2a"), (1, "#2a6020")]))
    ctx.fill()
    rnd = random.Random(602)
    for _ in range(500):
        y = rnd.uniform(hz, h)
        t = (y - hz) / 183.0
        ctx.rectangle(rnd.uniform(0, w), y, 2 + 10 * t, 1 + t)
        P.rgba(ctx, "#2a5a1a", 0.4)
        ctx.fill()
    # The road narrows to the vanishing point at x 375 (x 507 on screen), where the
    # road markings start.
    vx, spread = 375, 294.0 / 183.0
    depth = h - hz
    ctx.new_path()
    ctx.move_to(vx - 6, hz)
    ctx.line_to(vx + 6, hz)
    ctx.line_to(vx + 6 + spread * depth, h)
    ctx.line_to(vx - 6 - spread * depth, h)
    ctx.close_path()
    ctx.set_source(P.linear(0, hz, 0, h, [(0, "#8a8a90"), (0.6, "#4a4a52"), (1, "#3a3a42")]))
    ctx.fill()
    for side in (-1, 1):
        ctx.move_to(vx + side * 5, hz)
        ctx.line_to(vx + side * (5 + spread * 0.93 * depth), h)
    P.rgba(ctx, "#f0f0f0", 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def road_line():
    surf, ctx = P.new(16, 60)
    P.rounded_rect(ctx, 2, 2, 12, 56, 3)
    ctx.set_source(P.linear(0, 0, 0, 60, [(0, "#fff6c0"), (1, "#ffd84a")]))
    ctx.fill()
    return surf


def intro_mountain():
    # Placed at y 413 with the horizon at y 397: the image's top 84 rows stand above
    # the fields, the rest hides behind the road's grass.
    w, h = 192, 200
    surf, ctx = P.new(w, h)
    mountains_single(ctx, w, 92, 8)
    return surf


def mountains_single(ctx, w, base, top):
    """One mountain with a snow cap from y top down to its foot at y base."""
    hh = base - top
    ctx.new_path()
    ctx.move_to(0, base)
    ctx.line_to(w * 0.12, base - hh * 0.35)
    ctx.line_to(w * 0.3, base - hh * 0.7)
    ctx.line_to(w * 0.42, top)
    ctx.line_to(w * 0.55, base - hh * 0.78)
    ctx.line_to(w * 0.7, base - hh * 0.88)
    ctx.line_to(w * 0.86, base - hh * 0.4)
    ctx.line_to(w, base)
    ctx.close_path()
    ctx.set_source(P.linear(0, top, w, base, [(0, "#9aa8d4"), (0.5, "#7080b0"), (1, "#4a5a88")]))
    ctx.fill()
    # The shadowed flank right of the peak.
    ctx.new_path()
    ctx.move_to(w * 0.42, top)
    ctx.line_to(w * 0.55, base - hh * 0.78)
    ctx.line_to(w * 0.62, base)
    ctx.line_to(w * 0.5, base)
    ctx.close_path()
    P.rgba(ctx, "#2a3460", 0.35)
    ctx.fill()
    for (px, py, s) in ((0.42, top, 1.0), (0.7, base - hh * 0.88, 0.6)):
        ctx.new_path()
        x, y = w * px, py
        ctx.move_to(x, y)
        ctx.line_to(x + 14 * s, y + 18 * s)
        ctx.line_to(x + 6 * s, y + 14 * s)
        ctx.line_to(x, y + 22 * s)
        ctx.line_to(x - 7 * s, y + 13 * s)
        ctx.line_to(x - 14 * s, y + 19 * s)
        ctx.close_path()
        P.rgba(ctx, "#ffffff", 0.92)
        ctx.fill()


def intro_tree(k):
    w, h = (200, 400) if k in (1, 3) else (300, 400)
    surf, ctx = P.new(w, h)
    if k in (1, 3):
        pine(ctx, w / 2, h - 4, h * 0.98, colour="#2a6a3a" if k == 1 else "#1e5a30")
    else:
        # The crown spreads about half its height to each side: keep it inside the image.
        round_tree(ctx, w / 2, h - 4, w * 0.95, leaf="#4a9a3a" if k == 2 else "#6ab040", seed=600 + k)
    return surf


def logo_card(k):
    w, h = 600, 300
    surf, ctx = P.new(w, h)
    if k == 1:
        # Publisher: a quill over a moor at dusk.
        ctx.new_path()
        ctx.arc(300, 130, 90, 0, P.TAU)
        ctx.set_source(P.radial(300, 110, 10, 100, [(0, "#5a4a9a"), (1, "#1a1040")]))
        ctx.fill_preserve()
        P.rgba(ctx, "#e8c25a")
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.save()
        ctx.new_path()
        ctx.arc(300, 130, 86, 0, P.TAU)
        ctx.clip()
        hills(ctx, 600, 300, 170, 14, 701, "#3a6a4a", "#1a3a2a")
        ctx.restore()
        ctx.new_path()
        ctx.move_to(250, 200)
        ctx.curve_to(280, 150, 330, 80, 370, 50)
        ctx.curve_to(360, 100, 320, 160, 250, 200)
        ctx.close_path()
        ctx.set_source(P.linear(250, 200, 370, 50, [(0, "#d0d0e0"), (1, "#ffffff")]))
        ctx.fill()
        P.text(ctx, "QUILLMOOR", 300, 262, 44, family=P.SERIF, bold=True, colour="#f0d890")
    elif k == 2:
        # Developer: a bowling ball with three holes in a hexagon.
        ctx.new_path()
        for i in range(6):
            a = i * P.TAU / 6 + math.pi / 6
            ctx.line_to(300 + 100 * math.cos(a), 125 + 100 * math.sin(a))
        ctx.close_path()
        ctx.set_source(P.linear(0, 25, 0, 225, [(0, "#e8423a"), (1, "#7a1010")]))
        ctx.fill_preserve()
        P.rgba(ctx, "#ffd0a0")
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.new_path()
        ctx.arc(300, 125, 62, 0, P.TAU)
        ctx.set_source(P.radial(280, 105, 5, 70, [(0, "#5a5a7a"), (1, "#0a0a18")]))
        ctx.fill()
        for (dx, dy) in ((-14, -22), (10, -24), (0, 2)):
            ctx.new_path()
            ctx.arc(300 + dx, 125 + dy, 7, 0, P.TAU)
            P.rgba(ctx, "#000000")
            ctx.fill()
        P.text(ctx, "BRANNOCK GAMES", 300, 262, 40, bold=True, colour="#ffffff")
    else:
        P.text(ctx, "Pinvale", 300, 130, 96, bold=True,
               colour=P.linear(0, 80, 0, 180, [(0, "#fff8c0"), (0.5, "#ffd23a"), (1, "#e07010")]),
               outline="#2a1000", outline_width=4)
        P.text(ctx, "a solitaire scored like bowling", 300, 230, 26, italic=True, colour="#e8e0ff")
        for dx in (-272, 272):
            P.draw_pin(ctx, 300 + dx, 130, 100)
    return surf


# ------------------------------------------------------------------ widescreen borders

# The four border images are cut from one picture of the whole space around the
# 1024 x 768 play area (x -400..1424, y -216..984 in game pixels), so they meet
# without seams: a dark velvet wall with faint gold fans and a gold rim around the
# play area.
BORDER_LEFT, BORDER_TOP = 400, 216
BORDER_W, BORDER_H = 1024 + 2 * BORDER_LEFT, 768 + 2 * BORDER_TOP
_border_wall = None


def border_wall():
    global _border_wall
    if _border_wall is not None:
        return _border_wall
    surf, ctx = P.new(BORDER_W, BORDER_H)
    cx, cy = BORDER_LEFT + 512, BORDER_TOP + 384
    ctx.set_source(P.radial(cx, cy, 300, 1100, [(0, "#3a1a56"), (0.5, "#24103a"), (1, "#0e0618")]))
    ctx.paint()
    # Art-deco fans in gold, faint, on one grid across the whole wall.
    step = 120
    for row, yy in enumerate(range(-step, BORDER_H + step, step)):
        for xx in range(-step, BORDER_W + step, step):
            ox = xx + (step / 2 if row % 2 else 0)
            for r in (20, 40, 60):
                ctx.new_path()
                ctx.arc(ox, yy, r, math.pi, 2 * math.pi)
                P.rgba(ctx, "#e8c25a", 0.10)
                ctx.set_line_width(2)
                ctx.stroke()
    # The play area's edge: a shadow falling outwards, then a gold rim.
    x0, y0, x1, y1 = BORDER_LEFT, BORDER_TOP, BORDER_LEFT + 1024, BORDER_TOP + 768
    for k in range(14, 0, -1):
        ctx.rectangle(x0 - k, y0 - k, 1024 + 2 * k, 768 + 2 * k)
        P.rgba(ctx, "#000000", 0.05)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.rectangle(x0 - 3, y0 - 3, 1024 + 6, 768 + 6)
    ctx.set_source(P.linear(x0, y0, x1, y1, [(0, "#f6dc8a"), (0.5, "#b88a2a"), (1, "#f0d070")]))
    ctx.set_line_width(4)
    ctx.stroke()
    _border_wall = P.grain(surf, 0.04, 801, cell=2.0)
    return _border_wall


def border(x, y, w, h):
    """The piece of the wall at game pixels (x, y) of size w x h."""
    surf, ctx = P.new(w, h)
    P.blit(ctx, border_wall(), -(x + BORDER_LEFT), -(y + BORDER_TOP))
    return surf


def images():
    out = {}
    for n in range(1, 13):
        out["interface/backgrounds/%d.png" % n] = (lambda n=n: pack_background(n))
    out["main_menu/background.png"] = main_menu_background
    out["splash/office.png"] = office
    out["splash/mask.png"] = window_mask
    out["splash/border.png"] = window_frame
    out["splash/sky.png"] = intro_sky
    out["splash/road.png"] = intro_road
    out["splash/road_line.png"] = road_line
    out["splash/mountain.png"] = intro_mountain
    for k in range(1, 5):
        out["splash/tree%d.png" % k] = (lambda k=k: intro_tree(k))
    for k in range(1, 4):
        out["splash/spl%d.png" % k] = (lambda k=k: logo_card(k))
    # Where the start-up places them: top above, bottom below, the sides full height
    # (the left one reaches one pixel into the play area, where the rim lies).
    out["splash/widescreen_background_top.png"] = lambda: border(0, -216, 1024, 216)
    out["splash/widescreen_background_bottom.png"] = lambda: border(0, 768, 1024, 216)
    out["splash/widescreen_background_left.png"] = lambda: border(-399, -216, 400, 1200)
    out["splash/widescreen_background_right.png"] = lambda: border(1024, -216, 400, 1200)
    return out
