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

// Registers the ten handlers in their engine slots, in the fixed order.
void registerHandlers();
// Makes the main menu the current scene. The intro calls it when its landscape
// has faded in; the menu receives nothing until the intro has ended.
void switchToMainMenu();
// Whether start-up still has pieces to load after its first frame, and all of them
// loaded now (for whatever needs them before their turn).
bool startUpLoadingPending();
void finishStartUpLoading();
