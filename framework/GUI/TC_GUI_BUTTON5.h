#pragma once
// An image button whose look is a strip of five equal cells side by side:
// 0 normal, 1 hover, 2 pressed, 3 unused, 4 disabled. The shown cell always
// matches the state. The button's position is the centre of its cell.
#include <memory>

#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/PRIMITIVES/TC_HIT_ZONE.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"

namespace TVK {

class TC_GUI_BUTTON5 : public TC_GUI_OBJECT {
public:
    enum STATE : int32_t { NORMAL = 0, HOVER = 1, PRESSED = 2, INERT = 3, DISABLED = 4 };

    // The texture is borrowed from the resource loader (one subscriber), and handed
    // back to it when the button is destroyed.
    TC_GUI_BUTTON5(int32_t id, TC_TEXTURE* texture);
    ~TC_GUI_BUTTON5() override;

    TS_GUI_EVENT* fUpdate() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;

    void fDisable();
    void fEnable();

    uint8_t pressed = 0;
    int32_t state = NORMAL;
    // Disabled, it still answers a press (a locked item that explains its lock):
    // the keyboard focus reaches it, and its manager reports Enter or Space on it
    // as PRESS, never as CLICK. The mouse's press on it is the screen's own affair.
    bool pressableWhenDisabled = false;
    std::unique_ptr<TC_SPRITE> image;
    TC_HIT_ZONE hitArea;
};

}  // namespace TVK
