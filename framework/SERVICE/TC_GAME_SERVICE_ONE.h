#pragma once
// The game service: owns the engine's components, starts them in a fixed order and
// runs the paced main loop. The engine reaches the game only through the callback
// slots of TC_CALLBACK.h.
#include <cstdint>
#include <string>

#include "framework/CORE/TS_MATH.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_IDLE_PACE.h"
#include "framework/SERVICE/TC_TIMER.h"

namespace TVK {

class TC_INPUT;
class TC_WINDOW;
class TC_RENDER;
class TC_RANDOM;
class TC_MIXER;
class TC_RESOURCE_LOADER;
class TC_FILE_SYSTEM;
struct TC_TEXTURE;

class TC_GAME {
public:
    TC_GAME();

    bool fullscreen = false;
    bool fullscreenScaling = false;
    bool running = false;
    std::string title = "Tavrik Game";
    std::string company = "Tavrik";
    TS_POINT screenSize{0, 0};
    TS_POINT resolution{1024, 768};
    int32_t measuredDrawRate = 0;
    int32_t targetDrawRate = 60;
    int32_t measuredUpdateRate = 0;
    int32_t targetUpdateRate = 0;
    float drawAccumulator = 0;
    float updateAccumulator = 0;
    TC_TIMER updateTimer;
    int32_t drawCount = 0;
    int32_t updateCount = 0;
    TC_IDLE_PACE idlePace;

    static TC_GAME* fGetGame();

    // The resource shortcuts every scene uses; both forward to tcRESOURCE_LOADER.
    // An image by resource name (never null: the default texture stands in).
    TC_TEXTURE* fGetImage(const std::string& name);
    // -1 missing or empty, -110 already loaded, 1 loaded.
    int32_t fLoadPack(const std::string& name);
};

extern TC_GAME* tcGAME;
extern TC_INPUT* tcINPUT;
extern TC_WINDOW* tcWINDOW;
extern TC_RENDER* tcRENDER;
extern TC_TIMER* tcTIMER;
extern TC_RANDOM* tcRANDOM;
extern TC_MIXER* tcSOUND;
extern TC_RESOURCE_LOADER* tcRESOURCE_LOADER;
extern TC_FILE_SYSTEM* tcFILE_SYSTEM;
// Seconds of the last update (the last tick of tcTIMER).
extern float frameDelta;

int32_t fStart(TC_GAME* game, const std::string& name);
void fRun(TC_GAME* game);
// Deletes what fStart made, the last made first, and empties its slots: the
// resource loader, the mixer (its sounds with it), random, timer, render device
// (its textures with it), window and input, and the engine's own holder. The game
// must have let go of everything it borrowed from them (scenes, fonts, sounds).
// Nothing is saved here: the close handler has done that while all was alive.
void fShutdown(TC_GAME* game);
// One update when one is due; otherwise rests until it is (longer while the picture
// stands still: see TC_IDLE_PACE). True when an update ran.
bool fUpdateStep(TC_GAME* game);
// Whether the next update is due already (the time since the last one counted).
bool fUpdateDue(TC_GAME* game);
// One frame when one is due. True when a frame went through the render device
// (drawn, or found equal to the last one shown).
bool fDrawStep(TC_GAME* game);
// One pass of the main loop: an update step, then a frame, except while catching up
// on the updates a rest let fall due.
void fLoopPass(TC_GAME* game);
void fSetDisplayMode(TC_GAME* game, int width, int height, bool fullscreen);
// Fits the game into the window's real client size (when scaling); changed: the
// window system reported a new size (a windowed one is kept as the window's size).
void fFollowWindowSize(TS_POINT size, bool changed = false);
// Takes every pending window-system event and turns it into input state and events;
// the number of events taken.
int fPumpMessages();

// The engine's own texture-released holder, created by fStart.
extern TC_CALLBACK* engineTextureReleased;

}  // namespace TVK
