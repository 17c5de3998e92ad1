#pragma once
// The options window (state codes 4-6): the sound and music sliders with their
// skittle rows, the full-screen and cursor boxes, the twelve card backs and three
// card faces (the chosen one disabled), the way to the credits. Every change takes
// effect at once; closing the window saves the player's options.
#include <array>

#include "game/menus/MAINMENU_WINDOW.h"
#include "game/shell/VOLUME_SLIDERS.h"

class WINDOW_OPTIONS : public MAINMENU_WINDOW {
public:
    // The knobs run along the tracks from TRACK_START to TRACK_END.
    static constexpr float TRACK_START = 317.0f, TRACK_END = 673.0f;
    static constexpr float SOUND_KNOB_Y = 436.0f, MUSIC_KNOB_Y = 502.0f;
    static constexpr int32_t CARD_BACKS = 12, CARD_TYPES = 3;

    explicit WINDOW_OPTIONS(MAINMENU_HOST& menu) : MAINMENU_WINDOW(menu, MENU_OPTIONS_OPEN) {}
    void fBuild() override;
    int32_t fCloseId() const override { return ID_CLOSE; }
    // Knobs, boxes and the chosen back and face from the current player.
    void fBeforeOpen() override { fRefresh(); }
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;
    void fDraw(float offset) override;

    void fRefresh();

    enum ID : int32_t {
        ID_CLOSE = 22, ID_FULLSCREEN_OFF = 23, ID_CURSOR_OFF = 24, ID_FULLSCREEN_ON = 25, ID_CURSOR_ON = 26,
        ID_SOUND_KNOB = 27, ID_MUSIC_KNOB = 28, ID_CREDITS = 29, ID_CREDITS_CAPTION = 30, ID_TITLE = 31,
        ID_SOUND_CAPTION = 32, ID_MUSIC_CAPTION = 33, ID_FULLSCREEN_CAPTION = 34, ID_CURSOR_CAPTION = 35,
        ID_BACK_FIRST = 36, ID_TYPE_FIRST = 48,
    };

    VOLUME_SLIDERS volumes;
    // Where the knobs stand (0 sound, 1 music), and the one dragged (-1 none).
    VOLUME_SLIDERS::KNOB_PLACES knobX{&volumes};
    VOLUME_SLIDERS::HELD_KNOB draggedSlider{&volumes};
    // [0] unticked, [1] ticked.
    std::array<TVK::TC_GUI_BUTTON5*, 2> fullscreenBoxes{}, cursorBoxes{};
    std::array<TVK::TC_GUI_BUTTON5*, CARD_BACKS> backButtons{};
    std::array<TVK::TC_GUI_BUTTON5*, CARD_TYPES> typeButtons{};

private:
    void fPlaceBoxes();
    void fMarkChosen();

    std::array<std::array<TVK::TC_SPRITE*, 6>, 2> whiteSkittles{}, greenSkittlesSprites{};
    std::array<TVK::TC_SPRITE*, 2> tracks{};
    TVK::TC_SPRITE* background = nullptr;
};
