"""The twenty-four trophies (won, hidden, in their slots) and the help pictures.
"""

import math

import cards as C
import paint as P
import widgets as W
from ui_level import reshuffle_icon, shop_icon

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
    # 70 wide: the pictures furthest right end just before the texts beside them.
    # What is drawn inside was laid out on 76 and stays centred.
    w, h = 70, 72
    surf, ctx = P.new(w, h)
    W.inset_box(ctx, 2, 2, w - 4, h - 4, r=10, fill=("#ffffff", "#e6eef8"), line="#8a6a2a")
    ctx.translate((w - 76) / 2, 0)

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
            ctx.scale(0.32, 0.32)
            C.draw_back(ctx, -C.W / 2, -C.H / 2, 1)
            ctx.restore()
        card(42, 36, 2, 12, scale=0.32)
        card(57, 36, 4, 5, scale=0.32)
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


# ------------------------------------------------------------------ statistics

def statistics_panel(w, h):
    """A sunken paper plate for the figures and for each chart."""
    surf, ctx = P.new(w, h)
    W.inset_box(ctx, 3, 3, w - 6, h - 6, r=14, fill=("#fffaf0", "#ecd7a8"), line="#a67a3a")
    return surf


def chart_bar():
    """Plain white, tinted and stretched by the window into bars, lines and points."""
    surf, ctx = P.new(8, 8)
    ctx.rectangle(0, 0, 8, 8)
    P.rgba(ctx, "#ffffff")
    ctx.fill()
    return surf
