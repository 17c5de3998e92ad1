"""Interface images: windows, head-up display, buttons, trophies, help pictures, editor parts.

images() maps every output path (relative to Resources) to a function that
draws it; generate.py saves them.
"""
import math

import cairo

import cards as C
import paint as P
import widgets as W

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


# ------------------------------------------------------------------ trophies

TROPHY_STYLE = {
    # number: (kind, colour, mark)
    1: ("cup", "#ffcf3a", "J"), 2: ("cup", "#ffcf3a", "P"),
    3: ("medal", "#e0e6ee", "1"), 4: ("medal", "#ffcf3a", "6"), 5: ("medal", "#7ee0ff", "12"),
    6: ("medal", "#e0e6ee", "1"), 7: ("medal", "#ffcf3a", "6"), 8: ("medal", "#7ee0ff", "12"),
    9: ("pins", "#ff6a3a", "X"), 10: ("pins", "#ff6a3a", "XX"), 11: ("pins", "#ff6a3a", "XXX"),
    12: ("coins", "#e8a040", "100K"), 13: ("coins", "#c8d0da", "500K"), 14: ("coins", "#ffcf3a", "1M"),
    15: ("coins", "#e8a040", "100K"), 16: ("coins", "#c8d0da", "500K"), 17: ("coins", "#ffcf3a", "1M"),
    18: ("shuffle", "#e8a040", "10"), 19: ("shuffle", "#c8d0da", "50"), 20: ("shuffle", "#ffcf3a", "100"),
    21: ("joker", "#e8a040", "10"), 22: ("joker", "#c8d0da", "50"), 23: ("joker", "#ffcf3a", "100"),
    24: ("places", "#7ee07e", "5"),
}


def trophy(n, size):
    kind, colour, mark = TROPHY_STYLE[n]
    surf, ctx = P.new(size, size)
    s = size / 104.0
    ctx.scale(s, s)
    pro = n in (2, 6, 7, 8, 15, 16, 17)
    bg = ("#3b2470", "#140a30") if pro else ("#1f5a9a", "#0a2248")
    ctx.new_path()
    ctx.arc(52, 52, 49, 0, P.TAU)
    ctx.set_source(P.radial(52, 40, 5, 60, [(0, P.lighter(P.hexrgb(bg[0]), 0.25)), (1, bg[1])]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 0, 0, 104, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(4)
    ctx.stroke()
    for i in range(16):
        a = i * P.TAU / 16
        ctx.move_to(52, 52)
        ctx.arc(52, 52, 46, a, a + P.TAU / 32)
        ctx.close_path()
    P.rgba(ctx, "#ffffff", 0.06)
    ctx.fill()
    c = P.hexrgb(colour)
    metal = P.linear(20, 20, 84, 84, [(0, P.lighter(c, 0.6)), (0.5, c), (1, P.darker(c, 0.35))])
    if kind == "cup":
        ctx.new_path()
        ctx.move_to(30, 24)
        ctx.line_to(74, 24)
        ctx.curve_to(74, 52, 62, 60, 56, 62)
        ctx.line_to(56, 72)
        ctx.line_to(66, 80)
        ctx.line_to(38, 80)
        ctx.line_to(48, 72)
        ctx.line_to(48, 62)
        ctx.curve_to(42, 60, 30, 52, 30, 24)
        ctx.close_path()
        ctx.set_source(metal)
        ctx.fill_preserve()
        P.rgba(ctx, "#5a3a08")
        ctx.set_line_width(1.5)
        ctx.stroke()
        for side in (-1, 1):
            ctx.new_path()
            ctx.arc(52 + side * 24, 36, 8, math.pi / 2 if side < 0 else -math.pi / 2,
                    3 * math.pi / 2 if side < 0 else math.pi / 2)
            ctx.set_source(metal)
            ctx.set_line_width(4)
            ctx.stroke()
        P.rounded_rect(ctx, 34, 80, 36, 9, 2)
        P.rgba(ctx, "#4a2a10")
        ctx.fill()
        P.text(ctx, mark, 52, 40, 18, bold=True, colour="#6a4008")
    elif kind == "medal":
        for dx, col in ((-8, "#d0302a"), (8, "#2a5ad0")):
            ctx.new_path()
            ctx.move_to(52 + dx - 7, 14)
            ctx.line_to(52 + dx + 7, 14)
            ctx.line_to(52 + dx * 0.2 + 5, 46)
            ctx.line_to(52 + dx * 0.2 - 5, 46)
            ctx.close_path()
            P.rgba(ctx, col)
            ctx.fill()
        ctx.new_path()
        ctx.arc(52, 60, 24, 0, P.TAU)
        ctx.set_source(metal)
        ctx.fill_preserve()
        P.rgba(ctx, "#5a3a08")
        ctx.set_line_width(1.5)
        ctx.stroke()
        P.star(ctx, 52, 60, 18, 8)
        P.rgba(ctx, "#ffffff", 0.35)
        ctx.fill()
        P.text(ctx, mark, 52, 61, 17 if len(mark) < 2 else 14, bold=True, colour="#4a2a08")
        P.text(ctx, "300", 52, 92, 11, bold=True, colour="#ffffff")
    elif kind == "pins":
        count = len(mark)
        for i in range(3):
            x = 52 + (i - 1) * 20
            P.draw_pin(ctx, x, 52 + abs(i - 1) * 4, 44, alpha=1.0 if i < count or count == 3 else 0.6)
        P.text(ctx, mark, 52, 86, 16, bold=True, colour=colour, outline="#3a1000", outline_width=1.5)
    elif kind == "coins":
        for i in range(4):
            P.coin(ctx, 52, 66 - i * 8, 18, face=colour)
        P.text(ctx, mark, 52, 86, 14, bold=True, colour="#ffffff", outline="#3a2000", outline_width=1.5)
    elif kind == "shuffle":
        reshuffle_icon(ctx, 52, 46, 56)
        P.text(ctx, mark, 52, 84, 16, bold=True, colour=colour, outline="#2a1000", outline_width=1.5)
    elif kind == "joker":
        ctx.save()
        ctx.translate(52, 46)
        ctx.scale(0.5, 0.5)
        C.draw_joker(ctx, -C.W / 2, -C.H / 2, 0)
        ctx.restore()
        P.text(ctx, mark, 52, 86, 16, bold=True, colour=colour, outline="#2a1000", outline_width=1.5)
    elif kind == "places":
        for i in range(5):
            ctx.save()
            ctx.translate(24 + i * 14, 50)
            ctx.scale(0.3, 0.3)
            C.draw_back(ctx, -C.W / 2, -C.H / 2, i)
            ctx.restore()
        P.text(ctx, "5/5", 52, 84, 16, bold=True, colour=colour, outline="#0a2a0a", outline_width=1.5)
    if pro:
        P.star(ctx, 84, 20, 10, 4.5)
        ctx.set_source(P.linear(0, 10, 0, 30, [(0, "#fff5a0"), (1, "#e8a000")]))
        ctx.fill()
    return surf


def hidden_trophy():
    # Drawn 18 left of and 10 above the picture: its circle is centred on the picture's.
    surf, ctx = P.new(126, 126)
    ctx.translate(7, -1)
    ctx.new_path()
    ctx.arc(63, 63, 55, 0, P.TAU)
    ctx.set_source(P.radial(63, 50, 5, 70, [(0, "#6a6a78"), (1, "#2a2a34")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#a0a0b0")
    ctx.set_line_width(3)
    ctx.stroke()
    # A padlock.
    ctx.new_path()
    ctx.arc(63, 52, 14, math.pi, 0)
    P.rgba(ctx, "#d8d8e0")
    ctx.set_line_width(6)
    ctx.stroke()
    P.rounded_rect(ctx, 43, 52, 40, 32, 5)
    ctx.set_source(P.linear(0, 52, 0, 84, [(0, "#f0d070"), (1, "#b08020")]))
    ctx.fill()
    ctx.new_path()
    ctx.arc(63, 64, 4, 0, P.TAU)
    P.rgba(ctx, "#4a3000")
    ctx.fill()
    ctx.rectangle(61.5, 64, 3, 10)
    ctx.fill()
    P.text(ctx, "?", 63, 100, 16, bold=True, colour="#c0c0d0")
    return surf


def trophy_slot():
    surf, ctx = P.new(380, 128)
    W.inset_box(ctx, 3, 3, 374, 122, r=14, fill=("#fffaf0", "#ecd7a8"), line="#a67a3a")
    # Ring around the trophy picture, which the trophies window puts 27 right and 20 below this frame's corner.
    ctx.new_path()
    ctx.arc(79, 72, 55, 0, P.TAU)
    P.rgba(ctx, "#c9a25a", 0.5)
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def progress_ball():
    surf, ctx = P.new(24, 24)
    ctx.arc(12, 12, 9, 0, P.TAU)
    ctx.set_source(P.radial(9, 8, 1, 11, [(0, "#ffffff"), (0.4, "#ffd23a"), (1, "#c07810")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#6a4008")
    ctx.set_line_width(1.2)
    ctx.stroke()
    return surf


# ------------------------------------------------------------------ help pictures

def help_picture(n):
    w, h = 76, 72
    surf, ctx = P.new(w, h)
    W.inset_box(ctx, 2, 2, w - 4, h - 4, r=10, fill=("#ffffff", "#e6eef8"), line="#8a6a2a")

    def card(x, y, suit, value, pin=False, angle=0.0, scale=0.42):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(angle)
        ctx.scale(scale, scale)
        C.draw_face(ctx, -C.W / 2, -C.H / 2, 0, suit, value, pin)
        ctx.restore()
    if n == 1:  # pairs of equal value
        card(26, 36, 4, 7, angle=-0.15)
        card(50, 36, 3, 7, angle=0.15)
        P.text(ctx, "=", 38, 62, 14, bold=True, colour="#1e7a1e")
    elif n == 2:  # pins
        card(30, 36, 1, 9, pin=True)
        P.draw_pin(ctx, 56, 38, 40)
    elif n == 3:  # stock and piles
        for i in range(3):
            ctx.save()
            ctx.translate(18 + i * 1.5, 36 - i * 1.5)
            ctx.scale(0.36, 0.36)
            C.draw_back(ctx, -C.W / 2, -C.H / 2, 1)
            ctx.restore()
        card(44, 36, 2, 12, scale=0.36)
        card(62, 36, 4, 5, scale=0.36)
    elif n == 4:  # strike and spare
        P.text(ctx, "X", 26, 34, 30, bold=True, colour="#d0202a", outline="#ffffff", outline_width=1.5)
        P.text(ctx, "/", 54, 34, 30, bold=True, colour="#1f4fa8", outline="#ffffff", outline_width=1.5)
    elif n == 5:  # multiplier and money
        P.coin(ctx, 26, 38, 16)
        P.text(ctx, "x3", 54, 36, 20, bold=True, colour="#e07010", outline="#ffffff", outline_width=1.5)
    elif n == 6:  # bonus card
        card(38, 36, 4, 10, scale=0.5)
        ctx.save()
        ctx.translate(38, 36)
        ctx.scale(0.5, 0.5)
        P.blit(ctx, C.bonus_cover(), -C.W / 2, -C.H / 2)
        ctx.restore()
    elif n == 7:  # joker
        ctx.save()
        ctx.translate(38, 36)
        ctx.scale(0.5, 0.5)
        C.draw_joker(ctx, -C.W / 2, -C.H / 2, 0)
        ctx.restore()
    elif n == 8:  # reshuffle
        reshuffle_icon(ctx, 38, 36, 40)
    elif n == 9:  # shop
        shop_icon(ctx, 38, 38, 34)
        P.rgba(ctx, "#1e3a6a")
    return surf


# ------------------------------------------------------------------ options

def slider_line():
    surf, ctx = P.new(380, 14)
    P.rounded_rect(ctx, 2, 2, 376, 10, 5)
    ctx.set_source(P.linear(0, 2, 0, 12, [(0, "#5a3a20"), (1, "#a07a50")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#3a2010")
    ctx.set_line_width(1)
    ctx.stroke()
    for i in range(11):
        x = 17 + i * 35.6
        ctx.rectangle(x - 0.5, 4, 1, 6)
    P.rgba(ctx, "#ffe9b0", 0.5)
    ctx.fill()
    return surf


def knob():
    def face(ctx, w, h, state):
        cx, cy = w / 2, h / 2

        def path(c):
            P.rounded_rect(c, 5, 3, w - 10, h - 8, 7)
        P.drop_shadow(ctx, path, dy=2, blur=3, alpha=0.45)
        path(ctx)
        ctx.set_source(P.linear(5, 0, w - 5, 0, [(0, "#f7d36a"), (0.5, "#fff1b8"), (1, "#c88a1c")]))
        ctx.fill_preserve()
        P.rgba(ctx, W.GOLD_EDGE)
        ctx.set_line_width(1.5)
        ctx.stroke()
        for dy in (-5, 0, 5):
            ctx.rectangle(cx - 7, cy - 1 + dy, 14, 1.5)
        P.rgba(ctx, "#8a5a12", 0.7)
        ctx.fill()
    return P.strip5(36, 40, face)


def tick_box(ticked):
    def face(ctx, w, h, state):
        W.inset_box(ctx, 4, 4, w - 8, h - 8, r=7, fill=("#ffffff", "#e8e0cc"), line="#8a5a12")
        if ticked:
            ctx.new_path()
            ctx.move_to(11, 21)
            ctx.line_to(18, 29)
            ctx.line_to(31, 11)
            W.icon_stroke(ctx, 4.5, "#1e9a2a", shadow=False)
        if state == 1:
            def path(c):
                P.rounded_rect(c, 4, 4, w - 8, h - 8, 7)
            P.glow(ctx, path, "#ffd23a", 6, steps=3, alpha=0.8)
    return P.strip5(40, 40, face)


def _selected_frame(ctx, w, h):
    P.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 8)
    P.rgba(ctx, "#2fbf3a")
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(w - 11, h - 11, 9, 0, P.TAU)
    P.rgba(ctx, "#1e9a2a")
    ctx.fill()
    ctx.new_path()
    ctx.move_to(w - 15, h - 11)
    ctx.line_to(w - 12, h - 7.5)
    ctx.line_to(w - 6.5, h - 15)
    W.icon_stroke(ctx, 2, "#ffffff", shadow=False)


def back_button(k):
    w, h = 58, 82

    def draw(ctx, ww, hh, selected=False):
        ctx.save()
        ctx.translate(ww / 2, hh / 2)
        sc = (hh - 10) / C.H
        ctx.scale(sc, sc)
        C.draw_back(ctx, -C.W / 2, -C.H / 2, k)
        ctx.restore()
        if selected:
            _selected_frame(ctx, ww, hh)

    def face(ctx, ww, hh, state):
        draw(ctx, ww, hh)
        if state == 1:
            def path(c):
                P.rounded_rect(c, 3, 3, ww - 6, hh - 6, 6)
            P.glow(ctx, path, "#ffd23a", 8, steps=4, alpha=0.9)
    # The chosen back is shown as the disabled button: framed in green with a tick.
    return P.strip5(w, h, face, disabled=lambda ctx, ww, hh: draw(ctx, ww, hh, True))


def type_button(t):
    w, h = 86, 128

    def draw(ctx, ww, hh, selected=False):
        # A fan of three cards with the king in front, where the design's court card shows best.
        for i, (suit, value, ang, dx) in enumerate(((3, 14, -0.22, -12), (1, 10, 0.22, 12), (4, 13, 0.0, 0))):
            ctx.save()
            ctx.translate(ww / 2 + dx, hh / 2 + 4 + abs(dx) * 0.2)
            ctx.rotate(ang)
            sc = 0.78
            ctx.scale(sc, sc)
            C.draw_face(ctx, -C.W / 2, -C.H / 2, t, suit, value)
            ctx.restore()
        if selected:
            _selected_frame(ctx, ww, hh)

    def face(ctx, ww, hh, state):
        draw(ctx, ww, hh)
        if state == 1:
            def path(c):
                P.rounded_rect(c, 3, 3, ww - 6, hh - 6, 8)
            P.glow(ctx, path, "#ffd23a", 8, steps=4, alpha=0.9)
    return P.strip5(w, h, face, disabled=lambda ctx, ww, hh: draw(ctx, ww, hh, True))


def volume_skittle(i, on):
    heights = [44, 36, 30, 24, 19, 15]
    hh = heights[i]
    w = int(hh * 0.5) + 4
    surf, ctx = P.new(w, hh + 2)
    if on:
        P.draw_pin(ctx, w / 2, hh / 2 + 1, hh, body="#7be06a", stripe="#1e7a1e", outline="#1e4a1e")
    else:
        P.draw_pin(ctx, w / 2, hh / 2 + 1, hh, body="#ffffff", stripe="#c0c0c0", outline="#6a6a6a")
    return surf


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


# ------------------------------------------------------------------ main menu and menus

def logo():
    w, h = 500, 200
    surf, ctx = P.new(w, h)
    # Bowling ball and pins behind the name.
    cx, cy = 250, 98

    def plate(c):
        P.rounded_rect(c, 20, 36, w - 40, 118, 58)
    P.drop_shadow(ctx, plate, dy=5, blur=8, alpha=0.5)
    plate(ctx)
    ctx.set_source(P.linear(0, 36, 0, 154, [(0, "#3d2a72"), (1, "#150a34")]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 36, 0, 154, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(5)
    ctx.stroke()
    for dx in (-202, -178, 178, 202):
        P.draw_pin(ctx, cx + dx, cy - 4 + (4 if abs(dx) < 190 else 0), 70 if abs(dx) < 190 else 58)
    letters = P.linear(0, 60, 0, 140, [(0, "#fff8c0"), (0.45, "#ffd23a"), (1, "#e07010")])
    P.text(ctx, "Pinvale", cx, cy - 4, 74, bold=True, colour=letters, outline="#2a1000", outline_width=4,
           shadow=(3, 5, "#000000", 0.5))
    # A small ball dotting the ribbon below.
    P.rounded_rect(ctx, 130, 150, 240, 36, 16)
    ctx.set_source(P.linear(0, 150, 0, 186, [(0, "#e8423a"), (1, "#9a1410")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#4a0a04")
    ctx.set_line_width(2)
    ctx.stroke()
    P.text(ctx, "SOLITAIRE BOWLING", cx, 168, 17, bold=True, colour="#fff4d0")
    return surf


def name_plate():
    w, h = 308, 64
    surf, ctx = P.new(w, h)

    def path(c):
        P.rounded_rect(c, 4, 4, w - 8, h - 10, 26)
    P.drop_shadow(ctx, path, dy=3, blur=4, alpha=0.45)
    path(ctx)
    ctx.set_source(P.linear(0, 4, 0, h, [(0, "#fff8e0"), (1, "#ecd3a0")]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 0, 0, h, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def pack_button(n):
    import scenes
    w, h = 176, 259

    def face(ctx, ww, hh, state):
        def path(c):
            P.rounded_rect(c, 5, 4, ww - 10, hh - 12, 18)
        P.drop_shadow(ctx, path, dy=4, blur=5, alpha=0.5)
        path(ctx)
        ctx.set_source(P.linear(0, 0, 0, hh, [(0, W.FRAME[0]), (1, W.FRAME[1])]))
        ctx.fill()
        # The pack's theme in miniature.
        thumb = scenes.thumbnail(n, ww - 26, 150)
        P.rounded_rect(ctx, 13, 50, ww - 26, 150, 8)
        ctx.save()
        ctx.clip()
        P.blit(ctx, thumb, 13, 50)
        ctx.restore()
        P.rounded_rect(ctx, 13, 50, ww - 26, 150, 8)
        P.rgba(ctx, "#2a1008")
        ctx.set_line_width(2)
        ctx.stroke()
        # Name band on top and score band below, light so the dark labels read.
        for (y0, hh0) in ((12, 34), (hh - 56, 34)):
            P.rounded_rect(ctx, 12, y0, ww - 24, hh0, 10)
            ctx.set_source(P.linear(0, y0, 0, y0 + hh0, [(0, "#fff6d0"), (1, W.GOLD[1])]))
            ctx.fill_preserve()
            P.rgba(ctx, W.GOLD_EDGE)
            ctx.set_line_width(1.5)
            ctx.stroke()
        # Pack number badge.
        ctx.new_path()
        ctx.arc(ww - 30, 66, 15, 0, P.TAU)
        ctx.set_source(P.radial(ww - 34, 62, 2, 16, [(0, "#ff8a5a"), (1, "#b01a10")]))
        ctx.fill_preserve()
        P.rgba(ctx, "#ffffff")
        ctx.set_line_width(2)
        ctx.stroke()
        P.text(ctx, str(n), ww - 30, 66, 15, bold=True, colour="#ffffff")
        path(ctx)
        ctx.set_source(P.linear(0, 0, 0, hh, [(0, W.GOLD[0]), (1, "#a06a10")]))
        ctx.set_line_width(3)
        ctx.stroke()
        if state == 1:
            P.glow(ctx, path, "#fff6b0", 12, steps=5, alpha=0.8)

    def locked(ctx, ww, hh):
        face(ctx, ww, hh, 0)
        arr = P.to_array(ctx.get_target())
        arr = P.adjust(arr, brightness=0.55, saturation=0.1)
        ctx.set_operator(cairo.OPERATOR_SOURCE)
        P.blit(ctx, P.from_array(arr), 0, 0)
        ctx.set_operator(cairo.OPERATOR_OVER)
        # Padlock in the middle of the picture.
        cx, cy = ww / 2, 125
        ctx.new_path()
        ctx.arc(cx, cy - 8, 14, math.pi, 0)
        P.rgba(ctx, "#e0e0e8")
        ctx.set_line_width(6)
        ctx.stroke()
        P.rounded_rect(ctx, cx - 22, cy - 8, 44, 36, 6)
        ctx.set_source(P.linear(0, cy - 8, 0, cy + 28, [(0, "#f5d870"), (1, "#b08020")]))
        ctx.fill()
        ctx.new_path()
        ctx.arc(cx, cy + 6, 5, 0, P.TAU)
        P.rgba(ctx, "#4a3000")
        ctx.fill()
    return P.strip5(w, h, face, disabled=locked)


def frame_button(n, tenth):
    import scenes
    # Wide and tall enough for the mark boxes to keep clear of the edge, since the
    # marks stand left of the button's centre; the tenth frame's three need more
    # room (its neighbour stays clear) and narrower boxes.
    w, h = (172 if tenth else 160), 212
    box = 32 if tenth else 38

    def face(ctx, ww, hh, state):
        def path(c):
            P.rounded_rect(c, 5, 4, ww - 10, hh - 12, 16)
        P.drop_shadow(ctx, path, dy=4, blur=5, alpha=0.5)
        path(ctx)
        ctx.set_source(P.linear(0, 0, 0, hh, [(0, "#fffaf0"), (1, "#ead6a8")]))
        ctx.fill()
        thumb = scenes.thumbnail(n, ww - 24, 104, seed_shift=7)
        P.rounded_rect(ctx, 12, 12, ww - 24, 104, 10)
        ctx.save()
        ctx.clip()
        P.blit(ctx, thumb, 12, 12, alpha=0.85)
        ctx.restore()
        # The button's labels (frame number at (51, -65), marks at y 78 from the
        # centre) are drawn by the font's centring, which puts the ink 6-7 pixels
        # left of and 4 pixels above those positions (measured on screen): the badge
        # and the boxes are centred on the ink.
        dx, dy = -6, -4
        # Number badge top right (the frame number label sits on it).
        ctx.new_path()
        ctx.arc(ww / 2 + 51 + dx, hh / 2 - 65 + dy, 21, 0, P.TAU)
        ctx.set_source(P.radial(ww / 2 + 47 + dx, hh / 2 - 70 + dy, 2, 22, [(0, "#ffffff"), (1, "#f4d88a")]))
        ctx.fill_preserve()
        P.rgba(ctx, W.GOLD_EDGE)
        ctx.set_line_width(2)
        ctx.stroke()
        # Ball mark boxes along the bottom, as on a score sheet.
        xs = (-53, -11, 32) if tenth else (-43, 23)
        for x in xs:
            W.inset_box(ctx, ww / 2 + x + dx - 1 - box / 2, hh / 2 + 78 + dy - 18, box, 36, r=6,
                        fill=("#ffffff", "#e6eaf2"), line="#8a6a2a")
        if tenth:
            P.star(ctx, 28, 30, 12, 5)
            ctx.set_source(P.linear(0, 18, 0, 42, [(0, "#fff5a0"), (1, "#e8a000")]))
            ctx.fill_preserve()
            P.rgba(ctx, "#8a5a00")
            ctx.set_line_width(1)
            ctx.stroke()
        path(ctx)
        ctx.set_source(P.linear(0, 0, 0, hh, [(0, W.GOLD[0]), (1, "#a06a10")]))
        ctx.set_line_width(3)
        ctx.stroke()
        if state == 1:
            P.glow(ctx, path, "#fff6b0", 12, steps=5, alpha=0.8)

    def locked(ctx, ww, hh):
        face(ctx, ww, hh, 0)
        arr = P.adjust(P.to_array(ctx.get_target()), brightness=0.62, saturation=0.1)
        ctx.set_operator(cairo.OPERATOR_SOURCE)
        P.blit(ctx, P.from_array(arr), 0, 0)
        ctx.set_operator(cairo.OPERATOR_OVER)
        padlock(ctx, ww / 2, 64)
    return P.strip5(w, h, face, disabled=locked)


def padlock(ctx, cx, cy):
    ctx.new_path()
    ctx.arc(cx, cy - 8, 13, math.pi, 0)
    P.rgba(ctx, "#e0e0e8")
    ctx.set_line_width(6)
    ctx.stroke()
    P.rounded_rect(ctx, cx - 20, cy - 8, 40, 33, 6)
    ctx.set_source(P.linear(0, cy - 8, 0, cy + 25, [(0, "#f5d870"), (1, "#b08020")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#5a3a08")
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(cx, cy + 5, 4.5, 0, P.TAU)
    P.rgba(ctx, "#4a3000")
    ctx.fill()


def plate(w, h):
    """The plates under scene titles (mode, pack name)."""
    surf, ctx = P.new(w, h)
    W.ribbon(ctx, w / 2, h / 2 - 2, w - 70, h - 40)
    return surf


def sheet_panel():
    w, h = 780, 122
    surf, ctx = P.new(w, h)

    def path(c):
        P.rounded_rect(c, 4, 4, w - 8, h - 12, 16)
    P.drop_shadow(ctx, path, dy=4, blur=5, alpha=0.5)
    path(ctx)
    ctx.set_source(P.linear(0, 0, 0, h, [(0, "#fffaf0"), (1, "#ead6a8")]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 0, 0, h, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(3)
    ctx.stroke()
    # Columns of the score sheet: frames 1-10 and the total (label x positions minus the panel's).
    x0 = 82
    for c in range(11):
        # Frames 1-9 are 61.8 apart; the tenth holds three marks (x 666 to 714), the total sits at 787.
        if c < 9:
            cw = 60
            left = 127 + 61.8 * c - x0 - cw / 2
        elif c == 9:
            cw = 78
            left = 127 + 61.8 * 8 - x0 + 32
        else:
            cw = 86
            left = 787 - x0 - cw / 2
        # Heading (frame number), ball marks and running total, one above the other.
        # Each row is centred on where its labels' ink lands (headings and totals,
        # font 18, 1.5 pixels above their y; marks, font 14, 1 below): 650.5, 670
        # and 693.5 on screen, the panel standing at y 602.
        W.inset_box(ctx, left, 38, cw - 2, 67, r=6, fill=("#ffffff", "#eef0f6"), line="#9a7a3a")
        ctx.rectangle(left + 1.5, 39.5, cw - 5, 18.5)
        P.rgba(ctx, "#e9d6a6", 0.8)
        ctx.fill()
        for y in (58, 78):
            ctx.rectangle(left + 2, y, cw - 6, 1)
        P.rgba(ctx, "#b09a6a")
        ctx.fill()
    P.rounded_rect(ctx, 20, 12, w - 40, 20, 8)
    P.rgba(ctx, "#c9a25a", 0.35)
    ctx.fill()
    return surf


def mode_picture(pro):
    w, h = 228, 200
    surf, ctx = P.new(w, h)
    W.inset_box(ctx, 3, 3, w - 6, h - 6, r=16, fill=("#ffffff", "#dfe8f5") if not pro else ("#f6ecff", "#d8c6ee"),
                line="#8a6a2a")
    cx = w / 2
    if not pro:
        # Friendly: three pins and a green ball.
        for i, dx in enumerate((-40, 0, 40)):
            P.draw_pin(ctx, cx + dx, 92 - (10 if dx == 0 else 0), 110)
        ctx.new_path()
        ctx.arc(cx + 62, 150, 26, 0, P.TAU)
        ctx.set_source(P.radial(cx + 54, 142, 3, 30, [(0, "#a8f5a0"), (1, "#1e7a1e")]))
        ctx.fill()
        P.text(ctx, "★", cx - 70, 40, 26, colour="#ffc21e")
    else:
        # Serious: a full triangle and a dark ball with a crown.
        rows = [(4, 58), (3, 84), (2, 110), (1, 136)]
        for count, y in rows:
            for j in range(count):
                P.draw_pin(ctx, cx + (j - (count - 1) / 2) * 30, y, 56)
        ctx.new_path()
        ctx.arc(cx + 68, 158, 26, 0, P.TAU)
        ctx.set_source(P.radial(cx + 60, 150, 3, 30, [(0, "#8a6ad0"), (1, "#1a0a40")]))
        ctx.fill()
        ctx.save()
        W_crown(ctx, cx - 70, 40)
        ctx.restore()
    return surf


def W_crown(ctx, cx, cy):
    ctx.new_path()
    ctx.move_to(cx - 18, cy + 10)
    for i, (dx, dy) in enumerate(((-18, -10), (-9, 2), (0, -14), (9, 2), (18, -10))):
        ctx.line_to(cx + dx, cy + dy)
    ctx.line_to(cx + 18, cy + 10)
    ctx.close_path()
    ctx.set_source(P.linear(0, cy - 14, 0, cy + 10, [(0, "#ffe98a"), (1, "#d49a1c")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#6a4008")
    ctx.set_line_width(1.5)
    ctx.stroke()


def text_backdrop(w, h):
    surf, ctx = P.new(w, h)
    W.inset_box(ctx, 3, 3, w - 6, h - 6, r=14)
    return surf


def underline():
    surf, ctx = P.new(372, 8)
    ctx.rectangle(0, 3, 372, 2)
    ctx.set_source(P.linear(0, 0, 372, 0, [(0, (0.6, 0.4, 0.1, 0)), (0.15, "#b08a3a"), (0.85, "#b08a3a"),
                                            (1, (0.6, 0.4, 0.1, 0))]))
    ctx.fill()
    return surf


def field_backdrop():
    """The groove the name field sits in: a sunken wooden strip with a gold edge."""
    w, h = 490, 70
    surf, ctx = P.new(w, h)
    P.rounded_rect(ctx, 2, 2, w - 4, h - 4, 16)
    ctx.set_source(P.linear(0, 2, 0, h - 2, [(0, "#6a3a18"), (1, "#a8703a")]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 0, 0, h, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(2.5)
    ctx.stroke()
    P.rounded_rect(ctx, 6, 6, w - 12, h - 12, 12)
    P.rgba(ctx, "#000000", 0.18)
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def textbox(w, h):
    surf, ctx = P.new(w, h)
    W.inset_box(ctx, 2, 2, w - 4, h - 4, r=10, fill=("#ffffff", "#ece4d0"), line="#8a5a12")
    return surf


# ------------------------------------------------------------------ misc

def cursor():
    surf, ctx = P.new(32, 32)
    # Arrow with its hot spot at (1, 1).

    def path(c):
        c.new_path()
        c.move_to(1.5, 1.5)
        c.line_to(1.5, 24)
        c.line_to(7.5, 18.5)
        c.line_to(12, 28)
        c.line_to(16, 26)
        c.line_to(11.5, 17)
        c.line_to(19.5, 17)
        c.close_path()
    P.drop_shadow(ctx, path, dx=1, dy=2, blur=3, alpha=0.5)
    path(ctx)
    ctx.set_source(P.linear(0, 0, 20, 28, [(0, "#fff8c0"), (0.5, "#ffd23a"), (1, "#e07010")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#3a1800")
    ctx.set_line_width(1.3)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    return surf


def icon(size):
    surf, ctx = P.new(size, size)
    s = size / 64.0
    ctx.scale(s, s)
    P.rounded_rect(ctx, 2, 2, 60, 60, 14)
    ctx.set_source(P.linear(0, 0, 0, 64, [(0, "#4a3290"), (1, "#160a3a")]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 0, 0, 64, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.save()
    ctx.translate(24, 34)
    ctx.rotate(-0.2)
    ctx.scale(0.38, 0.38)
    C.draw_face(ctx, -C.W / 2, -C.H / 2, 0, 3, 14)
    ctx.restore()
    P.draw_pin(ctx, 44, 32, 44)
    return surf


def yellow_point():
    surf, ctx = P.new(12, 12)
    ctx.arc(6, 6, 4.5, 0, P.TAU)
    ctx.set_source(P.radial(5, 5, 0.5, 5, [(0, "#ffffc0"), (1, "#f0c000")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#6a4a00")
    ctx.set_line_width(1)
    ctx.stroke()
    return surf


def editor_button():
    return P.strip5(150, 36, W.pill_face(("#dfe6f0", "#9aa8bc"), edge="#3a4a60", radius=10))


# ------------------------------------------------------------------ registry

def images():
    out = {}
    # Level head-up display.
    out["interface/background_frameNumber_money.png"] = lambda: W.hud_panel(300, 78, 11)
    out["interface/background_result_packName.png"] = lambda: W.hud_panel(420, 78, 12)
    out["interface/result_frame.png"] = score_boxes
    out["interface/backing.png"] = lambda: pile_place(False)
    out["interface/backingDeck.png"] = lambda: pile_place(True)
    out["interface/dollar.png"] = lambda: dollar(24)
    out["interface/dollar_big.png"] = lambda: dollar(48)
    out["interface/shadow_black_square.png"] = shadow_square
    out["interface/button_close.png"] = lambda: W.strip_round(64, W.RED, W.icon_cross)
    out["interface/button_close2.png"] = lambda: W.strip_round(64, ("#c8503e", "#6a1a10"), W.icon_cross)
    out["interface/button_pause.png"] = lambda: W.strip_round(80, W.BLUE, W.icon_pause)
    out["interface/button_shop.png"] = lambda: W.strip_round(88, W.GREEN, shop_icon)
    out["interface/button_reshuffle.png"] = lambda: W.strip_round(88, W.TEAL, reshuffle_icon)
    out["interface/button_joker.png"] = lambda: W.strip_round(88, W.PURPLE, joker_icon)
    out["interface/cursor.png"] = cursor
    out["interface/icon.png"] = lambda: icon(64)
    for k in range(11):
        out["interface/skittles/%d.png" % k] = (lambda k=k: skittles_display(k))
    for k in range(18):
        out["interface/multiplier/%d.png" % k] = (lambda k=k: multiplier_meter(k))
    # Level windows.
    out["interface/pause_window/background.png"] = lambda: window_background(714, 650, 21)
    for name, icn in (("continue", W.icon_play), ("restart", W.icon_restart), ("options", W.icon_gear),
                      ("frames", W.icon_grid), ("main_menu", W.icon_home)):
        out["interface/pause_window/button_%s.png" % name] = (lambda icn=icn: caption_button(300, 72, icon=icn))
    out["interface/finish_window/background.png"] = lambda: window_background(714, 650, 22)
    for name, icn in (("continue", W.icon_play), ("frames", W.icon_grid), ("restart", W.icon_restart)):
        out["interface/finish_window/button_%s.png" % name] = (lambda icn=icn: caption_button(300, 72, icon=icn))
    out["interface/finish_window/result_panel.png"] = lambda: text_backdrop(520, 190)
    out["interface/shop/background.png"] = lambda: window_background(714, 480, 23)
    out["interface/shop/button_place.png"] = lambda: shop_item("place")
    out["interface/shop/button_reshuffle.png"] = lambda: shop_item("reshuffle")
    out["interface/shop/button_joker.png"] = lambda: shop_item("joker")
    out["interface/trophy/background.png"] = lambda: window_background(714, 520, 24)
    out["interface/credits/background.png"] = lambda: window_background(714, 650, 25)
    for n in range(1, 25):
        out["interface/trophy/trophies/%d.png" % (n - 1)] = (lambda n=n: trophy(n, 160))
        out["main_menu/trophies/trophy_images/%d.png" % n] = (lambda n=n: trophy(n, 104))
    # Hints.
    out["interface/hints/arrow.png"] = hint_arrow
    out["interface/hints/shop_highlighting.png"] = lambda: highlight_ring(170, 200, 18)
    out["interface/hints/joker_highlighting.png"] = lambda: highlight_ring(120, 120, 50)
    out["interface/hints/shop_button_highlighting.png"] = lambda: highlight_ring(120, 120, 50)
    out["interface/hints/pack_button_highlighting.png"] = lambda: highlight_ring(210, 290, 24)
    # Options.
    out["interface/options/background.png"] = lambda: window_background(1012, 680, 26)
    out["interface/options/button_credits.png"] = lambda: caption_button(180, 56)
    out["interface/options/line.png"] = slider_line
    out["interface/options/button_music_sound.png"] = knob
    out["interface/options/button_fullscreen_mute.png"] = lambda: tick_box(False)
    out["interface/options/button_fullscreen_mute_with_tick.png"] = lambda: tick_box(True)
    for k in range(12):
        out["interface/options/backs/%d.png" % (k + 1)] = (lambda k=k: back_button(k))
    for t in range(3):
        out["interface/options/types/%d.png" % (t + 1)] = (lambda t=t: type_button(t))
    for i in range(6):
        out["interface/options/skittles/white_%d.png" % (i + 1)] = (lambda i=i: volume_skittle(i, False))
        out["interface/options/skittles/green_%d.png" % (i + 1)] = (lambda i=i: volume_skittle(i, True))
    # Main menu and its windows.
    out["main_menu/logo.png"] = logo
    out["main_menu/background_playerName.png"] = name_plate
    out["main_menu/button_play.png"] = lambda: P.strip5(300, 104, W.pill_face(W.GREEN, edge="#0e3a0e"))
    out["main_menu/button_help.png"] = lambda: W.strip_round(104, W.BLUE, W.icon_question)
    out["main_menu/button_trophies.png"] = lambda: W.strip_round(104, W.ORANGE, W.icon_cup)
    out["main_menu/button_player.png"] = lambda: W.strip_round(104, W.TEAL, W.icon_person)
    out["main_menu/button_options.png"] = lambda: W.strip_round(104, W.PURPLE, W.icon_gear)
    out["main_menu/button_exit.png"] = lambda: W.strip_round(104, W.RED, W.icon_exit)
    out["main_menu/change_player/window.png"] = lambda: window_background(714, 650, 31)
    out["main_menu/change_player/line.png"] = underline
    out["main_menu/change_player/button_plus.png"] = lambda: W.strip_round(52, W.GREEN, W.icon_plus)
    out["main_menu/change_player/button_minus.png"] = lambda: W.strip_round(48, W.RED, W.icon_minus)
    out["main_menu/change_player/textbox.png"] = lambda: textbox(340, 52)
    out["main_menu/change_player/panel/background.png"] = lambda: window_background(714, 500, 32)
    out["main_menu/change_player/panel/button_confirm.png"] = lambda: W.strip_round(64, W.GREEN, W.icon_tick)
    out["main_menu/change_player/panel/panel_textbox.png"] = field_backdrop
    out["main_menu/help/background.png"] = lambda: window_background(714, 650, 33)
    out["main_menu/help/button_left.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("left"))
    out["main_menu/help/button_right.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("right"))
    for n in range(1, 10):
        out["main_menu/help/image%d.png" % n] = (lambda n=n: help_picture(n))
    out["main_menu/trophies/background.png"] = lambda: window_background(1012, 680, 34, title_x=335, title_w=380)
    out["main_menu/trophies/button_left.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("left"))
    out["main_menu/trophies/button_right.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("right"))
    out["main_menu/trophies/hidden_trophy.png"] = hidden_trophy
    out["main_menu/trophies/progress_ball.png"] = progress_ball
    out["main_menu/trophies/trophy_image_background.png"] = trophy_slot
    out["main_menu/modeselection/background.png"] = lambda: window_background(1010, 690, 35, title_x=356, title_w=380)
    out["main_menu/modeselection/junior.png"] = lambda: mode_picture(False)
    out["main_menu/modeselection/professional.png"] = lambda: mode_picture(True)
    out["main_menu/modeselection/text_background.png"] = lambda: text_backdrop(316, 200)
    out["main_menu/modeselection/button_close.png"] = lambda: W.strip_round(64, W.RED, W.icon_cross)
    out["main_menu/modeselection/button_modeSelect.png"] = lambda: caption_button(220, 60)
    # Level packs and frames.
    out["levelpacks/button_back.png"] = lambda: W.strip_round(84, W.RED, W.icon_arrow("left"))
    out["levelpacks/button_left.png"] = lambda: P.strip5(72, 110, W.pill_face(W.ORANGE, edge="#5a2a00", radius=24,
                                                                              icon=lambda c, w, h: W.icon_arrow("left")(c, w / 2, h / 2 - 2, 34)))
    out["levelpacks/button_right.png"] = lambda: P.strip5(72, 110, W.pill_face(W.ORANGE, edge="#5a2a00", radius=24,
                                                                               icon=lambda c, w, h: W.icon_arrow("right")(c, w / 2, h / 2 - 2, 34)))
    out["levelpacks/difficulty_level.png"] = lambda: plate(372, 110)
    out["levelpacks/professional_mode_panel_button.png"] = lambda: caption_button(320, 80)
    for n in range(1, 13):
        out["levelpacks/buttons/%d.png" % n] = (lambda n=n: pack_button(n))
        out["frames_selection/buttons/%d.png" % n] = (lambda n=n: frame_button(n, False))
        out["frames_selection/buttons_10th_frame/%d.png" % n] = (lambda n=n: frame_button(n, True))
    out["frames_selection/pack_name.png"] = lambda: plate(372, 100)
    out["frames_selection/panel.png"] = sheet_panel
    # Editor.
    out["cards/editor/editor_button.png"] = editor_button
    out["cards/editor/editor_textbox.png"] = lambda: textbox(150, 32)
    out["yellowPoint.png"] = yellow_point
    return out
