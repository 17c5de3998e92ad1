/*
 * Base of the main menu's windows: it holds a window's widget group and the sprites it adds, turns
 * its slide state into the menu's window state code, and passes closing and click sounds to the
 * hosting menu. Each sprite is stored with its resting place, so a draw can put it at y minus the
 * slide offset, and the group is shifted by the same amount. On destruction the group goes first,
 * then one image subscription is handed back for each sprite texture.
 */
#include "game/menus/MAINMENU_WINDOW.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/menus/MAINMENU_HOST.h"
#include "game/shell/SHARED_SOUNDS.h"

using namespace TVK;

MAINMENU_WINDOW::MAINMENU_WINDOW(MAINMENU_HOST& menu, int32_t openCode)
    : openCode(openCode), menu(menu), group(std::make_unique<TC_GUI_MANAGER>()) {}

MAINMENU_WINDOW::~MAINMENU_WINDOW() {
    // The group hands its buttons' images back as it goes; the sprites' images were
    // taken one subscriber each.
    group.reset();
    if (tcRESOURCE_LOADER)
        for (PLACED_SPRITE& placed : sprites)
            if (placed.sprite->texture) tcRESOURCE_LOADER->fUnscribeImage(placed.sprite->texture);
    sprites.clear();
}

// For the change-player window (open code 1) this gives 1 when open, 2 while sliding in, 3 while
// sliding out, and 0 when closed. The open codes are spaced by 3, so no two windows share a code.
int32_t MAINMENU_WINDOW::fStateCode() const {
    switch (slide.state) {
        case SLIDE_PANEL::OPEN: return openCode;
        case SLIDE_PANEL::OPENING: return openCode + MENU_SLIDING_IN;
        case SLIDE_PANEL::CLOSING: return openCode + MENU_SLIDING_OUT;
        default: return 0;
    }
}

// The sprites are drawn in the order they were added, then the group over them.
void MAINMENU_WINDOW::fDraw(float offset) {
    for (PLACED_SPRITE& placed : sprites) fDrawSprite(placed.sprite.get(), offset);
    group->fSetPosition(0, -offset);
    group->fDraw();
}

void MAINMENU_WINDOW::fCloseTo(int32_t nextView) { menu.fCloseWindow(nextView); }

void MAINMENU_WINDOW::fClickSound() { menu.fPlay(SOUND_BUTTON_CLICK); }

// The pointer returned stays valid while the window lives: the vector holds unique_ptrs, so
// growing it moves the pointers, not the sprites. The stored x and y are what fDrawSprite places
// the sprite by.
TC_SPRITE* MAINMENU_WINDOW::fAddSprite(const std::string& image, float x, float y) {
    TC_TEXTURE* texture = tcGAME ? tcGAME->fGetImage(image) : nullptr;
    auto sprite = std::make_unique<TC_SPRITE>(texture);
    fSetAnchor(sprite.get(), 1);
    fSetPosition(sprite.get(), x, y);
    TC_SPRITE* raw = sprite.get();
    sprites.push_back({std::move(sprite), x, y});
    return raw;
}

TC_GUI_BUTTON5* MAINMENU_WINDOW::fAddButton(int32_t id, const std::string& image, float x, float y) {
    auto* button = new TC_GUI_BUTTON5(id, tcGAME ? tcGAME->fGetImage(image) : nullptr);
    button->fSetPosition(x, y);
    group->fAdd(button);
    return button;
}

// With a parent the label becomes the button's child and is not added to the group itself.
TC_GUI_WLABEL* MAINMENU_WINDOW::fAddLabel(int32_t id, TC_FONT* font, float x, float y, const std::u16string& text,
                                          int32_t alignment, TC_GUI_BUTTON5* parent) {
    auto* label = new TC_GUI_WLABEL(id, font, text);
    label->fSetPosition(x, y);
    label->fSetAlignment(alignment);
    if (parent) parent->fAddChild(label);
    else group->fAdd(label);
    return label;
}

// The sprite is found by pointer in a linear search; one that was not added through fAddSprite is
// not drawn.
void MAINMENU_WINDOW::fDrawSprite(TC_SPRITE* sprite, float offset) {
    for (PLACED_SPRITE& placed : sprites)
        if (placed.sprite.get() == sprite) {
            fSetPosition(sprite, placed.x, placed.y - offset);
            fDrawWorld(sprite);
            return;
        }
}
