"""Images of the menus: the options' controls, the main menu, its windows, the pack
and frame buttons, the score sheet, and small parts (cursor, icon, editor parts).
"""

import math

import cairo

import cards as C
import paint as P
import widgets as W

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
    # The player's name is centred 41 pixels below the plate's top edge: the plate
    # is the lower part of its image, centred on that line.
    w, h = 308, 64
    surf, ctx = P.new(w, h)

    def path(c):
        P.rounded_rect(c, 4, 18, w - 8, 42, 21)
    P.drop_shadow(ctx, path, dy=3, blur=4, alpha=0.45)
    path(ctx)
    ctx.set_source(P.linear(0, 4, 0, h, [(0, "#fff8e0"), (1, "#ecd3a0")]))
    ctx.fill_preserve()
    ctx.set_source(P.linear(0, 0, 0, h, [(0, W.GOLD[0]), (1, "#a06a10")]))
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def pack_button(n):
    import pack_themes
    w, h = 176, 259

    def face(ctx, ww, hh, state):
        def path(c):
            P.rounded_rect(c, 5, 4, ww - 10, hh - 12, 18)
        P.drop_shadow(ctx, path, dy=4, blur=5, alpha=0.5)
        path(ctx)
        ctx.set_source(P.linear(0, 0, 0, hh, [(0, W.FRAME[0]), (1, W.FRAME[1])]))
        ctx.fill()
        # The pack's theme in miniature.
        thumb = pack_themes.thumbnail(n, ww - 26, 150)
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
    import pack_themes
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
        thumb = pack_themes.thumbnail(n, ww - 24, 104, seed_shift=7)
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
    """The groove the name field sits in: a sunken wooden strip with a gold edge,
    tall enough to hold the field with an even margin above and below it."""
    w, h = 490, 90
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


def text_field(w, above, below):
    """A text field's image. The field widgets centre their image on their place and
    hang the line of text from that same point (its glyph cells start there and
    reach one line height down), so the white field spans from `above` pixels over
    the centre to `below` pixels under it, and the image is as tall as it must be
    to keep its centre there; its upper part stays clear."""
    h = 2 * max(above, below)
    top = h / 2 - above
    surf, ctx = P.new(w, h)
    W.inset_box(ctx, 2, top + 1, w - 4, above + below - 2, r=10, fill=("#ffffff", "#ece4d0"), line="#8a5a12")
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
