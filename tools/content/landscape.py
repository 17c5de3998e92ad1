"""Drawing blocks of the large pictures: skies, clouds, hills, mountains, trees, towns,
water, light, bowling lanes and the finishing vignette.
"""

import math
import random

import cairo
import numpy as np

import paint as P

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
