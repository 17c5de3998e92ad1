// The level scene's hints: where they point, what pulses, where their panel goes
// so it hides nothing the hint asks for, and the arrow and backdrop drawn with them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "game/level/LEVEL_SCENE_PARTS.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/shell/TEXTS.h"

using namespace TVK;
using namespace level_scene;

// Hints lie over the cards: a dark panel behind them keeps every word readable
// whatever the table shows underneath.
void SCENE_CARD_GAME_LEVEL::fDrawHintBackdrop() {
    TC_FONT* font = hintLabel->fGetFont();
    TC_RENDER* render = TC_RENDER::fCurrent();
    if (!font || !render) return;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (start <= hintText.size()) {
        size_t end = hintText.find(u'\n', start);
        if (end == std::u16string::npos) end = hintText.size();
        std::u16string line = hintText.substr(start, end - start);
        widest = std::max(widest, float(font->fTextWidthW(line.c_str())));
        ++lines;
        start = end + 1;
    }
    const float padding = 12.0f;
    const float height = float(lines * font->fLineHeight());
    const TS_VEC2 centre{hintLabel->fGetTransform()->position.x,
                         hintLabel->fGetTransform()->position.y + fTextCentreOffset(font, lines)};
    render->fDrawFilledSquare(centre.x - widest / 2 - padding, centre.y - height / 2 - padding, widest + 2 * padding,
                              height + 2 * padding, 0xC0141020);
}

// How far below its anchor the middle of a centred text of so many lines lies:
// the font lifts the block by its vertical share and places glyphs by its pivot.
float SCENE_CARD_GAME_LEVEL::fTextCentreOffset(TC_FONT* font, int32_t lines) {
    if (!font) return 0;
    const float block = float(lines * font->fLineHeight());
    const float lift = font->verticalDivisor > 0 ? std::trunc(block / font->verticalDivisor) : 0;
    const float pivot = font->glyphSprite ? font->glyphSprite->transform->pivot.y : 0;
    return -lift - pivot + block / 2;
}

SCENE_CARD_GAME_LEVEL::HINT_TARGET SCENE_CARD_GAME_LEVEL::fHintTarget() const {
    HINT_TARGET target;
    if (model.currentHint == NO_HINT) return target;
    const int32_t slot = model.hintCards[0];
    if (slot >= 0 && slot < FIELD_SLOTS && model.field.cards[slot].onTable == 1) {
        const CARD& card = model.field.cards[slot];
        return HINT_TARGET{HINT_TARGET::CARD, slot, card.x, card.y, CARD_WIDTH / 2.0f, CARD_HEIGHT / 2.0f};
    }
    const CARD_STOCK& stock = model.stock;
    switch (model.currentHint) {
        case HINT_BONUS_CARD:
            if (model.hintPile >= 0 && model.hintPile < stock.pileCount) {
                const CARD& place = stock.pilePlaces[model.hintPile];
                return HINT_TARGET{HINT_TARGET::PILE, model.hintPile, place.homeX, place.homeY, CARD_WIDTH / 2.0f,
                                   CARD_HEIGHT / 2.0f};
            }
            break;
        case HINT_DEAL_STOCK:
        case HINT_NO_PAIR:
        case HINT_STOCK_EMPTY:
            return HINT_TARGET{HINT_TARGET::STOCK, 0, stock.stockX, stock.stockY, CARD_WIDTH / 2.0f, CARD_HEIGHT / 2.0f};
        case HINT_MULTIPLIER:
            return HINT_TARGET{HINT_TARGET::BUTTON, 0, 452, 24 - hudSlide.offset, 60, 24};
        case HINT_OPEN_SHOP:
            return HINT_TARGET{HINT_TARGET::BUTTON, 0, 960, 622, 40, 40};
        case HINT_BUY_JOKER:  // the shop's joker
            return HINT_TARGET{HINT_TARGET::BUTTON, 0, 657, 313, 70, 80};
        case HINT_USE_JOKER:
            return HINT_TARGET{HINT_TARGET::BUTTON, 0, 933, 713, 40, 40};
        default:
            break;
    }
    return target;
}

bool SCENE_CARD_GAME_LEVEL::fHintPulses(int32_t kind, int32_t index) const {
    if (!model.tutorial || model.currentHint == NO_HINT) return false;
    if (kind == HINT_TARGET::CARD && (index == model.hintCards[0] || index == model.hintCards[1]) && index >= 0)
        return true;
    const HINT_TARGET target = fHintTarget();
    return target.kind == kind && target.index == index && kind != HINT_TARGET::CARD;
}

void SCENE_CARD_GAME_LEVEL::fPlaceHintLabel(const HINT_TARGET& target) {
    // The panel must not hide what the hint asks the player to click: it takes the
    // first of three heights at which it keeps clear of the target.
    TC_FONT* font = hintLabel ? hintLabel->fGetFont() : nullptr;
    if (!font) return;
    int32_t lines = 1;
    float widest = 0;
    size_t start = 0;
    while (start <= hintText.size()) {
        size_t end = hintText.find(u'\n', start);
        if (end == std::u16string::npos) end = hintText.size();
        widest = std::max(widest, float(font->fTextWidthW(hintText.substr(start, end - start).c_str())));
        if (end == hintText.size()) break;
        ++lines;
        start = end + 1;
    }
    const float halfW = widest / 2 + 12, halfH = float(lines * font->fLineHeight()) / 2 + 12;
    const float centreOffset = fTextCentreOffset(font, lines);
    // What must stay visible: the target, and a second card the hint names.
    std::vector<HINT_TARGET> keepFree;
    if (target.kind != HINT_TARGET::NONE) keepFree.push_back(target);
    const int32_t second = model.hintCards[1];
    if (second >= 0 && second < FIELD_SLOTS && model.field.cards[second].onTable == 1) {
        const CARD& card = model.field.cards[second];
        keepFree.push_back(HINT_TARGET{HINT_TARGET::CARD, second, card.x, card.y, CARD_WIDTH / 2.0f, CARD_HEIGHT / 2.0f});
    }
    // Over the open shop: its three buttons and its close button.
    if (model.windowState == SHOP_OPEN) {
        keepFree.push_back(HINT_TARGET{HINT_TARGET::BUTTON, 0, 500, 313, 230, 85});
        keepFree.push_back(HINT_TARGET{HINT_TARGET::BUTTON, 0, 692, 495, 32, 32});
    }
    float chosen = 470;
    for (float centreY : {470.0f, 250.0f, 600.0f}) {
        chosen = centreY;
        bool apart = true;
        for (const HINT_TARGET& free : keepFree)
            apart = apart && (std::fabs(free.x - 512) >= halfW + free.halfW ||
                              std::fabs(free.y - centreY) >= halfH + free.halfH);
        if (apart) break;
    }
    hintLabel->fSetPosition(512, chosen - centreOffset);
    hintPanel = HINT_PANEL{512, chosen, halfW, halfH};
}

void SCENE_CARD_GAME_LEVEL::fShowHint(int32_t, const std::string& text) {
    // Hint texts mark their line breaks with "|".
    hintText = lineBreaks(fWide(text));
    if (hintLabel) hintLabel->fSetText(hintText);
}

void SCENE_CARD_GAME_LEVEL::fCloseHint(int32_t) {
    hintText.clear();
    if (hintLabel) hintLabel->fSetText(hintText);
}

// Between 100 and 255, about once a second.
uint8_t SCENE_CARD_GAME_LEVEL::fPulseAlpha() const {
    return static_cast<uint8_t>(177.5f + 77.5f * std::sin(static_cast<float>(model.levelClock) * 0.006f));
}

// What a hint names is highlighted and pointed at; its panel keeps clear of it.
void SCENE_CARD_GAME_LEVEL::fDrawHint() {
    hintPointer = HINT_POINTER{};
    if (!hintText.empty() && overlay) {
        const HINT_TARGET target = fHintTarget();
        if (model.currentHint == HINT_OPEN_SHOP) fPlace(shopButtonHighlight, 960, 622);
        if (model.currentHint == HINT_USE_JOKER) fPlace(jokerHighlight, 933, 713);
        if (target.kind != HINT_TARGET::NONE) {
            // The arrow image points up. Below a target in the upper half, above
            // (turned over) a target in the lower half, and always on the table.
            const float arrowHalfW = 32, arrowHalfH = 48, gap = 4;
            HINT_POINTER& arrow = hintPointer;
            arrow.shown = true;
            arrow.x = std::clamp(target.x, arrowHalfW, 1024 - arrowHalfW);
            if (target.y <= 384) {
                arrow.y = target.y + target.halfH + gap + arrowHalfH;
                arrow.angle = 0;
            } else {
                arrow.y = target.y - target.halfH - gap - arrowHalfH;
                arrow.angle = 3.14159265f;
            }
            arrow.y = std::clamp(arrow.y, arrowHalfH, 768 - arrowHalfH);
            fPlace(hintArrow, arrow.x, arrow.y, arrow.angle);
        }
        fPlaceHintLabel(target);
    }
}
