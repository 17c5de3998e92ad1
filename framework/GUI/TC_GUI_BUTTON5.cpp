/*
 * Runs a five-cell image button. fUpdate turns the mouse position and the left button into state
 * changes and at most one event per update, and keeps the sprite's cell in step with the state;
 * fEnable and fDisable set the state from outside. The hit zone and the sprite share the widget's
 * transform, so both follow it.
 */
#include "framework/GUI/TC_GUI_BUTTON5.h"

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"

namespace TVK {

TC_GUI_BUTTON5::TC_GUI_BUTTON5(int32_t id, TC_TEXTURE* texture) : TC_GUI_OBJECT(id) {
    image = std::make_unique<TC_SPRITE>(texture, &transform);
    // One fifth of the strip: a 500-pixel-wide texture gives 100-pixel cells. The sprite's width
    // drops any fraction, while the hit zone keeps it.
    float cellWidth = texture ? texture->width * 0.2f : 0.0f;
    float cellHeight = texture ? static_cast<float>(texture->height) : 0.0f;
    hitArea = TC_HIT_ZONE(TC_HIT_ZONE::RECTANGLE, &transform, cellWidth, cellHeight);
    TVK::fSetSize(image.get(), static_cast<float>(static_cast<int>(cellWidth)), cellHeight);
    fSetAnchor(image.get(), 0);
    fSetFrame(image.get(), 5, 1, NORMAL);
}

TC_GUI_BUTTON5::~TC_GUI_BUTTON5() {
    if (image && image->texture) fCall(callbackTextureReleased, image->texture);
}

TS_GUI_EVENT* TC_GUI_BUTTON5::fUpdate() {
    event.code = GUI_EVENT::NONE;
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (!input) return nullptr;
    float mouseX = static_cast<float>(input->mouse.position.x);
    float mouseY = static_cast<float>(input->mouse.position.y);
    bool inside = fHitTest(&hitArea, mouseX, mouseY);

    if (state == NORMAL) {
        if (inside) {
            state = HOVER;
            focused = 1;
            event.code = GUI_EVENT::ENTER;
        }
    } else if (state == PRESSED) {
        if (pressed && input->fReleasedNow(KEY::LEFT_BUTTON)) {
            pressed = 0;
            state = HOVER;
            fSetFrame(image.get(), 5, 1, HOVER);
            event.code = GUI_EVENT::CLICK;
        }
    }
    // This runs after the entry check above in the same update, so a press on the frame the mouse
    // arrives turns ENTER into PRESS at once.
    if (state == HOVER || state == PRESSED) {
        if (!inside) {
            // Leaving cancels a press: no click follows.
            state = NORMAL;
            pressed = 0;
            focused = 0;
            event.code = GUI_EVENT::LEAVE;
        } else if (input->fPressedNow(KEY::LEFT_BUTTON)) {
            pressed = 1;
            state = PRESSED;
            event.code = GUI_EVENT::PRESS;
            // The pressed cell shows from the next update on.
            return &event;
        }
    }
    // Every state value passes this test, so the cell is set again on each update that does not
    // return early after a press.
    if (state <= DISABLED) fSetFrame(image.get(), 5, 1, state);
    return event.code != GUI_EVENT::NONE ? &event : nullptr;
}

void TC_GUI_BUTTON5::fDraw() { fDrawWorld(image.get()); }

// Measured from the sprite's corner vertices, so it follows the sprite's size rather than the hit
// zone's.
float TC_GUI_BUTTON5::fGetWidth() { return image->vertices[1].x - image->vertices[0].x; }

float TC_GUI_BUTTON5::fGetHeight() { return image->vertices[3].y - image->vertices[0].y; }

void TC_GUI_BUTTON5::fDisable() {
    state = DISABLED;
    pressed = 0;
    fSetFrame(image.get(), 5, 1, DISABLED);
}

void TC_GUI_BUTTON5::fEnable() {
    state = NORMAL;
    fSetFrame(image.get(), 5, 1, NORMAL);
}

}  // namespace TVK
