"""The game's look: window panels, buttons and icons in one consistent style.

Windows are cream paper in a mahogany frame with a gold trim and a gold title
band; caption buttons are glossy gold pills (the dark default font reads on
them); round buttons carry white icons.  Every button comes as a five-cell
strip (normal, hover, pressed, unused, disabled).
"""
import math

import cairo

import paint as P

PAPER = ("#fdf6e4", "#efdcb2")
FRAME = ("#8a4322", "#4c1d0c")
GOLD = ("#ffe9a0", "#e9a92a")
GOLD_EDGE = "#8a5a12"
BROWN_TEXT = "#3a2212"


# ------------------------------------------------------------------ panels

def panel(w, h, seed, title_band=None, radius=26, frame=14, title_x=None, title_w=460):
    """A window background: shadow, wooden frame, gold trim, paper with grain."""
    surf, ctx = P.new(w, h)
    m = 6  # room for the drop shadow

    def outer(c):
        P.rounded_rect(c, m, m, w - 2 * m, h - 2 * m - 4, radius)
    P.drop_shadow(ctx, outer, dy=4, blur=6, alpha=0.45)
    outer(ctx)
    ctx.set_source(P.linear(0, m, 0, h - m, [(0, P.lighter(P.hexrgb(FRAME[0]), 0.15)), (1, FRAME[1])]))
    ctx.fill()
    # Wood grain on the frame.
    outer(ctx)
    ctx.save()
    ctx.clip()
    grain = P.noise_layer(w, h, 40, seed, (0.0, 0.0, 0.0), (1.0, 0.85, 0.6), octaves=3, alpha=0.12, contrast=2.0)
    ctx.scale(1, 1)
    P.blit(ctx, grain, 0, 0)
    ctx.restore()
    # Gold trim.
    P.rounded_rect(ctx, m + frame - 5, m + frame - 5, w - 2 * m - 2 * frame + 10, h - 2 * m - 4 - 2 * frame + 10, radius - 8)
    ctx.set_source(P.linear(0, m, 0, h, [(0, GOLD[0]), (0.5, GOLD[1]), (1, "#b07818")]))
    ctx.set_line_width(3)
    ctx.stroke()
    # Paper.
    ix, iy, iw, ih = m + frame, m + frame, w - 2 * m - 2 * frame, h - 2 * m - 4 - 2 * frame
    paper, pctx = P.new(w, h)
    P.rounded_rect(pctx, ix, iy, iw, ih, radius - 10)
    pctx.set_source(P.radial(w / 2, h * 0.4, 20, max(w, h) * 0.7, [(0, PAPER[0]), (1, PAPER[1])]))
    pctx.fill()
    paper = P.grain(paper, 0.05, seed + 1, cell=3.0, octaves=3)
    P.blit(ctx, paper, 0, 0)
    # Inner shadow at the paper's top edge.
    P.rounded_rect(ctx, ix, iy, iw, ih, radius - 10)
    ctx.save()
    ctx.clip()
    ctx.rectangle(ix, iy, iw, 14)
    ctx.set_source(P.linear(0, iy, 0, iy + 14, [(0, (0.3, 0.15, 0.05, 0.35)), (1, (0.3, 0.15, 0.05, 0))]))
    ctx.fill()
    ctx.restore()
    # Gold flourishes in the paper's corners.
    for (cx, cy, sx, sy) in ((ix, iy, 1, 1), (ix + iw, iy, -1, 1), (ix, iy + ih, 1, -1), (ix + iw, iy + ih, -1, -1)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(sx, sy)
        ctx.new_path()
        ctx.move_to(10, 46)
        ctx.curve_to(10, 22, 22, 10, 46, 10)
        ctx.move_to(18, 40)
        ctx.curve_to(18, 28, 28, 18, 40, 18)
        P.rgba(ctx, "#c9962e", 0.7)
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.new_path()
        ctx.arc(10, 52, 3, 0, P.TAU)
        ctx.new_sub_path()
        ctx.arc(52, 10, 3, 0, P.TAU)
        ctx.new_sub_path()
        ctx.arc(24, 24, 3.5, 0, P.TAU)
        P.rgba(ctx, "#c9962e", 0.8)
        ctx.fill()
        ctx.restore()
    if title_band is not None:
        ribbon(ctx, w / 2 if title_x is None else title_x, title_band, min(iw - 40, title_w), 62)
    return surf


def ribbon(ctx, cx, cy, w, h):
    """A gold title band with folded ends."""
    x0, x1 = cx - w / 2, cx + w / 2
    fold = 22
    for side in (-1, 1):
        ex = x0 - fold if side < 0 else x1 + fold
        bx = x0 + 10 if side < 0 else x1 - 10
        ctx.new_path()
        ctx.move_to(bx, cy - h / 2 + 10)
        ctx.line_to(ex, cy - h / 2 + 10)
        ctx.line_to(ex + side * -12, cy + 6)
        ctx.line_to(ex, cy + h / 2 + 6)
        ctx.line_to(bx, cy + h / 2 + 6)
        ctx.close_path()
        P.rgba(ctx, "#c98a1c")
        ctx.fill_preserve()
        P.rgba(ctx, GOLD_EDGE)
        ctx.set_line_width(1.5)
        ctx.stroke()
    P.rounded_rect(ctx, x0, cy - h / 2, w, h, 8)
    ctx.set_source(P.linear(0, cy - h / 2, 0, cy + h / 2, [(0, "#fff4c6"), (0.45, GOLD[0]), (1, GOLD[1])]))
    ctx.fill_preserve()
    P.rgba(ctx, GOLD_EDGE)
    ctx.set_line_width(2)
    ctx.stroke()
    P.rounded_rect(ctx, x0 + 5, cy - h / 2 + 5, w - 10, h - 10, 5)
    P.rgba(ctx, "#ffffff", 0.5)
    ctx.set_line_width(1)
    ctx.stroke()


def inset_box(ctx, x, y, w, h, r=8, fill=("#fffaf0", "#f1e2c0"), line="#b58a4a"):
    """A sunken paper box: for text fields, score boxes and picture frames."""
    P.rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(P.linear(0, y, 0, y + h, [(0, fill[1]), (0.25, fill[0]), (1, fill[0])]))
    ctx.fill_preserve()
    P.rgba(ctx, line)
    ctx.set_line_width(1.5)
    ctx.stroke()
    P.rounded_rect(ctx, x + 1.5, y + 1.5, w - 3, h - 3, r - 1)
    ctx.save()
    ctx.clip()
    ctx.rectangle(x, y, w, 6)
    ctx.set_source(P.linear(0, y, 0, y + 6, [(0, (0.25, 0.12, 0.0, 0.25)), (1, (0.25, 0.12, 0.0, 0))]))
    ctx.fill()
    ctx.restore()


def hud_panel(w, h, seed):
    """Head-up plates: dark glass with a gold rim, readable over any pack background."""
    surf, ctx = P.new(w, h)

    def path(c):
        P.rounded_rect(c, 4, 3, w - 8, h - 9, 16)
    P.drop_shadow(ctx, path, dy=3, blur=4, alpha=0.5)
    path(ctx)
    ctx.set_source(P.linear(0, 0, 0, h, [(0, "#3d2a52"), (0.5, "#24183a"), (1, "#120a20")]))
    ctx.fill()
    path(ctx)
    ctx.set_source(P.linear(0, 0, 0, h, [(0, GOLD[0]), (1, "#b07818")]))
    ctx.set_line_width(3)
    ctx.stroke()
    P.rounded_rect(ctx, 9, 7, w - 18, (h - 14) * 0.45, 11)
    ctx.set_source(P.linear(0, 7, 0, 7 + (h - 14) * 0.45, [(0, (1, 1, 1, 0.22)), (1, (1, 1, 1, 0.02))]))
    ctx.fill()
    return surf


# ------------------------------------------------------------------ button faces

def pill_face(colours=GOLD, edge=GOLD_EDGE, radius=None, icon=None):
    def face(ctx, w, h, state):
        r = radius if radius is not None else (h - 8) / 2

        def path(c):
            P.rounded_rect(c, 3, 2, w - 6, h - 7, r)
        P.drop_shadow(ctx, path, dy=2, blur=3, alpha=0.4)
        path(ctx)
        ctx.set_source(P.linear(0, 2, 0, h - 5, [(0, P.lighter(P.hexrgb(colours[0]), 0.2)), (0.5, colours[0]), (1, colours[1])]))
        ctx.fill_preserve()
        P.rgba(ctx, edge)
        ctx.set_line_width(2)
        ctx.stroke()
        # Gloss.
        P.rounded_rect(ctx, 8, 5, w - 16, (h - 10) * 0.42, max(2, r - 5))
        ctx.set_source(P.linear(0, 5, 0, 5 + (h - 10) * 0.42, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0.08))]))
        ctx.fill()
        if state == 1:
            P.glow(ctx, path, "#fff6b0", 8, steps=4, alpha=0.6)
        if icon:
            icon(ctx, w, h)
    return face


def round_face(colours, edge="#3a1a08", icon=None):
    def face(ctx, w, h, state):
        cx, cy, r = w / 2, h / 2 - 1, min(w, h) / 2 - 4

        def path(c):
            c.new_path()
            c.arc(cx, cy, r, 0, P.TAU)
        P.drop_shadow(ctx, path, dy=2, blur=3, alpha=0.45)
        path(ctx)
        ctx.set_source(P.radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.3,
                                [(0, P.lighter(P.hexrgb(colours[0]), 0.35)), (0.6, colours[0]), (1, colours[1])]))
        ctx.fill_preserve()
        P.rgba(ctx, edge)
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.new_path()
        ctx.arc(cx, cy, r - 3, 0, P.TAU)
        ctx.set_source(P.linear(0, cy - r, 0, cy + r, [(0, GOLD[0]), (1, "#a06a10")]))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.save()
        ctx.new_path()
        ctx.scale(1, 0.55)
        ctx.arc(cx, (cy - r * 0.42) / 0.55, r * 0.72, 0, P.TAU)
        ctx.restore()
        ctx.set_source(P.linear(0, cy - r, 0, cy, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0.0))]))
        ctx.fill()
        if state == 1:
            P.glow(ctx, path, "#fff6b0", 8, steps=4, alpha=0.6)
        if icon:
            icon(ctx, cx, cy, r)
    return face


def icon_stroke(ctx, width, colour="#ffffff", shadow=True):
    if shadow:
        ctx.save()
        ctx.translate(0, 1.5)
        path = ctx.copy_path()
        ctx.new_path()
        ctx.append_path(path)
        P.rgba(ctx, "#000000", 0.35)
        ctx.set_line_width(width + 1)
        ctx.stroke()
        ctx.restore()
        ctx.append_path(path)
    P.rgba(ctx, colour)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def icon_fill(ctx, colour="#ffffff", shadow=True):
    path = ctx.copy_path()
    if shadow:
        ctx.save()
        ctx.new_path()
        ctx.translate(0, 1.5)
        ctx.append_path(path)
        P.rgba(ctx, "#000000", 0.35)
        ctx.fill()
        ctx.restore()
    ctx.new_path()
    ctx.append_path(path)
    P.rgba(ctx, colour)
    ctx.fill()


def icon_cross(ctx, cx, cy, r):
    s = r * 0.42
    ctx.new_path()
    ctx.move_to(cx - s, cy - s)
    ctx.line_to(cx + s, cy + s)
    ctx.move_to(cx + s, cy - s)
    ctx.line_to(cx - s, cy + s)
    icon_stroke(ctx, max(3, r * 0.2))


def icon_tick(ctx, cx, cy, r):
    s = r * 0.5
    ctx.new_path()
    ctx.move_to(cx - s, cy)
    ctx.line_to(cx - s * 0.25, cy + s * 0.7)
    ctx.line_to(cx + s, cy - s * 0.65)
    icon_stroke(ctx, max(3, r * 0.2))


def icon_arrow(direction):
    def draw(ctx, cx, cy, r):
        s = r * 0.5
        ctx.new_path()
        if direction == "left":
            ctx.move_to(cx + s * 0.5, cy - s)
            ctx.line_to(cx - s * 0.7, cy)
            ctx.line_to(cx + s * 0.5, cy + s)
        elif direction == "right":
            ctx.move_to(cx - s * 0.5, cy - s)
            ctx.line_to(cx + s * 0.7, cy)
            ctx.line_to(cx - s * 0.5, cy + s)
        ctx.close_path()
        icon_fill(ctx)
    return draw


def icon_plus(ctx, cx, cy, r):
    s = r * 0.48
    ctx.new_path()
    ctx.move_to(cx - s, cy)
    ctx.line_to(cx + s, cy)
    ctx.move_to(cx, cy - s)
    ctx.line_to(cx, cy + s)
    icon_stroke(ctx, max(3, r * 0.22))


def icon_minus(ctx, cx, cy, r):
    s = r * 0.48
    ctx.new_path()
    ctx.move_to(cx - s, cy)
    ctx.line_to(cx + s, cy)
    icon_stroke(ctx, max(3, r * 0.22))


def icon_pause(ctx, cx, cy, r):
    s = r * 0.45
    ctx.new_path()
    P.rounded_rect(ctx, cx - s * 0.85, cy - s, s * 0.6, 2 * s, 2)
    P.rounded_rect(ctx, cx + s * 0.25, cy - s, s * 0.6, 2 * s, 2)
    icon_fill(ctx)


def icon_question(ctx, cx, cy, r):
    P.text(ctx, "?", cx, cy, r * 1.3, bold=True, colour="#ffffff", shadow=(0, 1.5, "#000000", 0.35))


def icon_cup(ctx, cx, cy, r, colour="#ffffff"):
    s = r * 0.55
    ctx.new_path()
    ctx.move_to(cx - s * 0.8, cy - s * 0.8)
    ctx.line_to(cx + s * 0.8, cy - s * 0.8)
    ctx.curve_to(cx + s * 0.8, cy + s * 0.1, cx + s * 0.4, cy + s * 0.35, cx + s * 0.12, cy + s * 0.4)
    ctx.line_to(cx + s * 0.12, cy + s * 0.7)
    ctx.line_to(cx + s * 0.5, cy + s * 0.9)
    ctx.line_to(cx - s * 0.5, cy + s * 0.9)
    ctx.line_to(cx - s * 0.12, cy + s * 0.7)
    ctx.line_to(cx - s * 0.12, cy + s * 0.4)
    ctx.curve_to(cx - s * 0.4, cy + s * 0.35, cx - s * 0.8, cy + s * 0.1, cx - s * 0.8, cy - s * 0.8)
    ctx.close_path()
    icon_fill(ctx, colour)
    ctx.new_path()
    for side in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(cx + side * s * 0.8, cy - s * 0.35, s * 0.32, -math.pi / 2 if side > 0 else math.pi / 2,
                math.pi / 2 if side > 0 else 3 * math.pi / 2)
    icon_stroke(ctx, max(2, r * 0.1), colour)


def icon_chart(ctx, cx, cy, r):
    """Three rising bars on a base line: the way to a player's statistics."""
    s = r * 0.55
    ctx.new_path()
    for i, height in enumerate((0.7, 1.1, 1.6)):
        x = cx - s * 0.9 + i * s * 0.66
        P.rounded_rect(ctx, x, cy + s * 0.8 - s * height, s * 0.46, s * height, 1.5)
    icon_fill(ctx)
    ctx.new_path()
    ctx.move_to(cx - s * 1.05, cy + s * 0.95)
    ctx.line_to(cx + s * 1.05, cy + s * 0.95)
    icon_stroke(ctx, max(2, r * 0.08))


def icon_person(ctx, cx, cy, r):
    s = r * 0.5
    ctx.new_path()
    ctx.arc(cx, cy - s * 0.45, s * 0.42, 0, P.TAU)
    icon_fill(ctx)
    ctx.new_path()
    ctx.move_to(cx - s * 0.85, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.85, cy + s * 0.1, cx - s * 0.4, cy + s * 0.05, cx, cy + s * 0.05)
    ctx.curve_to(cx + s * 0.4, cy + s * 0.05, cx + s * 0.85, cy + s * 0.1, cx + s * 0.85, cy + s * 0.95)
    ctx.close_path()
    icon_fill(ctx)


def icon_gear(ctx, cx, cy, r):
    s = r * 0.52
    ctx.new_path()
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = s if i % 2 == 0 else s * 0.75
        a0, a1 = a - math.pi / teeth / 2, a + math.pi / teeth / 2
        ctx.arc(cx, cy, rr, a0, a1)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, s * 0.32, 0, -P.TAU)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    icon_fill(ctx)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def icon_exit(ctx, cx, cy, r):
    s = r * 0.5
    ctx.new_path()
    ctx.move_to(cx + s * 0.2, cy - s * 0.9)
    ctx.line_to(cx - s * 0.8, cy - s * 0.9)
    ctx.line_to(cx - s * 0.8, cy + s * 0.9)
    ctx.line_to(cx + s * 0.2, cy + s * 0.9)
    icon_stroke(ctx, max(2.5, r * 0.12))
    ctx.new_path()
    ctx.move_to(cx - s * 0.25, cy)
    ctx.line_to(cx + s * 0.95, cy)
    ctx.move_to(cx + s * 0.55, cy - s * 0.4)
    ctx.line_to(cx + s * 0.95, cy)
    ctx.line_to(cx + s * 0.55, cy + s * 0.4)
    icon_stroke(ctx, max(2.5, r * 0.12))


def icon_restart(ctx, cx, cy, r):
    s = r * 0.48
    ctx.new_path()
    ctx.arc(cx, cy, s, -math.pi * 0.35, math.pi * 1.45)
    icon_stroke(ctx, max(2.5, r * 0.13))
    a = -math.pi * 0.35
    tx, ty = cx + s * math.cos(a), cy + s * math.sin(a)
    ctx.new_path()
    ctx.move_to(tx + s * 0.45, ty - s * 0.05)
    ctx.line_to(tx - s * 0.1, ty - s * 0.45)
    ctx.line_to(tx - s * 0.05, ty + s * 0.3)
    ctx.close_path()
    icon_fill(ctx)


def icon_play(ctx, cx, cy, r):
    s = r * 0.5
    ctx.new_path()
    ctx.move_to(cx - s * 0.6, cy - s)
    ctx.line_to(cx + s * 0.9, cy)
    ctx.line_to(cx - s * 0.6, cy + s)
    ctx.close_path()
    icon_fill(ctx)


def icon_home(ctx, cx, cy, r):
    s = r * 0.5
    ctx.new_path()
    ctx.move_to(cx - s, cy)
    ctx.line_to(cx, cy - s)
    ctx.line_to(cx + s, cy)
    ctx.line_to(cx + s * 0.7, cy)
    ctx.line_to(cx + s * 0.7, cy + s * 0.9)
    ctx.line_to(cx - s * 0.7, cy + s * 0.9)
    ctx.line_to(cx - s * 0.7, cy)
    ctx.close_path()
    icon_fill(ctx)


def icon_grid(ctx, cx, cy, r):
    s = r * 0.42
    ctx.new_path()
    for i in range(3):
        for j in range(2):
            P.rounded_rect(ctx, cx - s + i * s * 0.72, cy - s * 0.75 + j * s * 0.85, s * 0.55, s * 0.68, 2)
    icon_fill(ctx)


def icon_cart(ctx, cx, cy, r):
    s = r * 0.5
    ctx.new_path()
    ctx.move_to(cx - s * 1.0, cy - s * 0.8)
    ctx.line_to(cx - s * 0.65, cy - s * 0.8)
    ctx.line_to(cx - s * 0.4, cy + s * 0.3)
    ctx.line_to(cx + s * 0.75, cy + s * 0.3)
    ctx.line_to(cx + s * 0.95, cy - s * 0.5)
    ctx.line_to(cx - s * 0.55, cy - s * 0.5)
    icon_stroke(ctx, max(2.5, r * 0.12))
    ctx.new_path()
    ctx.arc(cx - s * 0.25, cy + s * 0.72, s * 0.18, 0, P.TAU)
    ctx.new_sub_path()
    ctx.arc(cx + s * 0.6, cy + s * 0.72, s * 0.18, 0, P.TAU)
    icon_fill(ctx)


def strip_round(size, colours, icon, edge="#3a1a08"):
    return P.strip5(size, size, round_face(colours, edge, icon))


RED = ("#ee4b3a", "#a3160e")
GREEN = ("#5ccf4a", "#1e7a1e")
BLUE = ("#4aa0ee", "#1a4f9e")
PURPLE = ("#a566e0", "#56208e")
ORANGE = ("#ffae3a", "#c4600c")
TEAL = ("#3ec4b8", "#137066")
