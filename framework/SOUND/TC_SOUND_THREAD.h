#pragma once
// The sound thread: it refills the streamed sounds of one mixer, sleeping between
// passes until the next buffer is due, and its lock.
//
// The thread only reaches the mixer under soundLock(): a mixer leaves its reach
// (fStreamMixer(nullptr), done by the mixer's destructor) before it goes.
#include <mutex>

namespace TVK {

class TC_MIXER;

// Guards the mixer's sounds between the main thread and the sound thread.
std::mutex& soundLock();

// Hands the sound thread the mixer to refill, starting the thread the first time.
// The caller must not hold soundLock().
void fStreamMixer(TC_MIXER* mixer);
// Takes that mixer out of the sound thread's reach, if it is the one it refills.
// The caller holds soundLock().
void fForgetMixer(const TC_MIXER* mixer);
// Wakes the sound thread for a pass now: a sound started, stopped or changed its
// gain, and the time it sleeps until may no longer be right. Call it holding soundLock().
void fWakeSoundThread();

}  // namespace TVK
