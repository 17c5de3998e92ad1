#pragma once
// Watches one drawn frame and says where its layout fails a reader: a text whose
// drawn box (its glyphs' visible pixels, line by line) runs into another text, stands
// partly on one picture and partly on another (it leaves its panel, or runs onto a
// picture beside it), is covered by a picture drawn after it, leaves the screen, or
// holds characters its font cannot show. A text of several lines also needs half
// a line's height clear above and below it before the next text over or under it,
// or the two read as one paragraph. What a text stands on is, pixel by pixel,
// the last picture drawn before it that shows there. A picture covering the whole
// screen (a background, or the shade under a window) or a quarter of it (a window's
// panel) starts a new layer: what lies beneath it is not judged against what lies
// on it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/TC_DRAW_TRACE.h"

namespace TVK {
class TC_RENDER;
class TC_RENDER_BACKEND_RECORDING;
}  // namespace TVK

namespace test_support {

struct LAYOUT_BOX {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool fEmpty() const { return right <= left || bottom <= top; }
};

class LAYOUT_PROBE : public TVK::TC_DRAW_TRACE {
public:
    // A drawn picture: one quad (screen corners in the sprite's order top-left,
    // top-right, bottom-right, bottom-left) with its texture coordinates.
    struct PICTURE {
        std::string name;
        int order = 0;
        TVK::TS_VERTEX corners[4];
        const std::vector<uint8_t>* alpha = nullptr;  // the texture's alpha, row by row
        int width = 0, height = 0;                    // of the texture; 0 for untextured shapes
    };
    // A drawn text: the box of each line's visible glyph pixels.
    struct TEXT {
        std::u16string text;
        int order = 0;
        std::vector<LAYOUT_BOX> lines;
        std::u16string missing;  // characters its font has no glyph for
        bool visible = false;    // drawn with some opacity
        int lineHeight = 0;      // its font's distance from line to line
    };

    // Listens to the render device from now until fStop (or destruction).
    explicit LAYOUT_PROBE(TVK::TC_RENDER* render);
    ~LAYOUT_PROBE() override;
    void fStop();
    // Forgets what was seen (call before the frame to be judged is drawn).
    void fClear();

    // The faults of what was drawn since fClear, each a line naming the texts and
    // pictures concerned, prefixed by screen.
    std::vector<std::string> fFaults(const std::string& screen) const;

    const std::vector<TEXT>& fTexts() const { return texts; }
    const std::vector<PICTURE>& fPictures() const { return pictures; }

    void fOnSubmit(TVK::TC_TEXTURE* texture, uint32_t state, const TVK::TS_VERTEX* vertices, int count) override;
    void fOnTextBegin(const TVK::TC_FONT& font, const char16_t* text) override;
    void fOnTextLine() override;
    void fOnTextEnd() override;

    // A visible pixel is one at least this opaque (0-255, texture alpha times the
    // vertex colour's alpha): a shade that lets the screen show through is not one.
    static constexpr int OPAQUE = 128;
    // Glyph pixels at least this opaque make a text's drawn box.
    static constexpr int INK = 64;
    // Room a text keeps free around its drawn box: a picture or text nearer than
    // this touches it.
    static constexpr float CLEARANCE = 2;

private:
    const std::vector<uint8_t>* fAlpha(const TVK::TC_TEXTURE* texture, int& width, int& height);
    void fAddGlyph(const TVK::TS_VERTEX* quad, const std::vector<uint8_t>* alpha, int width, int height);

    TVK::TC_RENDER* render = nullptr;
    TVK::TC_RENDER_BACKEND_RECORDING* recording = nullptr;
    TVK::TC_DRAW_TRACE* saved = nullptr;
    int order = 0;
    bool inText = false;
    std::vector<TEXT> texts;
    std::vector<PICTURE> pictures;
    // Alpha planes of the textures seen, by backend texture name.
    std::map<uint32_t, std::vector<uint8_t>> alphas;
    std::map<uint32_t, std::pair<int, int>> sizes;
    float screenWidth = 1024, screenHeight = 768;
};

// A short quotation of a text for fault lines (its first line, cut).
std::string fQuote(const std::u16string& text);

}  // namespace test_support
