#pragma once
// The game's shared fonts, made once at start-up and looked up by a size key and a
// style key (colour or weight). Scenes and labels borrow them; they are freed only
// when the game shuts down, after every scene.
#include <cstddef>
#include <cstdint>

namespace TVK {
class TC_FONT;
}

constexpr int32_t SHARED_FONT_SLOTS = 28;

// Loads the "font" pack and makes every font of the table.
void loadSharedFonts();
// The same in pieces, for start-up to spread over updates: doing pieces 0 to
// sharedFontPieces() - 1 in order is loadSharedFonts(). One piece makes at most
// one font.
size_t sharedFontPieces();
void loadSharedFontPiece(size_t piece);
// Frees every font made so far; sharedFont finds none afterwards.
void releaseSharedFonts();
// The font of that size and style, or null for a pair the game does not have.
TVK::TC_FONT* sharedFont(int32_t size, int32_t style);
