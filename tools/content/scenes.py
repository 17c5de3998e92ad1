"""Large pictures: the twelve pack backgrounds, the main menu, the intro and the screen borders.

The pictures themselves are drawn in pack_themes.py and intro_art.py from the
blocks of landscape.py; this module draws the main menu and the borders and maps
every output path to its drawing function.
"""

import math

import paint as P
from intro_art import (
    intro_mountain, intro_road, intro_sky, intro_tree, logo_card, office, road_line, window_frame,
    window_mask,
)
from landscape import HEIGHT, WIDTH, finish, lanes, rays, sky
from pack_themes import pack_background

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
