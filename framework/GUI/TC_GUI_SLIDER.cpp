#include "framework/GUI/TC_GUI_SLIDER.h"

#include <algorithm>
#include <cmath>

#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"

namespace TVK {

namespace {
// The next whole step from value in the direction of step (a value between steps
// goes to the nearer one that way), within 0-1. The slack keeps a value a rounding
// error short of a step from counting as the step below it.
float fStepped(float value, float step) {
    constexpr float SLACK = 1e-4f;
    const float size = std::fabs(step), steps = value / size;
    const float to = step > 0 ? std::floor(steps + SLACK) + 1 : std::ceil(steps - SLACK) - 1;
    return std::clamp(to * size, 0.0f, 1.0f);
}
}  // namespace

TC_GUI_SLIDER::TC_GUI_SLIDER(int32_t id, TC_TEXTURE* knob, float trackStart, float trackEnd, float trackY,
                             const TS_SLIDER_FEEL& feel)
    : TC_GUI_BUTTON5(id, knob), trackStart(trackStart), trackEnd(std::max(trackStart, trackEnd)), trackY(trackY),
      feel(feel), knobX(trackStart) {
    fPlaceKnob(trackStart);
}

void TC_GUI_SLIDER::fPlaceKnob(float x) {
    knobX = std::clamp(x, trackStart, trackEnd);
    fSetPosition(knobX, trackY);
}

void TC_GUI_SLIDER::fSetValue(float value) {
    held = false;
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    fPlaceKnob(trackStart + (trackEnd - trackStart) * value);
}

float TC_GUI_SLIDER::fValue() const {
    if (!(trackEnd > trackStart)) return 0.0f;
    return std::clamp((knobX - trackStart) / (trackEnd - trackStart), 0.0f, 1.0f);
}

void TC_GUI_SLIDER::fTouched() {
    if (onTouch) onTouch(*this);
}

void TC_GUI_SLIDER::fChanged() {
    if (onChange) onChange(*this);
}

TS_GUI_EVENT* TC_GUI_SLIDER::fUpdate() {
    event.code = GUI_EVENT::NONE;
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (!input || state == DISABLED) {
        held = false;
        return nullptr;
    }
    const float mouseX = static_cast<float>(input->mouse.position.x);
    const float mouseY = static_cast<float>(input->mouse.position.y);
    // The pointer in the coordinates the track is given in: the window the slider
    // sits in may have been moved (slid) as a whole.
    const TS_TRANSFORM3 world = fGetWorld(transform);
    const float x = mouseX - (world.position.x - knobX), y = mouseY - (world.position.y - trackY);

    if (held) {
        fPlaceKnob(x > trackEnd ? trackEnd : x < trackStart ? trackStart : x - grabOffset);
        // Held no more, whether the release came this update or while the group was
        // not updated: the value is set where the knob stands.
        if (input->fState(KEY::LEFT_BUTTON) <= 0) {
            held = false;
            fChanged();
        }
    } else if (input->fPressedNow(KEY::LEFT_BUTTON)) {
        if (std::fabs(x - knobX) <= feel.grabWidth / 2 && std::fabs(y - trackY) <= feel.grabHeight / 2) {
            held = true;
            grabOffset = x - knobX;
            fTouched();
            event.code = GUI_EVENT::PRESS;
        } else if (x >= trackStart && x <= trackEnd && std::fabs(y - trackY) <= feel.trackReach) {
            fTouched();
            fPlaceKnob(x);
            if (feel.trackPressHolds) {
                held = true;
                grabOffset = 0;
                event.code = GUI_EVENT::PRESS;
            } else {
                fChanged();
            }
        }
    }

    state = held ? PRESSED : fHitTest(&hitArea, mouseX, mouseY) ? HOVER : NORMAL;
    fSetFrame(image.get(), 5, 1, state);
    return event.code != GUI_EVENT::NONE ? &event : nullptr;
}

TS_VEC2 TC_GUI_SLIDER::fFocusPlace() {
    const TS_TRANSFORM3 world = fGetWorld(transform);
    return {world.position.x - knobX + (trackStart + trackEnd) / 2, world.position.y};
}

bool TC_GUI_SLIDER::fUseFocusKeys() {
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (!input || held || state == DISABLED) return false;
    const float value = fValue();
    float to = value;
    if (input->fPressedNow(KEY::LEFT)) to = fStepped(value, -KEY_STEP);
    else if (input->fPressedNow(KEY::RIGHT)) to = fStepped(value, KEY_STEP);
    else if (input->fPressedNow(KEY::PAGE_DOWN)) to = fStepped(value, -PAGE_STEP);
    else if (input->fPressedNow(KEY::PAGE_UP)) to = fStepped(value, PAGE_STEP);
    else if (input->fPressedNow(KEY::HOME)) to = 0.0f;
    else if (input->fPressedNow(KEY::END)) to = 1.0f;
    else return false;
    // At an end the key is still the slider's: the focus does not leave sideways.
    if (to == value) return true;
    fTouched();
    fSetValue(to);
    fChanged();
    return true;
}

}  // namespace TVK
