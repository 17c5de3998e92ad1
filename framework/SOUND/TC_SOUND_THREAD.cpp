#include "framework/SOUND/TC_SOUND_THREAD.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "framework/SOUND/TC_MIXER.h"

namespace TVK {

namespace {

// Never destroyed: the sound thread is never joined and may still take them while
// static destructors run at exit.
std::condition_variable& wakeCondition() {
    static auto* condition = new std::condition_variable;
    return *condition;
}

TC_MIXER* streamed = nullptr;
bool wakeAsked = false;

void soundThreadMain() {
    // Named for whoever looks at the game's threads (top -H, /proc).
    pthread_setname_np(pthread_self(), "pinvale-sound");
    fRaiseSoundThreadPriority();
    std::unique_lock lock(soundLock());
    for (;;) {
        double rest = TC_MIXER::IDLE_WAIT;
        if (streamed) rest = streamed->fUpdate();
        wakeAsked = false;
        wakeCondition().wait_for(lock, std::chrono::duration<double>(rest), [] { return wakeAsked; });
    }
}

}  // namespace

std::mutex& soundLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

void fStreamMixer(TC_MIXER* mixer) {
    static std::once_flag started;
    std::call_once(started, [] { std::thread(soundThreadMain).detach(); });
    std::lock_guard lock(soundLock());
    streamed = mixer;
    fWakeSoundThread();
}

void fForgetMixer(const TC_MIXER* mixer) {
    if (streamed == mixer) streamed = nullptr;
}

void fWakeSoundThread() {
    wakeAsked = true;
    wakeCondition().notify_all();
}

}  // namespace TVK
