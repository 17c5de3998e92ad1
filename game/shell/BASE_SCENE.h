#pragma once
// The one current scene receives every update, draw and input event once the
// intro has ended. A scene leaves by constructing its successor, making it
// current, calling its fInit and deleting itself (see switchScene).

class BASE_SCENE {
public:
    virtual ~BASE_SCENE() = default;
    virtual void fUpdate() {}
    virtual void fDraw() {}
    virtual void fInit() = 0;
    virtual void fReservedA() {}
    virtual void fOnMouseMove() {}
    virtual void fReservedB() {}
    virtual void fReservedC() {}
    // Virtual-key code; mouse buttons arrive as 1, 2 and 4. Key repeats arrive too.
    virtual void fOnKeyDown(int code) {}
    virtual void fOnKeyUp(int code) {}
    virtual void fReservedD() {}
    // The engine reported an error; the text is the engine's last-error string.
    virtual void fOnError(void* argument) {}
    // The display switched between full screen and a window by the desktop's
    // shortcut (F11, Alt+Enter): whatever shows the player's choice follows it.
    virtual void fOnDisplayModeChanged() {}
};
