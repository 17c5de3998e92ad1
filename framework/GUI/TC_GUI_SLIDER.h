#pragma once
// A horizontal slider: a knob on a track that sets a value from 0 (the track's
// start) to 1 (its end). The knob is a five-cell button image (normal, hover,
// pressed, unused, disabled) centred on the track, and the keyboard focus reaches
// it like any button; the track itself is the screen's own picture, the slider
// only knows where it runs (in its parent's coordinates).
//
// Mouse: a press inside the grab box around the knob takes hold of it, and the
// knob keeps its distance to the pointer; a press on the track's length within
// reach of it in height moves the knob there and, as the feel says, either sets
// the value at once or takes hold as well. A held knob follows the pointer along
// the track whatever its height (a pointer beyond an end puts it at that end), and
// letting go, wherever the pointer is, sets the value. Taking hold is reported as
// a press, which ends the group's update for this frame: one press never takes
// hold of two knobs.
//
// Keys, while the focus ring rests on the knob: Left and Right step a twentieth of
// the track, Page Down and Page Up a quarter, Home and End go to the ends; a step
// lands on the next whole step and sets the value at once. Up, Down and Tab move
// the focus on as anywhere else; Enter and Space report a click as on a button.
#include <functional>

#include "framework/GUI/TC_GUI_BUTTON5.h"

namespace TVK {

// How a slider answers the mouse.
struct TS_SLIDER_FEEL {
    // A press inside this box centred on the knob takes hold of it.
    float grabWidth = 50, grabHeight = 50;
    // A press on the track's length at most this far above or below it moves the knob there.
    float trackReach = 40;
    // Whether such a press takes hold of the knob as well (the value is then set when
    // it is let go), or sets the value at once and leaves the knob where it is.
    bool trackPressHolds = false;
};

class TC_GUI_SLIDER : public TC_GUI_BUTTON5 {
public:
    static constexpr float KEY_STEP = 0.05f, PAGE_STEP = 0.25f;

    // The knob's texture is borrowed as a button's is. The track runs from x
    // trackStart to trackEnd at height trackY; the knob starts at the start.
    TC_GUI_SLIDER(int32_t id, TC_TEXTURE* knob, float trackStart, float trackEnd, float trackY,
                  const TS_SLIDER_FEEL& feel = {});

    TS_GUI_EVENT* fUpdate() override;
    bool fUseFocusKeys() override;
    // The track's middle: the arrows find the slider below or above another one
    // wherever the knobs stand.
    TS_VEC2 fFocusPlace() override;

    // The knob placed at the value (clamped to 0-1, anything else reads 0) and any
    // hold let go, without reporting a change.
    void fSetValue(float value);
    // The knob's place along the track as a value from 0 to 1.
    float fValue() const;
    float fKnobX() const { return knobX; }
    bool fHeld() const { return held; }

    // The player has set a value: a knob let go, a track press that sets at once, a key step.
    std::function<void(TC_GUI_SLIDER&)> onChange;
    // The player has taken hold of the knob, pressed the track or stepped by a key
    // (before the change it leads to): the screen's click sound.
    std::function<void(TC_GUI_SLIDER&)> onTouch;

    const float trackStart, trackEnd, trackY;
    const TS_SLIDER_FEEL feel;

private:
    void fPlaceKnob(float x);
    void fTouched();
    void fChanged();

    float knobX;
    bool held = false;
    // Pointer x minus knob x when the knob was taken hold of.
    float grabOffset = 0;
};

}  // namespace TVK
