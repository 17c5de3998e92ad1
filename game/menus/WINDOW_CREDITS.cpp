/*
 * Lays out the credits from a fixed table, one label per row, all at x 495, each with its row's
 * text key, font size, font variant and height. The close button is the window's only control.
 */
#include "game/menus/WINDOW_CREDITS.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "game/menus/MAINMENU_HOST.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
// One credit label: a text key, the shared font's size and variant, and the label's y.
struct CREDIT_LINE {
    const char* key;
    int32_t size, variant;
    float y;
};
// Studio names large, roles in the middle size, people small.
const CREDIT_LINE creditLines[] = {
    {"credits", 42, 0, 92},
    {"credits_quillmoor", 36, 3, 189},
    {"credits_producer", 20, 0, 235},
    {"credits_olvek_marrish", 14, 0, 260},
    {"credits_brannock", 36, 3, 333},
    {"credits_game_designer", 20, 0, 382},
    {"credits_tesk_art", 14, 0, 407},
    {"credits_2d_art", 20, 0, 454},
    {"credits_vallo", 14, 0, 479},
    {"credits_music", 20, 0, 526},
    {"credits_quorrin", 14, 0, 551},
    {"credits_tech", 20, 0, 598},
    {"credits_tavrik", 14, 0, 623},
};
}  // namespace

void WINDOW_CREDITS::fBuild() {
    fAddSprite("interface/credits background.png", 153, 45);
    // Every label shares ID_TEXT, so the event handler cannot tell the credit labels apart, and it
    // does not try.
    for (const CREDIT_LINE& line : creditLines)
        fAddLabel(ID_TEXT, sharedFont(line.size, line.variant), 495, line.y, lineBreaks(getText(line.key)));
    fAddButton(ID_CLOSE, "interface button_close.png", 688, 628);
}

// Every other event is ignored, including any click on a credit label.
void WINDOW_CREDITS::fOnEvent(const TS_GUI_EVENT& event) {
    // The credits are reached from the options, and lead back there.
    if (event.code == GUI_EVENT::CLICK && event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_OPTIONS);
    }
}
