#pragma once
// Told of everything a frame draws, as it is handed to the render device: tools that
// check a screen's layout (which text stands where, over which picture) listen here.
// Nothing listens while the game is played, and then it costs one pointer test.
#include <cstdint>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"

namespace TVK {

struct TC_TEXTURE;
class TC_FONT;

class TC_DRAW_TRACE {
public:
    virtual ~TC_DRAW_TRACE() = default;
    // Vertices already placed on the screen (the object placement applied), with
    // the texture they show (null for untextured shapes) once it can be drawn.
    virtual void fOnSubmit(TC_TEXTURE* texture, uint32_t state, const TS_VERTEX* vertices, int count) = 0;
    // What is submitted between the beginning and end of a text are its glyphs;
    // a new line starts at each fOnTextLine.
    virtual void fOnTextBegin(const TC_FONT& font, const char16_t* text) = 0;
    virtual void fOnTextLine() = 0;
    virtual void fOnTextEnd() = 0;
};

// The listener of the process, null while the game is played. The render device
// reports its submissions to it and the fonts and line boxes their texts.
extern TC_DRAW_TRACE* tcDRAW_TRACE;

}  // namespace TVK
