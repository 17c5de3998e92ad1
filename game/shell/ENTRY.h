#pragma once
// The game's side of the engine: its entry and one handler per engine event.
#include <cstdint>

int32_t EntryPointer();

// The handlers registered with the engine, exposed so tests can fire them directly.
void onUpdate(void*);
void onDraw(void*);
void onAfterStart(void*);
void onKeyDown(void* code);
void onKeyUp(void* code);
void onMouseMove(void*);
void onEngineError(void* argument);
void onFocusLost(void*);
void onFocusGained(void*);
void onClose(void*);
// F11 or Alt+Enter anywhere in the game: full screen and window change places.
void onToggleFullscreen(void*);
// Whether a key or button pressed during the intro ends it: a click, Enter, Space
// or Escape, once a player exists (the very first start shows the whole intro).
bool skipsIntro(int code);

// Registers the eleven handlers in their engine slots, in the fixed order. The holders
// belong to the game: registering again replaces them.
void registerHandlers();
// Empties the slots that still hold the game's handlers and frees the holders.
void unregisterHandlers();
// Frees what the game and the engine made, once the main loop has returned (the
// close handler has saved by then): the intro and the current scene, the border
// images, the shared fonts and sounds, then the engine's components and last the
// handlers' holders. The game's state (players, progress, which scene was
// current) is left as it was; a start-up afterwards begins afresh.
void shutDownGame();
// Makes the main menu the current scene. The intro calls it when its landscape
// has faded in; the menu receives nothing until the intro has ended.
void switchToMainMenu();
// Whether start-up still has pieces to load after its first frame, and all of them
// loaded now (for whatever needs them before their turn).
bool startUpLoadingPending();
void finishStartUpLoading();
