"""Card faces, pin faces, backs and the joker, in three designs.

A sheet is 14 columns by 9 rows of 75 x 116 frames.  Columns hold the values
10, J, Q, K, A, 2 .. 9 (the fourteenth column stays empty).  Normal faces lie in
rows 5-8 and pin faces in rows 0-3, clubs, diamonds, hearts and spades from top
to bottom (NORMAL_ROW, PIN_ROW); row 4 holds the twelve backs and the joker at
the frame numbers the level scene looks them up by.
"""
import math

import paint as P

W, H = 75, 116
COLS, ROWS = 14, 9

# Suit numbers: 1 diamonds, 2 clubs, 3 spades, 4 hearts (identity / 13 + 1).
SUITS = {1: "diamonds", 2: "clubs", 3: "spades", 4: "hearts"}
NORMAL_ROW = {1: 6, 2: 5, 3: 8, 4: 7}
PIN_ROW = {1: 1, 2: 0, 3: 3, 4: 2}
COLUMN_VALUES = [10, 11, 12, 13, 14, 2, 3, 4, 5, 6, 7, 8, 9]
# Frame in row 4 of each back number 0-11, and of the joker.
BACK_FRAMES = [67, 56, 60, 61, 63, 64, 65, 66, 57, 58, 59, 62]
JOKER_FRAME = 68
RANK_TEXT = {11: "J", 12: "Q", 13: "K", 14: "A"}

DESIGNS = [
    {  # 1: classic white, two colours
        "name": "classic",
        "face": ("#ffffff", "#efefe9"), "border": "#8f8f8f", "inner": None,
        "colours": {"diamonds": "#cc1126", "hearts": "#cc1126", "clubs": "#161616", "spades": "#161616"},
        "font": P.SANS, "court": "#f3e2b0", "court_line": "#8c6d2c",
    },
    {  # 2: large print, four colours
        "name": "large",
        "face": ("#fbfcff", "#e8edf6"), "border": "#6d7a90", "inner": None,
        "colours": {"diamonds": "#1565c8", "hearts": "#d0142c", "clubs": "#128a3a", "spades": "#111418"},
        "font": P.SANS, "court": None, "court_line": None,
    },
    {  # 3: vintage paper, serif
        "name": "vintage",
        "face": ("#f8eed6", "#e6d3aa"), "border": "#7a5a2e", "inner": "#b08d57",
        "colours": {"diamonds": "#a3181c", "hearts": "#a3181c", "clubs": "#2a1c12", "spades": "#2a1c12"},
        "font": P.SERIF, "court": "#ead7a6", "court_line": "#7a5a2e",
    },
]

PIN_TINT = ("#fff6cf", "#ffd24a")
PIN_BORDER = "#e0601a"


def card_outline(ctx, x, y, w=W, h=H, inset=0.5):
    P.rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset, 6)


# ------------------------------------------------------------ faces

def _pip_positions(value):
    l, c, r = 24.0, 37.5, 51.0
    top, bot, mid = 25.0, 91.0, 58.0
    q1, q3 = top + (bot - top) / 3, top + 2 * (bot - top) / 3
    upper_mid = (top + mid) / 2
    lower_mid = (mid + bot) / 2
    table = {
        2: [(c, top), (c, bot)],
        3: [(c, top), (c, mid), (c, bot)],
        4: [(l, top), (r, top), (l, bot), (r, bot)],
        5: [(l, top), (r, top), (c, mid), (l, bot), (r, bot)],
        6: [(l, top), (r, top), (l, mid), (r, mid), (l, bot), (r, bot)],
        7: [(l, top), (r, top), (c, upper_mid), (l, mid), (r, mid), (l, bot), (r, bot)],
        8: [(l, top), (r, top), (c, upper_mid), (l, mid), (r, mid), (c, lower_mid), (l, bot), (r, bot)],
        9: [(l, top), (r, top), (l, q1), (r, q1), (c, mid), (l, q3), (r, q3), (l, bot), (r, bot)],
        10: [(l, top), (r, top), (c, (top + q1) / 2), (l, q1), (r, q1), (l, q3), (r, q3),
             (c, (q3 + bot) / 2), (l, bot), (r, bot)],
    }
    return table[value]


def _face_background(ctx, x, y, d, pin):
    card_outline(ctx, x, y)
    if pin:
        ctx.set_source(P.radial(x + W / 2, y + H / 2, 5, 70, [(0, PIN_TINT[0]), (1, PIN_TINT[1])]))
    else:
        ctx.set_source(P.linear(x, y, x + W * 0.3, y + H, [(0, d["face"][0]), (1, d["face"][1])]))
    ctx.fill()
    if pin:
        # A large, pale pin behind the pips: a pin card is told apart at a glance.
        P.draw_pin(ctx, x + W / 2, y + H / 2 + 2, 92, body="#ffffff", stripe="#ff8a3c", outline="#e7a640", alpha=0.55)
    if d["inner"] and not pin:
        P.rounded_rect(ctx, x + 4.5, y + 4.5, W - 9, H - 9, 4)
        P.rgba(ctx, d["inner"], 0.7)
        ctx.set_line_width(1)
        ctx.stroke()


def _face_border(ctx, x, y, d, pin):
    if pin:
        card_outline(ctx, x, y, inset=1.5)
        P.rgba(ctx, PIN_BORDER)
        ctx.set_line_width(3)
        ctx.stroke()
        card_outline(ctx, x, y, inset=3.5)
        P.rgba(ctx, "#fff3b0", 0.9)
        ctx.set_line_width(1)
        ctx.stroke()
    card_outline(ctx, x, y)
    P.rgba(ctx, d["border"] if not pin else "#8a3a10")
    ctx.set_line_width(1)
    ctx.stroke()


def _corner(ctx, x, y, d, suit, value, colour):
    txt = RANK_TEXT.get(value, str(value))
    family = d["font"]
    if value == 10:
        family = P.SANS_CONDENSED if family == P.SANS else family
    size = 15.5 if value != 10 else 14
    if d["name"] == "large":
        size += 2
    for flip in (False, True):
        ctx.save()
        if flip:
            ctx.translate(x + W, y + H)
            ctx.rotate(math.pi)
        else:
            ctx.translate(x, y)
        cx = 10.5 if value != 10 else 11.5
        P.text(ctx, txt, cx, 13, size, family=family, bold=True, colour=colour,
               outline=None)
        ctx.new_path()
        P.suit(ctx, suit, cx, 29, 10.5)
        P.rgba(ctx, colour)
        ctx.fill()
        ctx.restore()


def _crown(ctx, cx, cy, w, points, colour):
    h = w * 0.6
    ctx.new_path()
    ctx.move_to(cx - w / 2, cy + h / 2)
    for i in range(points * 2 + 1):
        t = i / (points * 2)
        px = cx - w / 2 + w * t
        py = cy - h / 2 if i % 2 == 0 else cy + h * 0.05
        ctx.line_to(px, py)
    ctx.line_to(cx + w / 2, cy + h / 2)
    ctx.close_path()
    ctx.set_source(P.linear(0, cy - h / 2, 0, cy + h / 2, [(0, "#ffe27a"), (1, "#d49a1c")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#7a5310")
    ctx.set_line_width(0.8)
    ctx.stroke()
    for i in range(0, points * 2 + 1, 2):
        t = i / (points * 2)
        ctx.arc(cx - w / 2 + w * t, cy - h / 2, 1.4, 0, P.TAU)
        P.rgba(ctx, colour)
        ctx.fill()


def _jack_cap(ctx, cx, cy, w, colour):
    ctx.new_path()
    ctx.move_to(cx - w / 2, cy + w * 0.22)
    ctx.curve_to(cx - w / 2, cy - w * 0.35, cx + w / 2, cy - w * 0.35, cx + w / 2, cy + w * 0.22)
    ctx.close_path()
    P.rgba(ctx, colour)
    ctx.fill()
    ctx.new_path()
    ctx.move_to(cx + w * 0.1, cy - w * 0.12)
    ctx.curve_to(cx + w * 0.5, cy - w * 0.6, cx + w * 0.7, cy - w * 0.3, cx + w * 0.75, cy - w * 0.55)
    P.rgba(ctx, "#e8b830")
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(cx - w / 2, cy + w * 0.16, w, w * 0.1)
    P.rgba(ctx, "#e8b830")
    ctx.fill()


ROBES = {  # robe and lining per suit colour: red suits in red, black suits in deep blue
    "red": ("#c4212e", "#f2c14e"),
    "black": ("#22346e", "#f2c14e"),
}


def _court_figure(ctx, cx, top, half, value, colour, suit, d):
    """One half of a king, queen or jack: head with crown or cap, robe, suit emblem."""
    red = suit in ("hearts", "diamonds")
    robe, trim = ROBES["red" if red else "black"]
    if d["name"] == "vintage":
        robe = "#8e1b1b" if red else "#2b2b4a"
    head_y = top + half * 0.36
    # Robe: shoulders to the split line, with a gold trim down the middle.
    ctx.new_path()
    ctx.move_to(cx - 17, top + half + 2)
    ctx.curve_to(cx - 17, top + half * 0.72, cx - 12, top + half * 0.6, cx - 6, top + half * 0.58)
    ctx.line_to(cx + 6, top + half * 0.58)
    ctx.curve_to(cx + 12, top + half * 0.6, cx + 17, top + half * 0.72, cx + 17, top + half + 2)
    ctx.close_path()
    r = P.hexrgb(robe)
    ctx.set_source(P.linear(cx - 17, 0, cx + 17, 0, [(0, P.darker(r, 0.25)), (0.5, P.lighter(r, 0.15)), (1, P.darker(r, 0.3))]))
    ctx.fill()
    ctx.new_path()
    ctx.move_to(cx - 6, top + half * 0.58)
    ctx.line_to(cx, top + half + 2)
    ctx.line_to(cx + 6, top + half * 0.58)
    P.rgba(ctx, trim)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # Collar.
    ctx.new_path()
    ctx.arc(cx, top + half * 0.6, 6.5, 0, math.pi)
    P.rgba(ctx, "#ffffff")
    ctx.fill()
    # Hair and head.
    hair = "#5a3214" if value != 12 else "#c8862a"
    ctx.new_path()
    ctx.arc(cx, head_y + 1, 7.6 if value == 12 else 6.8, 0, P.TAU)
    P.rgba(ctx, hair)
    ctx.fill()
    ctx.new_path()
    ctx.arc(cx, head_y + 1.5, 5.6, 0, P.TAU)
    ctx.set_source(P.radial(cx - 1.5, head_y, 0.5, 6, [(0, "#ffe6cc"), (1, "#e9b48a")]))
    ctx.fill()
    P.rgba(ctx, "#3a2010")
    for ex in (-2.0, 2.0):
        ctx.new_path()
        ctx.arc(cx + ex, head_y + 1, 0.7, 0, P.TAU)
        ctx.fill()
    if value == 13:  # the king's beard
        ctx.new_path()
        ctx.move_to(cx - 4.5, head_y + 3)
        ctx.curve_to(cx - 4, head_y + 9, cx + 4, head_y + 9, cx + 4.5, head_y + 3)
        ctx.close_path()
        P.rgba(ctx, "#6a4020")
        ctx.fill()
        _crown(ctx, cx, head_y - 8, 15, 3, colour)
    elif value == 12:
        _crown(ctx, cx, head_y - 7.5, 12, 2, colour)
    else:
        _jack_cap(ctx, cx, head_y - 5, 13, robe)
    # The suit emblem held at the side.
    ctx.new_path()
    P.suit(ctx, suit, cx + 11, top + half * 0.8, 8)
    P.rgba(ctx, colour)
    ctx.fill_preserve()
    P.rgba(ctx, "#ffffff", 0.9)
    ctx.set_line_width(0.6)
    ctx.stroke()


def _court(ctx, x, y, d, suit, value, colour, pin):
    fx, fy, fw, fh = x + 17, y + 19, W - 34, H - 38
    P.rounded_rect(ctx, fx, fy, fw, fh, 3)
    if d["court"]:
        base = P.hexrgb(d["court"])
        ctx.set_source(P.linear(fx, fy, fx, fy + fh, [(0, P.lighter(base, 0.5) + (0.85 if pin else 1,)),
                                                      (1, base + (0.85 if pin else 1,))]))
    else:
        tint = P.lighter(P.hexrgb(colour), 0.85)
        ctx.set_source(P.linear(fx, fy, fx, fy + fh, [(0, P.lighter(tint, 0.5)), (1, tint)]))
    ctx.fill_preserve()
    P.rgba(ctx, d["court_line"] or colour)
    ctx.set_line_width(1)
    ctx.stroke()
    # A double-ended portrait, as on real court cards: the figure's upper half,
    # then the same turned upside down, split by a thin diagonal.
    cx, cy = x + W / 2, fy + fh / 2
    ctx.save()
    P.rounded_rect(ctx, fx, fy, fw, fh, 3)
    ctx.clip()
    for turn in (0, 1):
        ctx.save()
        if turn:
            ctx.translate(cx, cy)
            ctx.rotate(math.pi)
            ctx.translate(-cx, -cy)
        _court_figure(ctx, cx, fy, fh / 2, value, colour, suit, d)
        ctx.restore()
    ctx.restore()
    ctx.new_path()
    ctx.move_to(fx + 2, cy + 6)
    ctx.line_to(fx + fw - 2, cy - 6)
    P.rgba(ctx, d["court_line"] or colour, 0.8)
    ctx.set_line_width(0.8)
    ctx.stroke()


def draw_face(ctx, x, y, design, suit_number, value, pin=False):
    d = DESIGNS[design]
    suit = SUITS[suit_number]
    colour = d["colours"][suit]
    ctx.save()
    _face_background(ctx, x, y, d, pin)
    if d["name"] == "large":
        # Big rank and big suit: readable from across the room.
        txt = RANK_TEXT.get(value, str(value))
        fam = P.SANS_CONDENSED if value == 10 else P.SANS
        P.text(ctx, txt, x + W / 2 + 1, y + 48, 40 if value != 10 else 36, family=fam, bold=True,
               colour=colour, outline="#ffffff", outline_width=1.5)
        ctx.new_path()
        P.suit(ctx, suit, x + W / 2, y + 86, 27)
        P.rgba(ctx, colour)
        ctx.fill_preserve()
        P.rgba(ctx, "#ffffff", 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()
    elif value in (11, 12, 13):
        _court(ctx, x, y, d, suit, value, colour, pin)
    elif value == 14:
        ctx.new_path()
        P.suit(ctx, suit, x + W / 2, y + H / 2, 40)
        ctx.set_source(P.linear(0, y + 38, 0, y + 78, [(0, P.lighter(P.hexrgb(colour), 0.25)), (1, colour)]))
        ctx.fill_preserve()
        P.rgba(ctx, "#ffffff" if not pin else "#fff3b0", 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()
    else:
        for (px, py) in _pip_positions(value):
            ctx.new_path()
            P.suit(ctx, suit, x + px, y + py, 13.5, flip=py > 60)
            P.rgba(ctx, colour)
            ctx.fill_preserve()
            if pin:
                P.rgba(ctx, "#fff8dc", 0.9)
                ctx.set_line_width(1)
                ctx.stroke()
            ctx.new_path()
    _corner(ctx, x, y, d, suit, value, colour)
    _face_border(ctx, x, y, d, pin)
    ctx.restore()


# ------------------------------------------------------------ backs

BACK_COLOURS = [
    ("#1f4fa8", "#0f2b66", "#9cc2ff"),   # 0 royal blue lattice
    ("#c4162a", "#6e0a16", "#ffb3b3"),   # 1 crimson diamonds
    ("#1c8a4a", "#0b4a26", "#a8f0c0"),   # 2 emerald rings
    ("#6a2ba0", "#351457", "#e2c4ff"),   # 3 purple stars
    ("#f08a1c", "#a24c05", "#fff0c8"),   # 4 orange pins
    ("#138a8a", "#07484d", "#b5f5ef"),   # 5 teal waves
    ("#262626", "#0c0c0c", "#e8c25a"),   # 6 black and gold sunburst
    ("#243a78", "#101c40", "#f2f2f2"),   # 7 navy polka dots
    ("#2f7d32", "#17431a", "#d8efc0"),   # 8 green checker
    ("#7e1f2c", "#3f0c14", "#f5c36b"),   # 9 maroon chevrons
    ("#4aa3df", "#1d5f96", "#ffffff"),   # 10 sky bubbles
    ("#8a5a2b", "#4a2e12", "#f4d9a8"),   # 11 walnut with crossed pins
]


def _back_pattern(ctx, k, x, y, w, h):
    main, dark, light = (P.hexrgb(c) for c in BACK_COLOURS[k])
    ctx.set_source(P.radial(x + w / 2, y + h / 2, 4, max(w, h) * 0.75, [(0, P.lighter(main, 0.15)), (1, dark)]))
    ctx.paint()
    ctx.set_line_width(1.2)
    if k == 0:  # lattice
        P.rgba(ctx, light, 0.45)
        for i in range(-12, 14):
            ctx.move_to(x + i * 9, y)
            ctx.line_to(x + i * 9 + h, y + h)
            ctx.move_to(x + i * 9, y)
            ctx.line_to(x + i * 9 - h, y + h)
        ctx.stroke()
    elif k == 1:  # diamonds
        for r in range(0, 14):
            for c in range(0, 8):
                cx = x + c * 12 + (6 if r % 2 else 0)
                cy = y + r * 11
                P.diamond(ctx, cx, cy, 10)
        P.rgba(ctx, light, 0.35)
        ctx.fill()
    elif k == 2:  # rings
        P.rgba(ctx, light, 0.4)
        for r in range(0, 12):
            for c in range(0, 7):
                ctx.new_sub_path()
                ctx.arc(x + c * 12 + (6 if r % 2 else 0), y + r * 11, 4.5, 0, P.TAU)
        ctx.stroke()
    elif k == 3:  # stars
        for r in range(0, 10):
            for c in range(0, 6):
                P.star(ctx, x + c * 14 + (7 if r % 2 else 0), y + r * 13, 4.5, 2)
        P.rgba(ctx, light, 0.5)
        ctx.fill()
    elif k == 4:  # small pins
        for r in range(0, 7):
            for c in range(0, 6):
                ctx.save()
                P.pin(ctx, x + c * 13 + (6 if r % 2 else 0), y + r * 19, 14)
                P.rgba(ctx, light, 0.5)
                ctx.fill()
                ctx.restore()
    elif k == 5:  # waves
        P.rgba(ctx, light, 0.45)
        for r in range(0, 24):
            yy = y + r * 6
            ctx.move_to(x - 5, yy)
            for i in range(0, 20):
                ctx.curve_to(x - 5 + i * 8 + 2, yy - 3, x - 5 + i * 8 + 6, yy + 3, x - 5 + i * 8 + 8, yy)
        ctx.stroke()
    elif k == 6:  # sunburst
        cx, cy = x + w / 2, y + h / 2
        for i in range(0, 36):
            a0 = i * P.TAU / 36
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, h, a0, a0 + P.TAU / 72)
            ctx.close_path()
        P.rgba(ctx, light, 0.3)
        ctx.fill()
    elif k == 7:  # polka dots
        for r in range(0, 14):
            for c in range(0, 8):
                ctx.new_sub_path()
                ctx.arc(x + c * 10 + (5 if r % 2 else 0), y + r * 9, 2.4, 0, P.TAU)
        P.rgba(ctx, light, 0.55)
        ctx.fill()
    elif k == 8:  # checker
        for r in range(0, 16):
            for c in range(0, 10):
                if (r + c) % 2 == 0:
                    ctx.rectangle(x + c * 8, y + r * 8, 8, 8)
        P.rgba(ctx, light, 0.22)
        ctx.fill()
    elif k == 9:  # chevrons
        P.rgba(ctx, light, 0.45)
        ctx.set_line_width(2)
        for r in range(-2, 22):
            yy = y + r * 7
            ctx.move_to(x - 2, yy)
            for i in range(0, 12):
                ctx.line_to(x - 2 + i * 8 + 4, yy + (4 if i % 2 == 0 else 0))
        ctx.stroke()
    elif k == 10:  # bubbles
        import random
        rnd = random.Random(1010)
        for _ in range(40):
            ctx.new_sub_path()
            ctx.arc(x + rnd.uniform(0, w), y + rnd.uniform(0, h), rnd.uniform(2, 7), 0, P.TAU)
        P.rgba(ctx, light, 0.35)
        ctx.fill()
    elif k == 11:  # wood grain
        P.rgba(ctx, light, 0.18)
        for r in range(0, 30):
            yy = y + r * 4.3
            ctx.move_to(x, yy)
            ctx.curve_to(x + w * 0.3, yy + 2 * math.sin(r), x + w * 0.6, yy - 2 * math.cos(r * 1.7), x + w, yy + 1)
        ctx.stroke()


def _back_emblem(ctx, k, cx, cy, s):
    main, dark, light = (P.hexrgb(c) for c in BACK_COLOURS[k])
    ctx.new_path()
    ctx.arc(cx, cy, s * 0.5, 0, P.TAU)
    ctx.set_source(P.radial(cx - s * 0.15, cy - s * 0.15, 1, s * 0.6, [(0, P.lighter(main, 0.35)), (1, dark)]))
    ctx.fill_preserve()
    P.rgba(ctx, light, 0.95)
    ctx.set_line_width(1.6)
    ctx.stroke()
    if k in (4, 11):
        P.draw_pin(ctx, cx - 5, cy + 1, s * 0.7)
        P.draw_pin(ctx, cx + 5, cy + 1, s * 0.7)
    elif k == 3:
        P.star(ctx, cx, cy, s * 0.33, s * 0.15)
        P.rgba(ctx, light)
        ctx.fill()
    else:
        # The game's mark: a bowling pin over a ball.
        P.draw_pin(ctx, cx - 3, cy - 1, s * 0.72)
        ctx.new_path()
        ctx.arc(cx + 7, cy + 8, s * 0.16, 0, P.TAU)
        ctx.set_source(P.radial(cx + 5, cy + 6, 1, s * 0.2, [(0, "#6a6a80"), (1, "#15151f")]))
        ctx.fill()


def draw_back(ctx, x, y, k, w=W, h=H):
    main, dark, light = (P.hexrgb(c) for c in BACK_COLOURS[k])
    ctx.save()
    card_outline(ctx, x, y, w, h)
    ctx.set_source(P.linear(x, y, x, y + h, [(0, "#ffffff"), (1, "#e9e9e4")]))
    ctx.fill()
    m = 5
    P.rounded_rect(ctx, x + m, y + m, w - 2 * m, h - 2 * m, 3)
    ctx.save()
    ctx.clip()
    _back_pattern(ctx, k, x + m, y + m, w - 2 * m, h - 2 * m)
    ctx.restore()
    P.rounded_rect(ctx, x + m, y + m, w - 2 * m, h - 2 * m, 3)
    P.rgba(ctx, dark)
    ctx.set_line_width(1.2)
    ctx.stroke()
    P.rounded_rect(ctx, x + m + 3, y + m + 3, w - 2 * m - 6, h - 2 * m - 6, 2)
    P.rgba(ctx, light, 0.7)
    ctx.set_line_width(0.8)
    ctx.stroke()
    _back_emblem(ctx, k, x + w / 2, y + h / 2, 30)
    card_outline(ctx, x, y, w, h)
    P.rgba(ctx, "#7a7a7a")
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()


# ------------------------------------------------------------ joker

def draw_joker(ctx, x, y, design):
    d = DESIGNS[design]
    ctx.save()
    card_outline(ctx, x, y)
    ctx.set_source(P.radial(x + W / 2, y + H / 2, 5, 75, [(0, "#fffdf0"), (0.7, "#fbe7ff"), (1, "#d9b8f5")]))
    ctx.fill()
    # Sunburst behind the hat.
    cx, cy = x + W / 2, y + 62
    for i in range(24):
        a0 = i * P.TAU / 24
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, 34, a0, a0 + P.TAU / 48)
        ctx.close_path()
    P.rgba(ctx, "#f7c948", 0.35)
    ctx.fill()
    # Jester's hat: three bent points with bells.
    colours = ["#7b2fbe", "#e2262f", "#1f8a3c"]
    tips = [(cx - 24, cy - 24), (cx, cy - 36), (cx + 24, cy - 24)]
    for (tx, ty), col in zip(tips, colours):
        ctx.new_path()
        ctx.move_to(cx - 14, cy + 4)
        ctx.curve_to(cx - 10, cy - 12, tx - 2, ty + 14, tx, ty)
        ctx.curve_to(tx + 4, ty + 16, cx + 6, cy - 12, cx + 14, cy + 4)
        ctx.close_path()
        ctx.set_source(P.linear(tx, ty, cx, cy, [(0, P.lighter(P.hexrgb(col), 0.3)), (1, col)]))
        ctx.fill_preserve()
        P.rgba(ctx, "#2a1640", 0.8)
        ctx.set_line_width(0.8)
        ctx.stroke()
        ctx.new_path()
        ctx.arc(tx, ty, 3.2, 0, P.TAU)
        ctx.set_source(P.radial(tx - 1, ty - 1, 0.5, 4, [(0, "#fff7c0"), (1, "#d49a1c")]))
        ctx.fill()
    # Band and face.
    P.rounded_rect(ctx, cx - 16, cy + 1, 32, 7, 3)
    ctx.set_source(P.linear(0, cy + 1, 0, cy + 8, [(0, "#ffe27a"), (1, "#c98a16")]))
    ctx.fill()
    ctx.new_path()
    ctx.arc(cx, cy + 19, 12, 0, P.TAU)
    ctx.set_source(P.radial(cx - 3, cy + 15, 1, 14, [(0, "#fff1e0"), (1, "#f2c6a0")]))
    ctx.fill()
    P.rgba(ctx, "#2a1640")
    ctx.arc(cx - 4.5, cy + 16, 1.5, 0, P.TAU)
    ctx.fill()
    ctx.arc(cx + 4.5, cy + 16, 1.5, 0, P.TAU)
    ctx.fill()
    ctx.new_path()
    ctx.arc(cx, cy + 20, 6, 0.15 * math.pi, 0.85 * math.pi)
    ctx.set_line_width(1.4)
    ctx.stroke()
    # Corner marks: the word written downwards and a star.
    for flip in (False, True):
        ctx.save()
        if flip:
            ctx.translate(x + W, y + H)
            ctx.rotate(math.pi)
        else:
            ctx.translate(x, y)
        for i, ch in enumerate("JOKER"):
            P.text(ctx, ch, 8.5, 10 + i * 9.5, 9, family=d["font"], bold=True, colour="#6a1fa8")
        ctx.restore()
    P.star(ctx, cx, y + 101, 7, 3)
    ctx.set_source(P.linear(0, y + 94, 0, y + 108, [(0, "#ffe98a"), (1, "#e0a21c")]))
    ctx.fill()
    card_outline(ctx, x, y, inset=1.5)
    P.rgba(ctx, "#7b2fbe")
    ctx.set_line_width(2.5)
    ctx.stroke()
    card_outline(ctx, x, y)
    P.rgba(ctx, "#3a1a5a")
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()


# ------------------------------------------------------------ outputs

def sheet(design):
    surf, ctx = P.new(W * COLS, H * ROWS)
    for suit_number in (1, 2, 3, 4):
        for col, value in enumerate(COLUMN_VALUES):
            draw_face(ctx, col * W, NORMAL_ROW[suit_number] * H, design, suit_number, value, pin=False)
            draw_face(ctx, col * W, PIN_ROW[suit_number] * H, design, suit_number, value, pin=True)
    for k, frame in enumerate(BACK_FRAMES):
        draw_back(ctx, (frame % COLS) * W, (frame // COLS) * H, k)
    draw_joker(ctx, (JOKER_FRAME % COLS) * W, (JOKER_FRAME // COLS) * H, design)
    return surf


def single_face(design, suit_number, value, pin):
    surf, ctx = P.new(W, H)
    draw_face(ctx, 0, 0, design, suit_number, value, pin)
    return surf


def single_back(k):
    surf, ctx = P.new(W, H)
    draw_back(ctx, 0, 0, k)
    return surf


def highlighting():
    """Drawn over the selected and the hovered card: a warm glow around the card's edge."""
    m = 8
    surf, ctx = P.new(W + 2 * m, H + 2 * m)

    def path(c):
        P.rounded_rect(c, m, m, W, H, 7)
    P.glow(ctx, path, "#ffd23a", 16, steps=8, alpha=0.9)
    path(ctx)
    P.rgba(ctx, "#fff4b0", 0.95)
    ctx.set_line_width(2.5)
    ctx.stroke()
    path(ctx)
    P.rgba(ctx, "#ffe680", 0.12)
    ctx.fill()
    return surf


def special_marker():
    """Drawn over every pin card: a red pin badge in the top right corner."""
    surf, ctx = P.new(W, H)
    cx, cy = W - 13, 13
    ctx.arc(cx, cy, 10, 0, P.TAU)
    ctx.set_source(P.radial(cx - 3, cy - 3, 1, 12, [(0, "#ff7a4a"), (1, "#b0190e")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#ffffff")
    ctx.set_line_width(1.5)
    ctx.stroke()
    P.draw_pin(ctx, cx, cy, 15, stripe="#d0202a")
    return surf


def bonus_cover():
    """Drawn over bonus cards on the piles: a golden frame and a coin badge, the value stays readable."""
    surf, ctx = P.new(W, H)

    def path(c):
        P.rounded_rect(c, 2, 2, W - 4, H - 4, 6)
    P.glow(ctx, path, "#ffcc00", 8, steps=5, alpha=0.8)
    path(ctx)
    P.rgba(ctx, "#f0b400")
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.rectangle(0, H - 30, W, 30)
    ctx.save()
    ctx.clip()
    path(ctx)
    ctx.set_source(P.linear(0, H - 30, 0, H, [(0, (1, 0.85, 0.2, 0.0)), (1, (1, 0.8, 0.1, 0.55))]))
    ctx.fill()
    ctx.restore()
    P.coin(ctx, W / 2, H - 16, 11)
    P.star(ctx, 14, 14, 8, 3.5)
    ctx.set_source(P.linear(0, 6, 0, 22, [(0, "#fff5a0"), (1, "#e8a000")]))
    ctx.fill_preserve()
    P.rgba(ctx, "#8a5a00")
    ctx.set_line_width(0.8)
    ctx.stroke()
    return surf
