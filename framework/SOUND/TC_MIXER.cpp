#include "framework/SOUND/TC_MIXER.h"

namespace TVK {

int32_t TC_MIXER::fOpenDevice() { return 0; }
void TC_MIXER::fUpdate() { ++updatePasses; }

}  // namespace TVK
