#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PRIMITIVES/TC_RANDOM.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "framework/SOUND/TC_MIXER.h"

namespace TVK {

TC_GAME* tcGAME = nullptr;
TC_INPUT* tcINPUT = nullptr;
TC_WINDOW* tcWINDOW = nullptr;
TC_RENDER* tcRENDER = nullptr;
TC_TIMER* tcTIMER = nullptr;
TC_RANDOM* tcRANDOM = nullptr;
TC_MIXER* tcSOUND = nullptr;
TC_RESOURCE_LOADER* tcRESOURCE_LOADER = nullptr;
TC_FILE_SYSTEM* tcFILE_SYSTEM = nullptr;
float frameDelta = 0;
TC_CALLBACK* engineTextureReleased = nullptr;

namespace {

// The clock counts whole milliseconds and the accumulator sums them as floats: a
// remainder far below anything a sleep can honour is rounding, and the update is due.
// Sleeping it off would only repeat passes until the clock ticks over.
constexpr float dueTolerance = 0.00005f;

// Longer than any frame of a running game: fifteen updates at sixty per second.
constexpr float STALL_SECONDS = 0.25f;

// Whether an update ran since the last draw step, and the time those updates
// covered. The draw accumulator takes the delta of each update once: adding it again
// on passes where the update step only slept would count the same time twice and draw
// at twice the target rate, and leaving out the updates run while catching up after
// a rest would hold the frames back.
bool updateSinceLastDraw = false;
float timeSinceLastDraw = 0;

// Frames still to be drawn whatever they hold after the window changed size.
constexpr int FRAMES_AFTER_RESIZE = 15;
int framesToRedraw = 0;

}  // namespace

TC_GAME::TC_GAME() {
    fLog("Game construction ");
    tcINPUT = nullptr;
    tcWINDOW = nullptr;
    tcRENDER = nullptr;
    tcTIMER = nullptr;
    tcRANDOM = nullptr;
    tcSOUND = nullptr;
    tcRESOURCE_LOADER = nullptr;
    tcFILE_SYSTEM = fGetFileSystem();
    framesToRedraw = 0;
}

TC_GAME* TC_GAME::fGetGame() {
    static TC_GAME game;
    return &game;
}

TC_TEXTURE* TC_GAME::fGetImage(const std::string& name) {
    if (!tcRESOURCE_LOADER) return tcRENDER ? tcRENDER->fDefaultTexture() : nullptr;
    return tcRESOURCE_LOADER->fGetImage(name);
}

int32_t TC_GAME::fLoadPack(const std::string& name) {
    return tcRESOURCE_LOADER ? tcRESOURCE_LOADER->fLoadPack(name) : -1;
}

int32_t fStart(TC_GAME* game, const std::string& name) {
    if (!game) {
        fPlatform()->fMessageBox("TC_GAME not exist. Need do some tcGAME = TC_GAME::fGetGame();",
                                 "framework\\SERVICE\\TC_GAME_SERVICE_ONE");
        return 0;
    }
    game->title = name;
    // The sound device opens while the window and the render device are made.
    fStartOpeningSoundDevice();
    game->screenSize = fPlatform()->fScreenSize();

    tcINPUT = new TC_INPUT;
    fLog("Input initialised");

    tcWINDOW = new TC_WINDOW;
    tcWINDOW->clientSize = game->resolution;
    fLog(tcWINDOW->fStart(game->title) == 1 ? "Window initialised" : "Window creation error");
    // The platform may only know the desktop size once its window system is up.
    game->screenSize = fPlatform()->fScreenSize();

    tcRENDER = new TC_RENDER;
    fLog(tcRENDER->fInit(tcWINDOW, 0.1f, 0) == 1 ? "Render initialised" : "Render error");

    tcTIMER = new TC_TIMER(&frameDelta);
    fLog("Timer initialised");

    tcRANDOM = new TC_RANDOM(0);
    fLog("Random initialised");

    tcSOUND = new TC_MIXER;
    tcSOUND->fOpenDevice();
    fLog("Sound initialised");
    // The refill thread runs from here on, not only once the main loop starts: the
    // after-start handler starts the first music track and then goes on loading for
    // seconds, far longer than the two queued buffers last.
    tcSOUND->pauseWhenSilent = true;
    tcSOUND->fStartStreaming();

    tcRESOURCE_LOADER = new TC_RESOURCE_LOADER;
    fLog("Resouce loader inited");

    // Widgets fire the texture-released slot as they die; the loader's handler
    // takes one subscriber off the image that texture belongs to.
    engineTextureReleased = fCreate(fTextureReleasedHandler, "texture released");
    callbackTextureReleased = engineTextureReleased;

    fCall(callbackAfterStart);
    return 0;
}

void fRun(TC_GAME* game) {
    fLog("Start");
    if (!tcINPUT || !tcRENDER || !tcRANDOM) {
        fLog("Some component does not exist? or you may fogot initialise game class");
        return;
    }
    game->running = true;
    fCall(callbackStart);
    while (game->running) fLoopPass(game);
    // Nothing else is torn down, but the audio device must be closed before the
    // process exits: the audio library's own exit clean-up aborts the process when
    // it finds a device still open while the sound thread is using it.
    if (tcSOUND) tcSOUND->fCloseDevice();
}

void fShutdown(TC_GAME* game) {
    if (!game) return;
    game->running = false;
    // The sounds read their compressed bytes from the loader's buffers: the mixer goes
    // first. The sound thread only reaches it under the lock, so it is taken out of
    // the thread's reach before it is deleted.
    TC_MIXER* mixer = nullptr;
    {
        std::lock_guard lock(soundLock());
        mixer = tcSOUND;
        tcSOUND = nullptr;
    }
    delete mixer;
    delete tcRESOURCE_LOADER;
    tcRESOURCE_LOADER = nullptr;
    if (callbackTextureReleased == engineTextureReleased) callbackTextureReleased = nullptr;
    delete engineTextureReleased;
    engineTextureReleased = nullptr;
    delete tcRANDOM;
    tcRANDOM = nullptr;
    delete tcTIMER;
    tcTIMER = nullptr;
    delete tcRENDER;
    tcRENDER = nullptr;
    delete tcWINDOW;
    tcWINDOW = nullptr;
    delete tcINPUT;
    tcINPUT = nullptr;
    fLog("Engine shut down");
}

void fLoopPass(TC_GAME* game) {
    // A pass that only rested has nothing new to draw.
    if (!fUpdateStep(game)) return;
    if (game->idlePace.catchingUp) {
        if (fUpdateDue(game)) return;
        game->idlePace.catchingUp = false;
    }
    const int skippedBefore = tcRENDER ? tcRENDER->fFramesSkipped() : 0;
    if (fDrawStep(game) && tcRENDER) game->idlePace.fFrameDrawn(tcRENDER->fFramesSkipped() == skippedBefore);
}

bool fUpdateDue(TC_GAME* game) {
    if (game->targetUpdateRate == 0) return true;
    const float elapsed = float(uint32_t(fPlatform()->fNowMs() - game->updateTimer.previousMs)) / 1000.0f;
    const float due = float(game->updateCount + 1) / float(game->targetUpdateRate);
    return game->updateAccumulator + elapsed + dueTolerance >= due;
}

bool fUpdateStep(TC_GAME* game) {
    float elapsed = fTick(&game->updateTimer);
    // A pass this long was a load (start-up, a scene building itself) or the machine
    // stood still. Catching up would run a burst of updates at once, and the second
    // it fell into would count a handful of updates and report that as the rate, so
    // the scenes' steps would stand still or jump. The count starts over instead and
    // the next update is one ordinary step.
    const bool stalled = elapsed > STALL_SECONDS;
    if (stalled) {
        game->updateCount = 0;
        game->updateAccumulator = game->targetUpdateRate > 0 ? 1.0f / float(game->targetUpdateRate) : 0.0f;
    } else {
        game->updateAccumulator += elapsed;
    }
    if (game->targetUpdateRate != 0) {
        float due = float(game->updateCount + 1) / float(game->targetUpdateRate);
        if (game->updateAccumulator + dueTolerance < due) {
            // Early: rest until the next update is due instead of spinning. The rest
            // keeps its fraction of a millisecond: cut to whole milliseconds, the last
            // fraction before every update became sleeps of no time at all.
            const double untilDue = double(due - game->updateAccumulator);
            if (game->idlePace.fResting()) {
                // The picture stands still: rest longer, and wake for input at once.
                if (fPlatform()->fWaitForEvents(game->idlePace.fWaitSeconds(untilDue)))
                    game->idlePace.fEventArrived();
                game->idlePace.catchingUp = true;
            } else {
                fPlatform()->fSleepSeconds(untilDue);
            }
            return false;
        }
    }
    game->updateCount += 1;
    // Catching up after a rest, the updates run late by design, in a row: the
    // second ends with the update that was due at its end, and the time past it
    // stays counted. Ended by the clock instead, the updates still due would be
    // lost, the scenes' timers with them, and the rate would read short.
    const bool catchingUp = game->idlePace.catchingUp;
    const bool secondOver = catchingUp ? game->updateCount >= game->targetUpdateRate
                                       : game->updateAccumulator >= 1.0f;
    if (secondOver) {
        game->measuredUpdateRate = game->updateCount;
        game->updateAccumulator = catchingUp ? std::max(0.0f, game->updateAccumulator - 1.0f) : 0.0f;
        game->updateCount = 0;
    }
    // Until a whole second has been counted the rate aimed at is the best measure:
    // a rate of 0 would keep every animation still for the first second.
    if (game->measuredUpdateRate <= 0) game->measuredUpdateRate = game->targetUpdateRate;
    if (tcTIMER) {
        fTick(tcTIMER);
        if (stalled && game->targetUpdateRate > 0) {
            // The time of this update is one step, not the load before it.
            tcTIMER->delta = 1.0f / float(game->targetUpdateRate);
            if (tcTIMER->deltaOut) *tcTIMER->deltaOut = tcTIMER->delta;
        }
    }
    updateSinceLastDraw = true;
    timeSinceLastDraw += frameDelta;
    fCall(callbackUpdate);
    if (tcINPUT) tcINPUT->fAge();
    // Within a catch-up the window system is asked once, after its last update: the
    // rest already ended at the first event, and asking the display server after
    // every one of the updates in a row was most of what a resting loop cost.
    if ((!game->idlePace.catchingUp || !fUpdateDue(game)) && fPumpMessages() > 0) game->idlePace.fEventArrived();
    return true;
}

bool fDrawStep(TC_GAME* game) {
    // Whatever the update let go of and nobody took up again is not needed to draw.
    if (updateSinceLastDraw && tcRESOURCE_LOADER) tcRESOURCE_LOADER->fLetGoOfUnheldImages();
    if (updateSinceLastDraw) game->drawAccumulator += timeSinceLastDraw;
    updateSinceLastDraw = false;
    timeSinceLastDraw = 0;
    if (game->targetDrawRate != 0 &&
        game->drawAccumulator < float(game->drawCount + 1) / float(game->targetDrawRate))
        return false;
    if (tcRENDER && framesToRedraw > 0) {
        tcRENDER->fRedrawNextFrame();
        --framesToRedraw;
    }
    if (!tcRENDER || tcRENDER->fBeginFrame() != 1) return false;
    game->drawCount += 1;
    if (game->drawAccumulator >= 1.0f) {
        game->measuredDrawRate = game->drawCount;
        game->drawAccumulator = 0;
        game->drawCount = 0;
    }
    fCall(callbackDraw);
    tcRENDER->fEndFrame();
    return true;
}

void fSetDisplayMode(TC_GAME* game, int width, int height, bool fullscreen) {
    game->resolution = {width, height};
    game->fullscreen = fullscreen;
    if (tcWINDOW) tcWINDOW->fSetMode(width, height, fullscreen, game->fullscreenScaling);
    if (tcRENDER) {
        tcRENDER->fSetMode(width, height, fullscreen, game->fullscreenScaling);
        tcRENDER->fReset();
    }
    // The mode asked for is not always the one given: fit the game into the size the
    // window has (a later change arrives as an event).
    fFollowWindowSize(fPlatform()->fClientSize());
}

void fFollowWindowSize(TS_POINT size, bool changed) {
    if (tcWINDOW) tcWINDOW->fFollowClientSize(size, changed);
    if (tcRENDER) tcRENDER->fFollowOutputSize(size);
}

int fPumpMessages() {
    std::vector<TS_PLATFORM_EVENT> events;
    fPlatform()->fPollEvents(events);
    for (auto& event : events) {
        switch (event.kind) {
            case TS_PLATFORM_EVENT::CLOSE:
                fCall(callbackClose);
                break;
            case TS_PLATFORM_EVENT::KEY_DOWN:
                if (tcINPUT) tcINPUT->fKeyDown(event.code, event.text, event.typed);
                break;
            case TS_PLATFORM_EVENT::TEXT:
                if (tcINPUT) tcINPUT->fTypeText(event.typed);
                break;
            case TS_PLATFORM_EVENT::KEY_UP:
                if (tcINPUT) tcINPUT->fKeyUp(event.code);
                break;
            case TS_PLATFORM_EVENT::MOUSE_MOVE: {
                TS_POINT game = tcWINDOW ? tcWINDOW->fScreenToGame(event.position) : event.position;
                if (tcINPUT) tcINPUT->fMouseMoved(game.x, game.y);
                break;
            }
            case TS_PLATFORM_EVENT::FOCUS_LOST:
                fCall(callbackFocusLost);
                break;
            case TS_PLATFORM_EVENT::FOCUS_GAINED:
                fCall(callbackFocusGained);
                break;
            case TS_PLATFORM_EVENT::RESIZED:
                fFollowWindowSize(event.position, true);
                // The window system may show none of the first frames drawn at the
                // new size (it settles the window's buffers after the event): a
                // quarter of a second of frames is drawn whatever they hold.
                if (tcRENDER) tcRENDER->fRedrawNextFrame();
                framesToRedraw = FRAMES_AFTER_RESIZE;
                break;
            case TS_PLATFORM_EVENT::EXPOSED:
                if (tcRENDER) tcRENDER->fRedrawNextFrame();
                break;
            case TS_PLATFORM_EVENT::TOGGLE_FULLSCREEN:
                fLog("Full screen switch asked for");
                fCall(callbackToggleFullscreen);
                break;
        }
    }
    return int(events.size());
}

}  // namespace TVK
