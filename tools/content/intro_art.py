"""The intro's pictures: the office seen from inside, its window's mask and frame, the
landscape that moves behind it (sky, road, mountain, trees) and the logo cards.
"""

import math
import random

import cairo

import paint as P
import widgets as Wd
from landscape import HEIGHT, WIDTH, clouds, finish, hills, pine, round_tree, sky, sun
from pack_themes import thumbnail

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
