#pragma once
// Every panel of the game (menu buttons, windows, dialogs, head-up display) slides
// the same way: an offset runs from the slide distance (out of sight) down to 0 (in
// place) while the panel opens, and back up while it closes, each in 0.3 s. The
// scene draws the panel at its base position plus or minus the offset, whichever
// side it slides from. Scenes keep their own state codes for what a panel means;
// this only moves it.
#include <algorithm>
#include <cstdint>

class SLIDE_PANEL {
public:
    enum STATE : int32_t { CLOSED = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };
    static constexpr float SLIDE_SECONDS = 0.3f;

    explicit SLIDE_PANEL(float distance = 700.0f, float seconds = SLIDE_SECONDS)
        : distance(distance), seconds(seconds), offset(distance) {}

    // Starts sliding in from out of sight.
    void fOpen() {
        state = OPENING;
        offset = distance;
    }
    // Starts sliding out from its place.
    void fClose() {
        state = CLOSING;
        offset = 0;
    }
    // Puts the panel in place, or out of sight, at once.
    void fSetOpen() {
        state = OPEN;
        offset = 0;
    }
    void fSetClosed() {
        state = CLOSED;
        offset = distance;
    }

    // Moves the panel by `step` seconds of its slide. Returns true on the step that
    // ends a slide (the state is then OPEN or CLOSED), so the caller can run what
    // waits for it exactly once.
    bool fAdvance(float step) {
        const float speed = distance / seconds;
        if (state == OPENING) {
            offset = std::max(0.0f, offset - speed * step);
            if (offset <= 0) {
                state = OPEN;
                return true;
            }
        } else if (state == CLOSING) {
            offset = std::min(distance, offset + speed * step);
            if (offset >= distance) {
                state = CLOSED;
                return true;
            }
        }
        return false;
    }

    bool fIsShown() const { return state != CLOSED; }
    bool fIsMoving() const { return state == OPENING || state == CLOSING; }

    float distance;
    float seconds;
    float offset;  // 0: in place; distance: out of sight
    STATE state = CLOSED;
};
