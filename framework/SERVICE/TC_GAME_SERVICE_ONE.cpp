#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"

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

// Whether an update ran since the last draw step. The draw accumulator takes the
// delta of each update once: adding it again on passes where the update step only
// slept would count the same time twice and draw at twice the target rate.
bool updateSinceLastDraw = false;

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
    while (game->running) {
        fUpdateStep(game);
        fDrawStep(game);
    }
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

void fUpdateStep(TC_GAME* game) {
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
            fPlatform()->fSleepSeconds(double(due - game->updateAccumulator));
            return;
        }
    }
    game->updateCount += 1;
    if (game->updateAccumulator >= 1.0f) {
        game->measuredUpdateRate = game->updateCount;
        game->updateAccumulator = 0;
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
    fCall(callbackUpdate);
    if (tcINPUT) tcINPUT->fAge();
    fPumpMessages();
}

void fDrawStep(TC_GAME* game) {
    // Whatever the update let go of and nobody took up again is not needed to draw.
    if (updateSinceLastDraw && tcRESOURCE_LOADER) tcRESOURCE_LOADER->fLetGoOfUnheldImages();
    if (updateSinceLastDraw) game->drawAccumulator += frameDelta;
    updateSinceLastDraw = false;
    if (game->targetDrawRate != 0 &&
        game->drawAccumulator < float(game->drawCount + 1) / float(game->targetDrawRate))
        return;
    if (tcRENDER && framesToRedraw > 0) {
        tcRENDER->fRedrawNextFrame();
        --framesToRedraw;
    }
    if (!tcRENDER || tcRENDER->fBeginFrame() != 1) return;
    game->drawCount += 1;
    if (game->drawAccumulator >= 1.0f) {
        game->measuredDrawRate = game->drawCount;
        game->drawAccumulator = 0;
        game->drawCount = 0;
    }
    fCall(callbackDraw);
    tcRENDER->fEndFrame();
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

void fPumpMessages() {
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
}

}  // namespace TVK
