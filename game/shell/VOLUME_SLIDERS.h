#pragma once
// The sound and music sliders of an options window, the main menu's and the
// level's alike: their knobs stand at the current player's volumes, a value the
// player sets becomes his volume at once (logged and applied as PLAYER_OPTIONS
// says), and touching a knob plays the window's click sound. The windows differ
// only in where the tracks run and in how a press feels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/GUI/TC_GUI_SLIDER.h"

namespace TVK {
class TC_GUI_MANAGER;
}

class VOLUME_SLIDERS {
public:
    struct LAYOUT {
        float trackStart = 0, trackEnd = 0;
        std::array<float, 2> trackY{};  // sound, music
        TVK::TS_SLIDER_FEEL feel;
    };

    // The two knobs (sound, then music, with those ids) join the group in that
    // order; click plays the window's click sound.
    void fBuild(TVK::TC_GUI_MANAGER& group, const std::array<int32_t, 2>& ids, const std::string& knobImage,
                const LAYOUT& layout, std::function<void()> click);
    // The knobs at the current player's volumes, none held.
    void fRefresh();
    // -1 when no knob is held, else the held one (0 sound, 1 music).
    int32_t fHeld() const;
    bool fOwns(int32_t id) const;

    // The knobs' places along their tracks, read by index (0 sound, 1 music).
    struct KNOB_PLACES {
        const VOLUME_SLIDERS* sliders;
        float operator[](std::size_t index) const;
    };
    // The held knob as fHeld gives it, read as a number.
    struct HELD_KNOB {
        const VOLUME_SLIDERS* sliders;
        operator int32_t() const { return sliders->fHeld(); }
    };

    std::array<TVK::TC_GUI_SLIDER*, 2> sliders{};
};
