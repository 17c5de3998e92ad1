"""Images of the level: the head-up display and its buttons, the pause, finish, shop,
trophy and credits windows' parts, and the hints' arrow and rings.
"""

import math

import cairo

import cards as C
import paint as P
import widgets as W
from ui_menus import icon

# ------------------------------------------------------------------ level HUD


def score_boxes():
    surf, ctx = P.new(132, 46)
    for i in range(3):
        W.inset_box(ctx, 4 + i * 42, 4, 38, 38, r=6, fill=("#ffffff", "#e4e8f2"), line="#8a6a2a")
    return surf


def pile_place(deck):
    w, h = C.W + 8, C.H + 8
    surf, ctx = P.new(w, h)
    P.rounded_rect(ctx, 2, 2, w - 4, h - 4, 8)
    P.rgba(ctx, "#000000", 0.28)
    ctx.fill_preserve()
    ctx.set_dash([6, 4])
    P.rgba(ctx, "#fff0c0", 0.75)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.set_dash([])
    if deck:
        ctx.new_path()
        ctx.arc(w / 2, h / 2, 22, 0, P.TAU)
        P.rgba(ctx, "#fff0c0", 0.35)
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.new_path()
        W.icon_restart(ctx, w / 2, h / 2, 30)
    else:
        P.draw_pin(ctx, w / 2, h / 2, 44, body="#ffffff", stripe="#ffffff", outline="#ffffff", alpha=0.22)
    return surf


def hud_button(w, h, colours, icon):
    return P.strip5(w, h, W.round_face(colours, icon=icon)) if w == h else \
        P.strip5(w, h, W.pill_face(colours, edge="#3a1a08", radius=20,
                                   icon=lambda ctx, ww, hh: icon(ctx, ww / 2, hh / 2 - 2, hh / 2)))


def joker_icon(ctx, cx, cy, r):
    s = r * 0.55
    cols = ["#7b2fbe", "#ffffff", "#1f8a3c"]
    tips = [(cx - s, cy - s * 0.5), (cx, cy - s * 1.1), (cx + s, cy - s * 0.5)]
    for (tx, ty), col in zip(tips, cols):
        ctx.new_path()
        ctx.move_to(cx - s * 0.6, cy + s * 0.5)
        ctx.curve_to(cx - s * 0.4, cy - s * 0.1, tx, ty + s * 0.4, tx, ty)
        ctx.curve_to(tx + s * 0.2, ty + s * 0.5, cx + s * 0.3, cy, cx + s * 0.6, cy + s * 0.5)
        ctx.close_path()
        W.icon_fill(ctx, col)
        ctx.new_path()
        ctx.arc(tx, ty, s * 0.16, 0, P.TAU)
        W.icon_fill(ctx, "#ffe066")
    ctx.new_path()
    P.rounded_rect(ctx, cx - s * 0.75, cy + s * 0.45, s * 1.5, s * 0.35, 3)
    W.icon_fill(ctx, "#ffe066")


def reshuffle_icon(ctx, cx, cy, r):
    s = r * 0.5
    for i, dx in enumerate((-0.35, 0.35)):
        ctx.save()
        ctx.translate(cx + dx * s, cy)
        ctx.rotate(-0.3 + i * 0.6)
        ctx.new_path()
        P.rounded_rect(ctx, -s * 0.4, -s * 0.6, s * 0.8, s * 1.2, 3)
        W.icon_fill(ctx, "#ffffff")
        ctx.new_path()
        P.suit(ctx, "hearts" if i else "spades", 0, 0, s * 0.45)
        P.rgba(ctx, "#c8102e" if i else "#222222")
        ctx.fill()
        ctx.restore()
    ctx.new_path()
    ctx.arc(cx, cy, s * 1.05, math.pi * 1.1, math.pi * 1.9)
    W.icon_stroke(ctx, 2.5, "#ffe066")
    ctx.new_path()
    ctx.arc(cx, cy, s * 1.05, math.pi * 0.1, math.pi * 0.9)
    W.icon_stroke(ctx, 2.5, "#ffe066")


def shop_icon(ctx, cx, cy, r):
    W.icon_cart(ctx, cx - r * 0.1, cy, r)
    P.coin(ctx, cx + r * 0.42, cy - r * 0.38, r * 0.26)


def skittles_display(standing):
    """The ten pins in their triangle; knocked pins are faint ghosts."""
    w, h = 120, 96
    surf, ctx = P.new(w, h)
    rows = [(7, 8, 9, 10), (4, 5, 6), (2, 3), (1,)]
    order = []
    for r, row in enumerate(rows):
        for j, num in enumerate(row):
            x = w / 2 + (j - (len(row) - 1) / 2) * 24
            y = 18 + r * 20
            order.append((num, x, y))
    for num, x, y in order:
        if num <= standing:
            P.draw_pin(ctx, x, y + 2, 34)
        else:
            P.draw_pin(ctx, x, y + 2, 34, body="#8090a0", stripe="#8090a0", outline="#405060", alpha=0.28)
    return surf


def multiplier_meter(level):
    """18 steps of progress towards the next multiplier; the filled part glows."""
    w, h = 200, 40
    surf, ctx = P.new(w, h)
    P.rounded_rect(ctx, 2, 4, w - 4, h - 8, 12)
    ctx.set_source(P.linear(0, 4, 0, h - 4, [(0, "#1c1230"), (1, "#3a2852")]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 0, 0, h, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(2.5)
    ctx.stroke()
    seg_w = (w - 20) / 18
    for i in range(18):
        x = 10 + i * seg_w
        P.rounded_rect(ctx, x + 1, 10, seg_w - 2, h - 20, 3)
        if i < level:
            t = i / 17
            col = P.mix(P.hexrgb("#3ee05a"), P.hexrgb("#ffd23a"), min(1, t * 1.4))
            if t > 0.7:
                col = P.mix(col, P.hexrgb("#ff5a2a"), (t - 0.7) / 0.3)
            ctx.set_source(P.linear(0, 10, 0, h - 10, [(0, P.lighter(col, 0.45)), (1, col)]))
        else:
            P.rgba(ctx, "#ffffff", 0.08)
        ctx.fill()
    return surf


def dollar(size):
    surf, ctx = P.new(size, size)
    P.coin(ctx, size / 2, size / 2 - size * 0.04, size * 0.42)
    return surf


def shadow_square():
    surf, ctx = P.new(16, 16)
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()
    return surf


def caption_button(w, h, colours=W.GOLD, icon=None, edge=W.GOLD_EDGE):
    def ic(ctx, ww, hh):
        if icon:
            cx, cy, r = 30, hh / 2 - 2, hh / 2 - 10
            ctx.new_path()
            ctx.arc(cx, cy, r, 0, P.TAU)
            ctx.set_source(P.radial(cx - 4, cy - 4, 2, r, [(0, "#b0562a"), (1, "#5a200a")]))
            ctx.fill()
            icon(ctx, cx, cy, r * 1.25)
    return P.strip5(w, h, W.pill_face(colours, edge=edge, icon=ic))


# ------------------------------------------------------------------ windows of the level


def window_background(w, h, seed, title=True, title_x=None, title_w=460):
    return W.panel(w, h, seed, title_band=47 if title else None, title_x=title_x, title_w=title_w)


def shop_item(kind):
    w, h = 140, 170

    def face(ctx, ww, hh, state):
        def path(c):
            P.rounded_rect(c, 4, 3, ww - 8, hh - 9, 14)
        P.drop_shadow(ctx, path, dy=3, blur=4, alpha=0.4)
        path(ctx)
        ctx.set_source(P.linear(0, 0, 0, hh, [(0, "#fffaf0"), (1, "#f0dcae")]))
        ctx.fill_preserve()
        ctx.set_source(P.linear(0, 0, 0, hh, [(0, W.GOLD[0]), (1, "#b07818")]))
        ctx.set_line_width(3)
        ctx.stroke()
        cx, cy = ww / 2, 68
        ctx.new_path()
        ctx.arc(cx, cy, 46, 0, P.TAU)
        ctx.set_source(P.radial(cx, cy - 10, 5, 50, [(0, "#ffffff"), (1, "#f4d88a")]))
        ctx.fill()
        if kind == "place":
            # A pile with a card beside a new, empty place marked with a plus.
            ctx.save()
            ctx.translate(cx - 17, cy + 2)
            ctx.rotate(-0.12)
            ctx.scale(0.5, 0.5)
            C.draw_back(ctx, -C.W / 2, -C.H / 2, 1)
            ctx.restore()
            ctx.save()
            ctx.translate(cx + 19, cy + 2)
            ctx.scale(0.5, 0.5)
            P.rounded_rect(ctx, -C.W / 2, -C.H / 2, C.W, C.H, 8)
            P.rgba(ctx, "#ffffff", 0.85)
            ctx.fill_preserve()
            ctx.set_dash([9, 6])
            P.rgba(ctx, "#1e7a1e")
            ctx.set_line_width(4)
            ctx.stroke()
            ctx.set_dash([])
            ctx.restore()
            ctx.new_path()
            ctx.arc(cx + 19, cy + 2, 13, 0, P.TAU)
            ctx.set_source(P.radial(cx + 16, cy - 1, 2, 14, [(0, "#8ae07a"), (1, "#1e7a1e")]))
            ctx.fill()
            W.icon_plus(ctx, cx + 19, cy + 2, 15)
        elif kind == "reshuffle":
            reshuffle_icon(ctx, cx, cy, 58)
        else:
            ctx.save()
            ctx.translate(cx, cy)
            ctx.scale(0.62, 0.62)
            ctx.rotate(-0.12)
            C.draw_joker(ctx, -C.W / 2, -C.H / 2, 0)
            ctx.restore()
        # Price plate; the price itself is a label drawn by the game.
        P.rounded_rect(ctx, 16, hh - 52, ww - 32, 34, 10)
        ctx.set_source(P.linear(0, hh - 52, 0, hh - 18, [(0, "#fff4c6"), (1, W.GOLD[1])]))
        ctx.fill_preserve()
        P.rgba(ctx, W.GOLD_EDGE)
        ctx.set_line_width(1.5)
        ctx.stroke()
        P.coin(ctx, 32, hh - 35, 10)
        if state == 1:
            P.glow(ctx, path, "#fff6b0", 10, steps=4, alpha=0.7)
    return P.strip5(w, h, face)


# ------------------------------------------------------------------ hints

def hint_arrow():
    w, h = 64, 96
    surf, ctx = P.new(w, h)

    def path(c):
        c.new_path()
        c.move_to(w / 2, 4)
        c.line_to(w - 6, 40)
        c.line_to(w / 2 + 11, 40)
        c.line_to(w / 2 + 11, h - 6)
        c.line_to(w / 2 - 11, h - 6)
        c.line_to(w / 2 - 11, 40)
        c.line_to(6, 40)
        c.close_path()
    P.glow(ctx, path, "#fff3a0", 10, steps=5, alpha=0.7)
    path(ctx)
    ctx.set_source(P.linear(0, 0, 0, h, [(0, "#fff5a8"), (0.5, "#ffc21e"), (1, "#e06a10")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#6a2a00")
    ctx.set_line_width(2.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    return surf


def highlight_ring(w, h, r):
    surf, ctx = P.new(w, h)

    def path(c):
        P.rounded_rect(c, 12, 12, w - 24, h - 24, r)
    P.glow(ctx, path, "#ffe24a", 22, steps=9, alpha=0.95)
    path(ctx)
    P.rgba(ctx, "#fff8c0")
    ctx.set_line_width(3)
    ctx.stroke()
    return surf
