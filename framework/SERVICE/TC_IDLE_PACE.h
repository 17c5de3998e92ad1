#pragma once
// How the main loop paces itself while the picture stands still. A frame equal to
// the last one shown is already neither drawn nor presented; once the picture has
// not changed for half a second and no input came, the loop also stops waking sixty
// times a second. It rests until input arrives or a tenth of a second has passed,
// then runs the updates that fell due meanwhile one after another, each with its
// ordinary step, and draws once. Every timer keeps its time and the count of
// updates per second (the step the scenes move by) stays what it was; what a timer
// changes on screen shows at most one rest late.
namespace TVK {

class TC_IDLE_PACE {
public:
    // Half a second of unchanged frames at sixty a second.
    static constexpr int STILL_FRAMES_BEFORE_REST = 30;
    // Long enough to save the wake-ups, short enough that a clock or a hint timer on
    // screen still moves on time to the eye, and that a termination signal (which
    // does not end a wait) is answered at once.
    static constexpr double REST_SECONDS = 0.1;

    // A frame went through the render device: changed or equal to the last one shown.
    void fFrameDrawn(bool changed) { stillFrames = changed ? 0 : stillFrames + 1; }
    // Any window-system event (a key, the mouse, the window) ends the stillness.
    void fEventArrived() { stillFrames = 0; }
    bool fResting() const { return stillFrames >= STILL_FRAMES_BEFORE_REST; }
    // How long an early pass waits: until the next update is due, or a whole rest.
    double fWaitSeconds(double untilDue) const {
        return fResting() && untilDue < REST_SECONDS ? REST_SECONDS : untilDue;
    }

    int stillFrames = 0;
    // A rest was taken: the updates it let fall due run before the next frame.
    bool catchingUp = false;
};

}  // namespace TVK
