#pragma once
// Callback holders: the only way the engine reaches the game. The engine fires
// a fixed set of slots; the game fills them with its handlers.
#include <cstdint>
#include <string>

namespace TVK {

using TF_CALLBACK_FUNCTION = void (*)(void* argument);

struct TC_CALLBACK {
    void* userPointer = nullptr;
    std::string name;
    TF_CALLBACK_FUNCTION function = nullptr;
};

// A new holder; never freed by the engine.
TC_CALLBACK* fCreate(TF_CALLBACK_FUNCTION function, const char* name = nullptr, void* userPointer = nullptr);
// -108 for a null holder; otherwise calls the function (if any) with the argument,
// or with the holder's user pointer when the argument is null, and returns 0.
int32_t fCall(TC_CALLBACK* holder, void* argument = nullptr);

// The engine's event slots (null until the game registers a holder).
extern TC_CALLBACK* callbackGameEntry;
extern TC_CALLBACK* callbackStart;
extern TC_CALLBACK* callbackAfterStart;
extern TC_CALLBACK* callbackUpdate;
extern TC_CALLBACK* callbackDraw;
extern TC_CALLBACK* callbackKeyDown;        // argument: virtual-key code as intptr_t
extern TC_CALLBACK* callbackKeyUp;          // argument: virtual-key code as intptr_t
extern TC_CALLBACK* callbackMouseMove;
extern TC_CALLBACK* callbackFocusLost;
extern TC_CALLBACK* callbackFocusGained;
extern TC_CALLBACK* callbackClose;
// The player asked the desktop's way (F11, Alt+Enter) to switch between full
// screen and a window; the game decides what that means for its options.
extern TC_CALLBACK* callbackToggleFullscreen;
extern TC_CALLBACK* callbackEngineError;
extern TC_CALLBACK* callbackTextureReleased;  // argument: the TC_TEXTURE*

// Fires the game-entry slot: 0 when an entry is registered, -108 when none is.
// This is the process exit code.
int32_t fFireGameEntry();

// Packs a key code into the pointer-sized callback argument and back.
inline void* fCodeArgument(int code) { return reinterpret_cast<void*>(static_cast<intptr_t>(code)); }
inline int fArgumentCode(void* argument) { return static_cast<int>(reinterpret_cast<intptr_t>(argument)); }

}  // namespace TVK
