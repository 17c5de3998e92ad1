"""Drawing helpers shared by the image generators.

Everything is drawn with pycairo into ARGB32 surfaces and post-processed with
numpy where per-pixel work is simpler (button states, grain).  Nothing here
reads the clock or an unseeded random source, so the same code always writes
the same bytes.
"""
import math
import os

import cairo
import numpy as np

SANS = "DejaVu Sans"
SERIF = "DejaVu Serif"
SANS_CONDENSED = "DejaVu Sans Condensed"

TAU = 2 * math.pi


# ---------------------------------------------------------------- surfaces

def new(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    return surface, ctx


def save(surface, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.flush()
    surface.write_to_png(path)


def to_array(surface):
    """A copy of the surface as an (h, w, 4) uint8 array in cairo's BGRA premultiplied order."""
    surface.flush()
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)
    return buf[:, : w * 4].reshape(h, w, 4).copy()


def from_array(arr):
    arr = np.ascontiguousarray(arr, dtype=np.uint8)
    h, w = arr.shape[:2]
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    if stride != w * 4:
        padded = np.zeros((h, stride), dtype=np.uint8)
        padded[:, : w * 4] = arr.reshape(h, w * 4)
        arr = padded
    data = bytearray(arr.tobytes())
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, w, h, stride)


def blit(ctx, surface, x, y, alpha=1.0):
    ctx.save()
    ctx.set_source_surface(surface, x, y)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


# ---------------------------------------------------------------- colours

def hexrgb(value):
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t):
    return mix(c, (1, 1, 1), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def rgba(ctx, c, a=1.0):
    if isinstance(c, str):
        c = hexrgb(c)
    if len(c) == 4:
        ctx.set_source_rgba(*c)
    else:
        ctx.set_source_rgba(c[0], c[1], c[2], a)


def _col(c):
    if isinstance(c, str):
        return hexrgb(c) + (1.0,)
    if len(c) == 3:
        return tuple(c) + (1.0,)
    return tuple(c)


def linear(x0, y0, x1, y1, stops):
    p = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        p.add_color_stop_rgba(off, *_col(c))
    return p


def radial(cx, cy, r0, r1, stops, cx1=None, cy1=None):
    p = cairo.RadialGradient(cx, cy, r0, cx if cx1 is None else cx1, cy if cy1 is None else cy1, r1)
    for off, c in stops:
        p.add_color_stop_rgba(off, *_col(c))
    return p


# ---------------------------------------------------------------- paths

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        if i == 0:
            ctx.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def heart(ctx, cx, cy, s):
    """A heart whose bounding box is about s wide and s high, centred on (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + 0.50 * s)
    ctx.curve_to(cx - 0.10 * s, cy + 0.34 * s, cx - 0.52 * s, cy + 0.08 * s, cx - 0.50 * s, cy - 0.20 * s)
    ctx.curve_to(cx - 0.48 * s, cy - 0.50 * s, cx - 0.10 * s, cy - 0.56 * s, cx, cy - 0.28 * s)
    ctx.curve_to(cx + 0.10 * s, cy - 0.56 * s, cx + 0.48 * s, cy - 0.50 * s, cx + 0.50 * s, cy - 0.20 * s)
    ctx.curve_to(cx + 0.52 * s, cy + 0.08 * s, cx + 0.10 * s, cy + 0.34 * s, cx, cy + 0.50 * s)
    ctx.close_path()


def diamond(ctx, cx, cy, s):
    ctx.new_sub_path()
    ctx.move_to(cx, cy - 0.52 * s)
    ctx.curve_to(cx + 0.12 * s, cy - 0.30 * s, cx + 0.25 * s, cy - 0.14 * s, cx + 0.40 * s, cy)
    ctx.curve_to(cx + 0.25 * s, cy + 0.14 * s, cx + 0.12 * s, cy + 0.30 * s, cx, cy + 0.52 * s)
    ctx.curve_to(cx - 0.12 * s, cy + 0.30 * s, cx - 0.25 * s, cy + 0.14 * s, cx - 0.40 * s, cy)
    ctx.curve_to(cx - 0.25 * s, cy - 0.14 * s, cx - 0.12 * s, cy - 0.30 * s, cx, cy - 0.52 * s)
    ctx.close_path()


def spade(ctx, cx, cy, s):
    ctx.new_sub_path()
    ctx.move_to(cx, cy - 0.52 * s)
    ctx.curve_to(cx + 0.12 * s, cy - 0.30 * s, cx + 0.52 * s, cy - 0.10 * s, cx + 0.50 * s, cy + 0.14 * s)
    ctx.curve_to(cx + 0.48 * s, cy + 0.38 * s, cx + 0.18 * s, cy + 0.42 * s, cx + 0.04 * s, cy + 0.24 * s)
    ctx.curve_to(cx + 0.06 * s, cy + 0.38 * s, cx + 0.14 * s, cy + 0.46 * s, cx + 0.22 * s, cy + 0.52 * s)
    ctx.line_to(cx - 0.22 * s, cy + 0.52 * s)
    ctx.curve_to(cx - 0.14 * s, cy + 0.46 * s, cx - 0.06 * s, cy + 0.38 * s, cx - 0.04 * s, cy + 0.24 * s)
    ctx.curve_to(cx - 0.18 * s, cy + 0.42 * s, cx - 0.48 * s, cy + 0.38 * s, cx - 0.50 * s, cy + 0.14 * s)
    ctx.curve_to(cx - 0.52 * s, cy - 0.10 * s, cx - 0.12 * s, cy - 0.30 * s, cx, cy - 0.52 * s)
    ctx.close_path()


def club(ctx, cx, cy, s):
    r = 0.21 * s
    ctx.new_sub_path()
    ctx.arc(cx, cy - 0.27 * s, r, 0, TAU)
    ctx.new_sub_path()
    ctx.arc(cx - 0.25 * s, cy + 0.07 * s, r, 0, TAU)
    ctx.new_sub_path()
    ctx.arc(cx + 0.25 * s, cy + 0.07 * s, r, 0, TAU)
    ctx.new_sub_path()
    ctx.move_to(cx - 0.10 * s, cy - 0.05 * s)
    ctx.line_to(cx + 0.10 * s, cy - 0.05 * s)
    ctx.line_to(cx + 0.10 * s, cy + 0.10 * s)
    ctx.line_to(cx - 0.10 * s, cy + 0.10 * s)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.move_to(cx - 0.04 * s, cy + 0.08 * s)
    ctx.curve_to(cx - 0.05 * s, cy + 0.32 * s, cx - 0.12 * s, cy + 0.44 * s, cx - 0.22 * s, cy + 0.52 * s)
    ctx.line_to(cx + 0.22 * s, cy + 0.52 * s)
    ctx.curve_to(cx + 0.12 * s, cy + 0.44 * s, cx + 0.05 * s, cy + 0.32 * s, cx + 0.04 * s, cy + 0.08 * s)
    ctx.close_path()


SUIT_PATHS = {"diamonds": diamond, "clubs": club, "spades": spade, "hearts": heart}


def suit(ctx, name, cx, cy, s, flip=False):
    ctx.save()
    if flip:
        ctx.translate(cx, cy)
        ctx.rotate(math.pi)
        ctx.translate(-cx, -cy)
    SUIT_PATHS[name](ctx, cx, cy, s)
    ctx.restore()


def pin(ctx, cx, cy, h):
    """A bowling pin standing on (cx, cy + h/2), h high."""
    w = h * 0.36
    top = cy - h / 2
    ctx.new_sub_path()
    ctx.move_to(cx, top)
    ctx.curve_to(cx + w * 0.30, top, cx + w * 0.36, top + h * 0.12, cx + w * 0.30, top + h * 0.22)
    ctx.curve_to(cx + w * 0.22, top + h * 0.30, cx + w * 0.20, top + h * 0.33, cx + w * 0.32, top + h * 0.42)
    ctx.curve_to(cx + w * 0.56, top + h * 0.58, cx + w * 0.50, top + h * 0.86, cx + w * 0.26, top + h)
    ctx.line_to(cx - w * 0.26, top + h)
    ctx.curve_to(cx - w * 0.50, top + h * 0.86, cx - w * 0.56, top + h * 0.58, cx - w * 0.32, top + h * 0.42)
    ctx.curve_to(cx - w * 0.20, top + h * 0.33, cx - w * 0.22, top + h * 0.30, cx - w * 0.30, top + h * 0.22)
    ctx.curve_to(cx - w * 0.36, top + h * 0.12, cx - w * 0.30, top, cx, top)
    ctx.close_path()


def draw_pin(ctx, cx, cy, h, body="#fbfbf6", stripe="#d0202a", outline="#3a2a20", alpha=1.0):
    """A shaded bowling pin with its two neck stripes."""
    w = h * 0.36
    ctx.save()
    pin(ctx, cx, cy, h)
    ctx.set_source(linear(cx - w * 0.5, 0, cx + w * 0.5, 0,
                          [(0, mix(hexrgb(body), (0.55, 0.55, 0.6), 0.5) + (alpha,)),
                           (0.35, hexrgb(body) + (alpha,)),
                           (0.55, lighter(hexrgb(body), 0.6) + (alpha,)),
                           (1, mix(hexrgb(body), (0.4, 0.4, 0.45), 0.6) + (alpha,))]))
    ctx.fill_preserve()
    ctx.clip()
    top = cy - h / 2
    rgba(ctx, stripe, alpha)
    ctx.rectangle(cx - w, top + h * 0.24, 2 * w, h * 0.035)
    ctx.rectangle(cx - w, top + h * 0.30, 2 * w, h * 0.035)
    ctx.fill()
    ctx.reset_clip()
    pin(ctx, cx, cy, h)
    rgba(ctx, outline, alpha * 0.9)
    ctx.set_line_width(max(0.8, h * 0.025))
    ctx.stroke()
    ctx.restore()


def coin(ctx, cx, cy, r, face="#f4c430"):
    ctx.save()
    c = hexrgb(face)
    ctx.arc(cx, cy + r * 0.12, r, 0, TAU)
    rgba(ctx, darker(c, 0.45))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, TAU)
    ctx.set_source(radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, r * 1.2,
                          [(0, lighter(c, 0.7)), (0.5, c), (1, darker(c, 0.3))]))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.78, 0, TAU)
    rgba(ctx, darker(c, 0.35), 0.8)
    ctx.set_line_width(max(1, r * 0.08))
    ctx.stroke()
    text(ctx, "$", cx, cy, r * 1.15, bold=True, colour=darker(c, 0.45))
    ctx.restore()


# ---------------------------------------------------------------- text

def set_font(ctx, size, family=SANS, bold=False, italic=False):
    ctx.select_font_face(family,
                         cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    opts = cairo.FontOptions()
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_font_options(opts)


def text_path(ctx, s, x, y, size, family=SANS, bold=False, italic=False, align="center", valign="middle"):
    """Adds the outline of s to the path; x, y is the anchor given by align/valign."""
    set_font(ctx, size, family, bold, italic)
    ext = ctx.text_extents(s)
    fe = ctx.font_extents()
    if align == "center":
        tx = x - ext.x_advance / 2
    elif align == "right":
        tx = x - ext.x_advance
    else:
        tx = x
    if valign == "middle":
        ty = y - (ext.y_bearing + ext.height / 2)
    elif valign == "baseline":
        ty = y
    else:  # top
        ty = y + fe[0]
    ctx.move_to(tx, ty)
    ctx.text_path(s)
    return ext


def text(ctx, s, x, y, size, family=SANS, bold=False, italic=False, colour="#000000",
         align="center", valign="middle", outline=None, outline_width=2.0, shadow=None, alpha=1.0):
    ctx.save()
    if shadow:
        ctx.new_path()
        text_path(ctx, s, x + shadow[0], y + shadow[1], size, family, bold, italic, align, valign)
        rgba(ctx, shadow[2], shadow[3] if len(shadow) > 3 else 0.5)
        ctx.fill()
    ctx.new_path()
    text_path(ctx, s, x, y, size, family, bold, italic, align, valign)
    if outline:
        rgba(ctx, outline, alpha)
        ctx.set_line_width(outline_width * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    if isinstance(colour, cairo.Pattern):
        ctx.set_source(colour)
    else:
        rgba(ctx, colour, alpha)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- textures

def value_noise(w, h, cell, seed, octaves=4):
    """Smooth fractal noise in [0, 1], shape (h, w)."""
    rng = np.random.RandomState(seed)
    out = np.zeros((h, w), dtype=np.float64)
    amp, total = 1.0, 0.0
    for _ in range(octaves):
        gw, gh = int(math.ceil(w / cell)) + 2, int(math.ceil(h / cell)) + 2
        grid = rng.random_sample((gh, gw))
        ys = np.arange(h) / cell
        xs = np.arange(w) / cell
        y0 = np.floor(ys).astype(int)
        x0 = np.floor(xs).astype(int)
        fy = ys - y0
        fx = xs - x0
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        a = grid[y0][:, x0]
        b = grid[y0][:, x0 + 1]
        c = grid[y0 + 1][:, x0]
        d = grid[y0 + 1][:, x0 + 1]
        top = a + (b - a) * fx[None, :]
        bot = c + (d - c) * fx[None, :]
        out += amp * (top + (bot - top) * fy[:, None])
        total += amp
        amp *= 0.5
        cell = max(1.0, cell / 2.0)
    return out / total


def grain(surface, strength, seed, cell=2.0, octaves=2):
    """Multiplies the colour of every pixel by a little noise, for paper, felt and wood."""
    arr = to_array(surface).astype(np.float64)
    n = value_noise(arr.shape[1], arr.shape[0], cell, seed, octaves)
    f = 1.0 + (n - 0.5) * 2 * strength
    arr[:, :, :3] = np.minimum(arr[:, :, :3] * f[:, :, None], arr[:, :, 3:4])
    return from_array(np.clip(arr, 0, 255).astype(np.uint8))


def noise_layer(w, h, cell, seed, colour_a, colour_b, octaves=4, alpha=1.0, contrast=1.0):
    """A surface that blends two colours by fractal noise (clouds, rock, foliage)."""
    n = value_noise(w, h, cell, seed, octaves)
    n = np.clip((n - 0.5) * contrast + 0.5, 0, 1)
    a = np.array(_col(colour_a)[:3])
    b = np.array(_col(colour_b)[:3])
    rgb = a[None, None, :] * (1 - n[:, :, None]) + b[None, None, :] * n[:, :, None]
    arr = np.zeros((h, w, 4), dtype=np.float64)
    arr[:, :, 0] = rgb[:, :, 2]
    arr[:, :, 1] = rgb[:, :, 1]
    arr[:, :, 2] = rgb[:, :, 0]
    arr[:, :, :3] *= alpha
    arr[:, :, 3] = alpha
    return from_array(np.clip(arr * 255, 0, 255).astype(np.uint8))


# ---------------------------------------------------------------- button strips

def adjust(arr, brightness=1.0, saturation=1.0, alpha=1.0, add=0.0):
    """Colour adjustment of a premultiplied BGRA array."""
    a = arr.astype(np.float64)
    al = a[:, :, 3:4]
    rgb = a[:, :, :3]
    grey = (rgb[:, :, 0:1] * 0.114 + rgb[:, :, 1:2] * 0.587 + rgb[:, :, 2:3] * 0.299)
    rgb = grey + (rgb - grey) * saturation
    rgb = rgb * brightness + add * al / 255.0
    rgb = np.clip(rgb, 0, al)
    out = np.concatenate([rgb, al], axis=2) * alpha
    return np.clip(out, 0, 255).astype(np.uint8)


def strip5(w, h, face, disabled=None):
    """A five-cell button strip: normal, hover, pressed, unused, disabled.

    face(ctx, w, h, state) draws one cell.  The hover cell is a brighter, warmer
    copy with a soft glow; the pressed cell is darker and sits two pixels lower;
    the disabled cell is grey and faded unless a custom drawing is given."""
    surf, ctx = new(w * 5, h)
    for state in range(5):
        cell, cctx = new(w, h)
        if state == 4 and disabled is not None:
            disabled(cctx, w, h)
            blit(ctx, cell, w * state, 0)
            continue
        face(cctx, w, h, state)
        arr = to_array(cell)
        if state == 1:
            arr = adjust(arr, brightness=1.12, saturation=1.1, add=14)
        elif state == 2:
            arr = adjust(arr, brightness=0.82)
            arr = np.roll(arr, 2, axis=0)
            arr[:2] = 0
        elif state == 3:
            arr = adjust(arr, brightness=0.95, saturation=0.8)
        elif state == 4:
            arr = adjust(arr, brightness=0.9, saturation=0.0, alpha=0.55)
        blit(ctx, from_array(arr), w * state, 0)
    return surf


def glow(ctx, draw_path, colour, width, steps=6, alpha=0.25):
    """A soft halo: the path stroked several times with growing width and falling alpha."""
    for i in range(steps, 0, -1):
        ctx.save()
        draw_path(ctx)
        rgba(ctx, colour, alpha * (1 - (i - 1) / steps) / 2)
        ctx.set_line_width(width * i / steps)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        ctx.restore()


def drop_shadow(ctx, draw_path, dx=0, dy=4, blur=8, alpha=0.35):
    for i in range(blur, 0, -1):
        ctx.save()
        ctx.translate(dx, dy)
        draw_path(ctx)
        rgba(ctx, (0, 0, 0), alpha / blur)
        ctx.set_line_width(i * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
