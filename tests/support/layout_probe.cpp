/*
 * Records what a frame draws so that tests can find layout faults on a screen. Installed as the
 * global draw trace, the probe gets each submitted batch of quads and the begin, line and end
 * marks of each text. Quads inside a text grow the current line's ink box. Other quads become
 * pictures that keep their corners and, when the device is the recording backend, the alpha plane
 * of their texture. A full-screen or large solid quad drops everything recorded before it, and
 * fFaults then checks the recorded texts against the screen, each other and the pictures under and
 * over them.
 */
#include "layout_probe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"

using namespace TVK;

namespace test_support {

namespace {

// Only triangle batches are read as quads; the primitive kind sits in the state bits selected by
// KIND_MASK.
bool fTriangleQuad(uint32_t state) {
    const uint32_t kind = (state & RENDER_STATE::KIND_MASK) >> RENDER_STATE::KIND_SHIFT;
    return kind == uint32_t(TE_PRIMITIVE::TRIANGLES);
}

// Alpha is the top byte of the packed colour, so 0xFF000000 gives 255.
int fAlphaOf(TS_COLOR color) { return int(color >> 24); }

// Barycentric weights of p in the triangle a, b, c; false when outside.
bool fWeights(float px, float py, const TS_VERTEX& a, const TS_VERTEX& b, const TS_VERTEX& c, float& wa, float& wb,
              float& wc) {
    // d is twice the signed area of a, b, c; near zero the triangle is degenerate and no weights
    // exist.
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::fabs(d) < 1e-6f) return false;
    wa = ((b.y - c.y) * (px - c.x) + (c.x - b.x) * (py - c.y)) / d;
    wb = ((c.y - a.y) * (px - c.x) + (a.x - c.x) * (py - c.y)) / d;
    wc = 1 - wa - wb;
    // A small negative tolerance keeps points on a shared edge inside, so the diagonal between the
    // two halves of a quad leaves no gap.
    const float e = -1e-4f;
    return wa >= e && wb >= e && wc >= e;
}

// How opaque the picture is at the screen point (0-255); 0 outside it.
int fOpacityAt(const LAYOUT_PROBE::PICTURE& picture, float px, float py) {
    const TS_VERTEX* q = picture.corners;
    float wa, wb, wc;
    // The quad is tried as triangles 0-1-2 and then 0-2-3, split along its 0-2 diagonal.
    const TS_VERTEX *a = &q[0], *b = &q[1], *c = &q[2];
    if (!fWeights(px, py, *a, *b, *c, wa, wb, wc)) {
        b = &q[2];
        c = &q[3];
        if (!fWeights(px, py, *a, *b, *c, wa, wb, wc)) return 0;
    }
    // Vertex alpha is interpolated over the triangle, so a gradient quad fades between its
    // corners.
    const float vertexAlpha = wa * float(fAlphaOf(a->color)) + wb * float(fAlphaOf(b->color)) + wc * float(fAlphaOf(c->color));
    // Without a texture alpha plane the vertex alpha alone decides.
    if (!picture.alpha || picture.width <= 0 || picture.height <= 0) return int(vertexAlpha);
    const float u = wa * a->u + wb * b->u + wc * c->u, v = wa * a->v + wb * b->v + wc * c->v;
    // The texel is picked by nearest sampling and clamped, so u of exactly 1 reads the last column
    // instead of one past it.
    const int tx = std::clamp(int(std::floor(u * float(picture.width))), 0, picture.width - 1);
    const int ty = std::clamp(int(std::floor(v * float(picture.height))), 0, picture.height - 1);
    // Texel and vertex alpha multiply: texel 128 under vertex alpha 255 gives 128, and under
    // vertex alpha 128 gives 64.
    const int texel = (*picture.alpha)[size_t(ty) * size_t(picture.width) + size_t(tx)];
    return int(float(texel) * vertexAlpha / 255.0f);
}

// The axis-aligned box around the four corners, used as a quick reject before the barycentric
// test.
LAYOUT_BOX fBounds(const TS_VERTEX* q) {
    LAYOUT_BOX box{q[0].x, q[0].y, q[0].x, q[0].y};
    for (int i = 1; i < 4; ++i) {
        box.left = std::min(box.left, q[i].x);
        box.right = std::max(box.right, q[i].x);
        box.top = std::min(box.top, q[i].y);
        box.bottom = std::max(box.bottom, q[i].y);
    }
    return box;
}

// An empty box leaves the other unchanged, so a line's box can start empty and grow glyph by
// glyph.
LAYOUT_BOX fUnite(const LAYOUT_BOX& a, const LAYOUT_BOX& b) {
    if (a.fEmpty()) return b;
    if (b.fEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Boxes that don't overlap give left above right or top above bottom, which callers test with
// fEmpty.
LAYOUT_BOX fIntersect(const LAYOUT_BOX& a, const LAYOUT_BOX& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

LAYOUT_BOX fGrown(const LAYOUT_BOX& box, float by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// Corners are rounded to whole pixels for fault messages.
std::string fBoxText(const LAYOUT_BOX& box) {
    std::ostringstream out;
    out << "(" << std::lround(box.left) << "," << std::lround(box.top) << ")-(" << std::lround(box.right) << ","
        << std::lround(box.bottom) << ")";
    return out.str();
}

// Each UTF-16 unit is encoded on its own as one to three UTF-8 bytes.
std::string fUtf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The 1-based line number is added only when the text has more than one line.
std::string fLineName(const LAYOUT_PROBE::TEXT& text, size_t line) {
    std::string name = fQuote(text.text);
    if (text.lines.size() > 1) name += " (line " + std::to_string(line + 1) + ")";
    return name;
}

// Pixels of the box (by their centres) where the picture is visible, and the
// pixels of the box in all.
void fCoverage(const LAYOUT_PROBE::PICTURE& picture, const LAYOUT_BOX& box, int& covered, int& total) {
    covered = total = 0;
    const LAYOUT_BOX bounds = fBounds(picture.corners);
    // Only pixels whose centres fall inside the box count: a left of 10.2 gives ceil(9.7) = 10
    // (centre 10.5), and a right of 20.4 gives floor(19.9) = 19 (centre 19.5).
    const int left = int(std::ceil(box.left - 0.5f)), right = int(std::floor(box.right - 0.5f));
    const int top = int(std::ceil(box.top - 0.5f)), bottom = int(std::floor(box.bottom - 0.5f));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            ++total;
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Centres outside the picture's bounds are counted in total but skip the costlier
            // opacity test.
            if (px < bounds.left || px > bounds.right || py < bounds.top || py > bounds.bottom) continue;
            if (fOpacityAt(picture, px, py) >= LAYOUT_PROBE::OPAQUE) ++covered;
        }
    }
}

// For each pixel of the box (by its centre), the index of the last picture drawn
// before order that shows there (-1 for none), counted by picture.
void fGrounds(const std::vector<LAYOUT_PROBE::PICTURE>& pictures, int order, const LAYOUT_BOX& box,
              std::map<int, int>& grounds) {
    // Pictures are stored in drawing order, so the scan can stop at the first one drawn after the
    // text.
    std::vector<int> under;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].order > order) break;
        if (!fIntersect(fBounds(pictures[i].corners), box).fEmpty()) under.push_back(int(i));
    }
    const int left = int(std::ceil(box.left - 0.5f)), right = int(std::floor(box.right - 0.5f));
    const int top = int(std::ceil(box.top - 0.5f)), bottom = int(std::floor(box.bottom - 0.5f));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            int ground = -1;
            // Walking backwards finds the latest opaque picture first, which is the one seen at
            // that pixel.
            for (auto i = under.rbegin(); i != under.rend(); ++i) {
                const LAYOUT_PROBE::PICTURE& picture = pictures[size_t(*i)];
                const LAYOUT_BOX bounds = fBounds(picture.corners);
                if (px < bounds.left || px > bounds.right || py < bounds.top || py > bounds.bottom) continue;
                if (fOpacityAt(picture, px, py) >= LAYOUT_PROBE::OPAQUE) {
                    ground = *i;
                    break;
                }
            }
            // grounds maps a picture index, or -1 for the bare screen, to its pixel count.
            ++grounds[ground];
        }
    }
}

}  // namespace

// Only the first line is quoted; over 40 units it is cut to 37 plus "...".
std::string fQuote(const std::u16string& text) {
    std::u16string first = text.substr(0, text.find(u'\n'));
    if (first.size() > 40) first = first.substr(0, 37) + u"...";
    return "\"" + fUtf8(first) + "\"";
}

// With a null render nothing is installed and the probe records nothing.
LAYOUT_PROBE::LAYOUT_PROBE(TC_RENDER* render) : render(render) {
    if (!render) return;
    saved = tcDRAW_TRACE;
    tcDRAW_TRACE = this;
    // recording stays null on any other backend, and then no texture alpha is available.
    recording = dynamic_cast<TC_RENDER_BACKEND_RECORDING*>(render->fDevice());
    screenWidth = float(render->logicalWidth);
    screenHeight = float(render->logicalHeight);
}

LAYOUT_PROBE::~LAYOUT_PROBE() { fStop(); }

void LAYOUT_PROBE::fStop() {
    // The previous trace is restored only if this probe is still installed, so a later probe's
    // hook is not overwritten.
    if (render && tcDRAW_TRACE == this) tcDRAW_TRACE = saved;
    render = nullptr;
}

// Clearing alphas here keeps the pointers held by pictures from outliving their planes; the screen
// size is reread in case it changed.
void LAYOUT_PROBE::fClear() {
    texts.clear();
    pictures.clear();
    alphas.clear();
    sizes.clear();
    order = 0;
    inText = false;
    if (render) {
        screenWidth = float(render->logicalWidth);
        screenHeight = float(render->logicalHeight);
    }
}

// Returns the texture's alpha plane with its size, or null with width and height 0 when there is
// no texture, no recording backend or no recorded pixels.
const std::vector<uint8_t>* LAYOUT_PROBE::fAlpha(const TC_TEXTURE* texture, int& width, int& height) {
    width = height = 0;
    if (!texture || !recording || texture->handle == 0) return nullptr;
    // Planes are cached per texture handle, so each texture is converted once until fClear.
    auto known = alphas.find(texture->handle);
    if (known == alphas.end()) {
        auto found = recording->textures.find(texture->handle);
        if (found == recording->textures.end()) return nullptr;
        std::vector<uint8_t> plane(found->second.pixels.size());
        for (size_t i = 0; i < plane.size(); ++i) plane[i] = uint8_t(found->second.pixels[i] >> 24);
        sizes[texture->handle] = {found->second.width, found->second.height};
        known = alphas.emplace(texture->handle, std::move(plane)).first;
    }
    width = sizes[texture->handle].first;
    height = sizes[texture->handle].second;
    return &known->second;
}

// Grows the current line of the last text by the glyph's ink, meaning its texels with alpha of at
// least INK, and not by its whole cell.
void LAYOUT_PROBE::fAddGlyph(const TS_VERTEX* q, const std::vector<uint8_t>* alpha, int width, int height) {
    TEXT& text = texts.back();
    // One corner with alpha above zero is enough to make the text visible.
    if (fAlphaOf(q[0].color) > 0) text.visible = true;
    LAYOUT_BOX quad = fBounds(q);
    LAYOUT_BOX ink;
    if (alpha && width > 0 && height > 0) {
        // The glyph's cell on the page, and the part of it that shows.
        const float u0 = std::min(q[0].u, q[2].u), u1 = std::max(q[0].u, q[2].u);
        const float v0 = std::min(q[0].v, q[2].v), v1 = std::max(q[0].v, q[2].v);
        // Corners 0 and 2 are opposite, so their UVs span the glyph's cell on the texture page.
        const int x0 = int(std::lround(u0 * float(width))), x1 = int(std::lround(u1 * float(width)));
        const int y0 = int(std::lround(v0 * float(height))), y1 = int(std::lround(v1 * float(height)));
        // Ink starts as an inverted box so that a cell with no ink stays inverted.
        int inkLeft = x1, inkRight = x0 - 1, inkTop = y1, inkBottom = y0 - 1;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                if ((*alpha)[size_t(y) * size_t(width) + size_t(x)] >= INK) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        // Blank glyphs such as spaces add nothing, so trailing spaces don't widen a line.
        if (inkRight < inkLeft || x1 <= x0 || y1 <= y0) return;  // a blank
        // Texels map back to screen pixels by scale: a 16 px quad over an 8-texel cell gives sx 2,
        // and ink in texels x0+2 to x0+5 spans quad.left+4 to quad.left+12.
        const float sx = (quad.right - quad.left) / float(x1 - x0), sy = (quad.bottom - quad.top) / float(y1 - y0);
        ink = {quad.left + float(inkLeft - x0) * sx, quad.top + float(inkTop - y0) * sy,
               quad.left + float(inkRight + 1 - x0) * sx, quad.top + float(inkBottom + 1 - y0) * sy};
    } else {
        ink = quad;
    }
    text.lines.back() = fUnite(text.lines.back(), ink);
}

void LAYOUT_PROBE::fOnSubmit(TC_TEXTURE* texture, uint32_t state, const TS_VERTEX* vertices, int count) {
    // Fewer than four vertices make no quad; a trailing group of fewer than four is dropped too.
    if (!fTriangleQuad(state) || count < 4) return;
    int width = 0, height = 0;
    const std::vector<uint8_t>* alpha = fAlpha(texture, width, height);
    for (int q = 0; q + 3 < count; q += 4) {
        // Between fOnTextBegin and fOnTextEnd every quad is a glyph, not a picture.
        if (inText) {
            fAddGlyph(vertices + q, alpha, width, height);
            continue;
        }
        PICTURE picture;
        picture.order = order++;
        std::copy(vertices + q, vertices + q + 4, picture.corners);
        picture.alpha = alpha;
        picture.width = width;
        picture.height = height;
        // Untextured quads are called shape; textured ones use their source file or else their
        // caption.
        picture.name = !texture ? "shape" : !texture->sourceFile.empty() ? texture->sourceFile : texture->caption;
        const LAYOUT_BOX bounds = fBounds(picture.corners);
        // Something over the whole screen (a background, a shade), or a window's
        // panel (a quarter of the screen or more, drawn solid): what was drawn
        // before lies beneath it.
        const bool whole = bounds.left <= 0.5f && bounds.top <= 0.5f && bounds.right >= screenWidth - 0.5f &&
                           bounds.bottom >= screenHeight - 0.5f;
        // (What lies beyond the screen's edges, such as the images filling the bars
        // beside a full-screen game, does not count.)
        const LAYOUT_BOX shown = fIntersect(bounds, {0, 0, screenWidth, screenHeight});
        const float area = shown.fEmpty() ? 0.0f : (shown.right - shown.left) * (shown.bottom - shown.top);
        // Only corner 0's alpha decides whether a panel is solid.
        const bool panel = area >= 0.25f * screenWidth * screenHeight && fAlphaOf(picture.corners[0].color) >= OPAQUE;
        // Earlier texts and pictures are dropped because the new quad hides them; order keeps
        // counting, so later order comparisons still hold.
        if (whole || panel) {
            texts.clear();
            pictures.clear();
        }
        pictures.push_back(std::move(picture));
    }
}

// Opens a text whose glyph quads follow; the first line's box starts empty.
void LAYOUT_PROBE::fOnTextBegin(const TC_FONT& font, const char16_t* text) {
    TEXT entry;
    entry.text = text ? text : u"";
    entry.order = order++;
    entry.lines.emplace_back();
    entry.lineHeight = font.fLineHeight();
    // Each character the font lacks is listed once; newlines are skipped because they only break
    // lines.
    for (char16_t c : entry.text)
        if (c != u'\n' && !font.fHasGlyph(c) && entry.missing.find(c) == std::u16string::npos) entry.missing.push_back(c);
    texts.push_back(std::move(entry));
    inText = true;
}

// Marks are ignored outside a text so a stray line break does not touch an earlier text.
void LAYOUT_PROBE::fOnTextLine() {
    if (inText) texts.back().lines.emplace_back();
}

void LAYOUT_PROBE::fOnTextEnd() { inText = false; }

// Returns one message per fault, each prefixed with screen; texts never seen or placed wholly off
// screen are skipped.
std::vector<std::string> LAYOUT_PROBE::fFaults(const std::string& screen) const {
    std::vector<std::string> faults;
    const LAYOUT_BOX whole{0, 0, screenWidth, screenHeight};
    auto onScreen = [&](const LAYOUT_BOX& box) { return !box.fEmpty() && !fIntersect(box, whole).fEmpty(); };
    for (size_t i = 0; i < texts.size(); ++i) {
        const TEXT& text = texts[i];
        if (!text.visible) continue;
        bool shown = false;
        for (const LAYOUT_BOX& line : text.lines) shown = shown || onScreen(line);
        if (!shown) continue;  // parked off the screen
        if (!text.missing.empty())
            faults.push_back(screen + ": text " + fQuote(text.text) + " has characters its font cannot show: " +
                             fQuote(text.missing));
        for (size_t l = 0; l < text.lines.size(); ++l) {
            const LAYOUT_BOX& line = text.lines[l];
            if (!onScreen(line)) continue;
            const LAYOUT_BOX inside = fIntersect(line, whole);
            // A line is said to leave the screen when its clipped box is more than half a pixel
            // smaller on any side.
            if (inside.left > line.left + 0.5f || inside.top > line.top + 0.5f || inside.right < line.right - 0.5f ||
                inside.bottom < line.bottom - 0.5f)
                faults.push_back(screen + ": text " + fLineName(text, l) + " " + fBoxText(line) + " leaves the screen");
            // Other texts drawn later (each pair once).
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const TEXT& other = texts[j];
                if (!other.visible) continue;
                for (size_t m = 0; m < other.lines.size(); ++m) {
                    const LAYOUT_BOX& otherLine = other.lines[m];
                    // Lines closer than CLEARANCE already count as running into each other.
                    const LAYOUT_BOX overlap = fIntersect(fGrown(line, CLEARANCE), otherLine);
                    if (overlap.right - overlap.left >= 0.5f && overlap.bottom - overlap.top >= 0.5f) {
                        faults.push_back(screen + ": text " + fLineName(text, l) + " " + fBoxText(line) +
                                         " runs into text " + fLineName(other, m) + " " + fBoxText(otherLine));
                        continue;
                    }
                    // Stacked (sharing some width) with a paragraph of several lines
                    // at the facing ends: a line's height must stay clear between.
                    const bool stacked = std::min(line.right, otherLine.right) - std::max(line.left, otherLine.left) > 0;
                    // Only the first or last lines of each text face the other text.
                    const bool facing = (l == 0 || l + 1 == text.lines.size()) && (m == 0 || m + 1 == other.lines.size());
                    // Two single-line texts are never checked for spacing.
                    if (!stacked || !facing || (text.lines.size() < 2 && other.lines.size() < 2)) continue;
                    const float gap = std::max(otherLine.top - line.bottom, line.top - otherLine.bottom);
                    const int ownLines = text.lines.size() > 1 ? text.lineHeight : 0;
                    const int otherLines = other.lines.size() > 1 ? other.lineHeight : 0;
                    // Half the larger line height of the multi-line texts: line heights 20 and 0
                    // need 10 px, so a gap of 6 is a fault.
                    const float needed = 0.5f * float(std::max(ownLines, otherLines));
                    // A negative gap means the lines sit side by side, not one above the other,
                    // and is not checked.
                    if (gap >= 0 && gap < needed)
                        faults.push_back(screen + ": text " + fLineName(text, l) + " " + fBoxText(line) + " and text " +
                                         fLineName(other, m) + " " + fBoxText(otherLine) + " are " +
                                         std::to_string(int(gap)) + " px apart, less than half a line (" +
                                         std::to_string(int(needed)) + " px): they read as one");
                }
            }
            // What the text stands on, pixel by pixel: the last picture drawn before
            // it that shows there. A text on one ground sits on its panel, button or
            // strip; on two it runs off its panel or onto a picture beside it.
            std::map<int, int> grounds;
            fGrounds(pictures, text.order, fGrown(line, CLEARANCE), grounds);
            // One ground, even the bare screen, is fine; two or more are listed with their pixel
            // counts.
            if (grounds.size() > 1) {
                std::string across;
                for (const auto& [index, pixels] : grounds) {
                    if (!across.empty()) across += " and ";
                    across += index < 0 ? std::string("the bare screen")
                                        : pictures[size_t(index)].name + " " + fBoxText(fBounds(pictures[size_t(index)].corners));
                    across += " (" + std::to_string(pixels) + " px)";
                }
                faults.push_back(screen + ": text " + fLineName(text, l) + " " + fBoxText(line) + " lies across " + across);
            }
            for (const PICTURE& picture : pictures) {
                // Texts and pictures share the order counter, so what passes here was drawn after
                // the text.
                if (picture.order < text.order) continue;
                int covered = 0, total = 0;
                // Only pictures that reach the grown line on screen are checked pixel by pixel; a
                // single covered pixel is a fault.
                if (!onScreen(fIntersect(fGrown(line, CLEARANCE), fBounds(picture.corners)))) continue;
                fCoverage(picture, fGrown(line, CLEARANCE), covered, total);
                if (covered > 0)
                    faults.push_back(screen + ": picture " + picture.name + " " + fBoxText(fBounds(picture.corners)) +
                                     " covers text " + fLineName(text, l) + " " + fBoxText(line));
            }
        }
    }
    return faults;
}

}  // namespace test_support
