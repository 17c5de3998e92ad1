/*
 * Defines the engine's event slots, all null at start, and the functions that create and fire
 * holders. A slot does nothing until the game assigns it a holder made by fCreate. fCall then
 * passes the event's argument, or the holder's user pointer when there is none, to the holder's
 * function.
 */
#include "framework/CORE/TC_CALLBACK.h"

namespace TVK {

TC_CALLBACK* callbackGameEntry = nullptr;
TC_CALLBACK* callbackStart = nullptr;
TC_CALLBACK* callbackAfterStart = nullptr;
TC_CALLBACK* callbackUpdate = nullptr;
TC_CALLBACK* callbackDraw = nullptr;
TC_CALLBACK* callbackKeyDown = nullptr;
TC_CALLBACK* callbackKeyUp = nullptr;
TC_CALLBACK* callbackMouseMove = nullptr;
TC_CALLBACK* callbackFocusLost = nullptr;
TC_CALLBACK* callbackFocusGained = nullptr;
TC_CALLBACK* callbackClose = nullptr;
TC_CALLBACK* callbackToggleFullscreen = nullptr;
TC_CALLBACK* callbackEngineError = nullptr;
TC_CALLBACK* callbackTextureReleased = nullptr;

TC_CALLBACK* fCreate(TF_CALLBACK_FUNCTION function, const char* name, void* userPointer) {
    auto* holder = new TC_CALLBACK;
    holder->function = function;
    holder->userPointer = userPointer;
    if (name) holder->name = name;
    return holder;
}

int32_t fCall(TC_CALLBACK* holder, void* argument) {
    // -108 tells an empty slot apart from a fired one; a holder that has no function still returns
    // 0.
    if (!holder) return -108;
    if (holder->function) holder->function(argument ? argument : holder->userPointer);
    return 0;
}

int32_t fFireGameEntry() { return fCall(callbackGameEntry); }

}  // namespace TVK
