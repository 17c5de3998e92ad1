#include "framework/SOUND/TC_MIXER.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <vorbis/vorbisfile.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <mutex>
#include <sstream>

#include "framework/CORE/TC_LOG.h"

namespace TVK {

static_assert(TC_SOUND::FORMAT_MONO16 == AL_FORMAT_MONO16);
static_assert(TC_SOUND::FORMAT_STEREO16 == AL_FORMAT_STEREO16);

namespace {

// A pass asked for by a sound that needs none.
constexpr double noPassNeeded = 3600.0;
// A pass comes this long after the first queued buffer should have played, so that
// the audio library has marked it played by then.
constexpr double passAfterBuffer = 0.003;
// The shortest rest between passes, for a buffer played but not yet marked so.
constexpr double shortestRest = 0.002;

// A whole-decoded effect larger than this is refused: a damaged file can claim
// any length in its last page, and the scratch is sized from that claim.
constexpr int64_t largestDecodedBytes = int64_t(256) << 20;

// The decoder reads the compressed bytes through these four callbacks.
size_t memoryRead(void* destination, size_t size, size_t count, void* datasource) {
    auto* memory = static_cast<TS_MEMORY_SOURCE*>(datasource);
    if (size == 0) return 0;
    int64_t wanted = int64_t(size * count);
    int64_t left = memory->size - memory->position;
    int64_t take = wanted < left ? wanted : left;
    if (take <= 0) return 0;
    std::memcpy(destination, memory->data + memory->position, size_t(take));
    memory->position += take;
    return size_t(take) / size;
}

int memorySeek(void* datasource, ogg_int64_t offset, int origin) {
    auto* memory = static_cast<TS_MEMORY_SOURCE*>(datasource);
    int64_t target;
    switch (origin) {
        case SEEK_SET: target = offset; break;
        case SEEK_CUR: target = memory->position + offset; break;
        // The decoder asks for the end with offset 0 to learn the length.
        case SEEK_END: target = memory->size + offset; break;
        default: return -1;
    }
    if (target < 0 || target > memory->size) return -1;
    memory->position = target;
    return 0;
}

int memoryClose(void*) { return 0; }

long memoryTell(void* datasource) { return long(static_cast<TS_MEMORY_SOURCE*>(datasource)->position); }

std::string addressText(const void* pointer) {
    std::ostringstream text;
    text << pointer;
    return text.str();
}

}  // namespace

// ---- TC_SOUND ----------------------------------------------------------------

bool TC_SOUND::fCheck(int step) {
    if (!audible) return false;
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return false;
    const ALchar* text = alGetString(error);
    fLog(std::string("! Al error : ") + std::to_string(step) + " " + (text ? text : ""));
    return true;
}

long TC_SOUND::fFillBuffer(uint32_t target) {
    long filled = 0;
    int section = 0;
    while (filled < chunkSize) {
        // 16-bit signed little-endian samples.
        long got = ov_read(decoder, pcm.data() + filled, int(chunkSize - filled), 0, 2, 1, &section);
        if (got < 0) return got;
        if (got == 0) break;
        filled += got;
    }
    if (audible) {
        alBufferData(target, format, pcm.data(), ALsizei(filled), rate);
        ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            fLog("Unbuffer is " + std::to_string(target) + " fill size is " + std::to_string(filled) +
                 " pcm pointer " + addressText(pcm.data()));
            const ALchar* text = alGetString(error);
            fLog(std::string("! Al error : 11 ") + (text ? text : ""));
        }
    }
    return filled;
}

double TC_SOUND::fStreamUpdate() {
    if (!playing || !streamed || !audible) return noPassNeeded;
    if (muted) {
        if (looping) return noPassNeeded;
        // Silent, the track still ends when it would have: whoever waits for its end
        // (the next track) is not kept waiting.
        const int64_t left = totalSamples - fMutedPositionNow();
        if (left > 0) return double(left) / double(rate);
        fEndStream();
        return noPassNeeded;
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    fCheck(2);
    while (processed-- > 0) {
        ALuint finished = 0;
        alSourceUnqueueBuffers(source, 1, &finished);
        fCheck(10);
        if (!queuedSamples.empty()) {
            consumedSamples += queuedSamples.front();
            queuedSamples.pop_front();
        }
        if (atEnd) continue;
        long filled = fFillBuffer(finished);
        if (filled == 0 && looping) {
            // The track starts over in the same buffer: an empty one in the queue
            // would leave a single buffer playing.
            ov_pcm_seek(decoder, 0);
            filled = fFillBuffer(finished);
        }
        if (filled < 0) {
            // The buffer leaves the queue; the stream goes on with one less.
            fLog("UNERROR");
            continue;
        }
        if (filled == 0) {
            // The last chunks are queued: they play out, and the stream stops then.
            atEnd = true;
            continue;
        }
        alSourceQueueBuffers(source, 1, &finished);
        fCheck(12);
        queuedSamples.push_back(int32_t(filled / fFrameBytes()));
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        if (atEnd || queuedSamples.empty()) {
            fEndStream();
            return noPassNeeded;
        }
        // Ran dry (the thread came late): carry on from what is queued.
        ++underruns;
        alSourcePlay(source);
        fCheck(3);
    }
    if (queuedSamples.empty()) return shortestRest;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    const double headLeft = double(queuedSamples.front() - offset) / double(rate);
    return std::max(headLeft, 0.0) + passAfterBuffer;
}

void TC_SOUND::fEndStream() {
    if (audible) alSourceStop(source);
    if (decoder) ov_pcm_seek(decoder, 0);
    playing = 0;
    muted = false;
    atEnd = false;
    staleQueue = true;
}

void TC_SOUND::fRewindQueue() {
    // The stopped queue still holds the last chunks of the previous run; start it
    // afresh from the decoder (at its start, or where a silenced stream would be)
    // so that run's tail is not heard again, and so buffers dropped after decoder
    // errors come back.
    if (!audible) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    fCheck(10);
    queuedSamples.clear();
    consumedSamples = decoder ? int64_t(ov_pcm_tell(decoder)) : 0;
    atEnd = false;
    for (uint32_t queued : buffers) {
        long filled = fFillBuffer(queued);
        if (filled < 0) {
            fLog("UNERROR1");
            continue;
        }
        if (filled == 0) {
            fLog("END1");
            atEnd = true;
            break;
        }
        alSourceQueueBuffers(source, 1, &queued);
        fCheck(12);
        queuedSamples.push_back(int32_t(filled / fFrameBytes()));
    }
    staleQueue = false;
}

int64_t TC_SOUND::fMutedPositionNow() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mutedSince).count();
    return mutedPosition + int64_t(seconds * double(rate));
}

int64_t TC_SOUND::fTrackPositionLocked() {
    if (!streamed) return 0;
    int64_t at = consumedSamples;
    if (muted) {
        at = fMutedPositionNow();
    } else if (!playing || staleQueue) {
        // A stale queue starts afresh from the decoder when played.
        if (staleQueue && decoder) at = int64_t(ov_pcm_tell(decoder));
    } else if (audible) {
        ALint offset = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        at += offset;
    }
    if (totalSamples <= 0) return at;
    return looping ? at % totalSamples : std::min(at, totalSamples);
}

int64_t TC_SOUND::fTrackPosition() {
    std::lock_guard lock(soundLock());
    return fTrackPositionLocked();
}

void TC_SOUND::fMute() {
    mutedPosition = fTrackPositionLocked();
    mutedSince = std::chrono::steady_clock::now();
    muted = true;
    atEnd = false;
    // Nothing is queued or decoded until the stream is heard again.
    alSourceStop(source);
    staleQueue = true;
}

void TC_SOUND::fUnmute() {
    int64_t at = fMutedPositionNow();
    muted = false;
    if (looping) at %= totalSamples;
    if (at >= totalSamples) {
        fEndStream();
        return;
    }
    ov_pcm_seek(decoder, at);
    fRewindQueue();
    if (mixer) mixer->fResumeDevice();
    alSourcePlay(source);
    fCheck(3);
}

void TC_SOUND::fPlayLocked() {
    if (playing) return;
    playing = 1;
    fWakeSoundThread();
    if (!audible) return;
    if (streamed && gain <= 0 && totalSamples > 0) {
        // Started silent: its place in the track runs on from where it starts.
        mutedPosition = fTrackPositionLocked();
        mutedSince = std::chrono::steady_clock::now();
        muted = true;
        staleQueue = true;
        return;
    }
    if (streamed && staleQueue) fRewindQueue();
    if (mixer) mixer->fResumeDevice();
    alSourcePlay(source);
    fCheck(3);
}

void TC_SOUND::fPlay() {
    std::lock_guard lock(soundLock());
    fPlayLocked();
}

void TC_SOUND::fRestart() {
    std::lock_guard lock(soundLock());
    // A whole-decoded sound keeps only its buffer; a stream needs its decoder.
    if (streamed && !decoder) {
        fLog("_vorbis_file");
        return;
    }
    if (audible) alSourceStop(source);
    if (decoder) ov_pcm_seek(decoder, 0);
    playing = 0;
    muted = false;
    // A streamed queue is refilled from the start; a whole-decoded buffer simply
    // plays again from its first sample.
    if (streamed) staleQueue = true;
    fPlayLocked();
}

void TC_SOUND::fStop() {
    std::lock_guard lock(soundLock());
    if (audible) alSourceStop(source);
    if (muted) {
        // Played again, it goes on from where it stood when stopped.
        const int64_t at = fTrackPositionLocked();
        ov_pcm_seek(decoder, at < totalSamples ? at : 0);
        muted = false;
    }
    playing = 0;
    fWakeSoundThread();
}

void TC_SOUND::fSetGain(float gain) {
    std::lock_guard lock(soundLock());
    this->gain = gain;
    if (!audible) return;
    alSourcef(source, AL_GAIN, gain);
    if (streamed && playing && totalSamples > 0) {
        if (gain <= 0 && !muted) fMute();
        if (gain > 0 && muted) fUnmute();
        fWakeSoundThread();
    }
}

int32_t TC_SOUND::fSampleOffset() {
    std::lock_guard lock(soundLock());
    if (!audible) return 0;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

int64_t TC_SOUND::fDecoderPosition() {
    std::lock_guard lock(soundLock());
    return decoder ? int64_t(ov_pcm_tell(decoder)) : 0;
}

// ---- TC_MIXER ----------------------------------------------------------------

TC_MIXER::TC_MIXER() { fLog("Mixer constructor "); }

namespace {

// The default device and a context on it, as the audio library gave them.
struct TS_OPENED_DEVICE {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALCenum error = ALC_NO_ERROR;
};

TS_OPENED_DEVICE openDefaultDevice() {
    TS_OPENED_DEVICE opened;
    opened.device = alcOpenDevice(nullptr);
    if (!opened.device) return opened;
    // The game sends nothing to effect slots. Every voice the library sets aside
    // (it makes 256 of them) carries room for its sends, about 0.75 MB at the
    // default of two.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    opened.context = alcCreateContext(opened.device, attributes);
    opened.error = alcGetError(opened.device);
    return opened;
}

// An opening started ahead of the mixer, not yet taken over.
std::mutex openingLock;
std::future<TS_OPENED_DEVICE> pendingOpening;

}  // namespace

void fStartOpeningSoundDevice() {
    std::lock_guard lock(openingLock);
    if (!pendingOpening.valid()) pendingOpening = std::async(std::launch::async, openDefaultDevice);
}

TC_MIXER::~TC_MIXER() {
    {
        std::lock_guard lock(soundLock());
        fForgetMixer(this);
        for (TC_SOUND* sound : sounds) {
            if (sound->audible) {
                alSourceStop(sound->source);
                alSourcei(sound->source, AL_BUFFER, 0);
                alDeleteSources(1, &sound->source);
                if (!sound->buffers.empty()) alDeleteBuffers(ALsizei(sound->buffers.size()), sound->buffers.data());
            }
            if (sound->decoder) ov_clear(sound->decoder);
            delete sound->decoder;
            delete sound;
        }
        sounds.clear();
    }
    fCloseDevice();
}

int32_t TC_MIXER::fOpenDevice() {
    fLog("Mixer init");
    TS_OPENED_DEVICE opened;
    {
        std::lock_guard lock(openingLock);
        opened = pendingOpening.valid() ? pendingOpening.get() : openDefaultDevice();
    }
    if (!opened.device) {
        fLog("\n!Default sound device not present");
        return 0;
    }
    device = opened.device;
    const ALCchar* name = alcGetString(opened.device, ALC_ALL_DEVICES_SPECIFIER);
    deviceName = name ? name : "";
    lastDeviceError = opened.error;
    if (lastDeviceError != ALC_NO_ERROR || !opened.context) fLog("\n!Error context creation");
    context = opened.context;
    if (opened.context) alcMakeContextCurrent(opened.context);
    listenerPosition = {1, 1, 1};
    listenerVelocity = {0, 0, 0};
    const float orientation[6] = {1, 1, 2, 0, -1, 0};
    std::memcpy(listenerOrientation, orientation, sizeof(orientation));
    if (opened.context) {
        alListener3f(AL_POSITION, listenerPosition.x, listenerPosition.y, listenerPosition.z);
        alListener3f(AL_VELOCITY, listenerVelocity.x, listenerVelocity.y, listenerVelocity.z);
        alListenerfv(AL_ORIENTATION, listenerOrientation);
    }
    lastDeviceError = alcGetError(opened.device);
    if (lastDeviceError != ALC_NO_ERROR) fLog("\nError OAL");
    fLog("AL finish initialisation");
    return 1;
}

TC_SOUND* TC_MIXER::fCreateSound(const void* data, int32_t size, int32_t bufferCount, bool streamed) {
    std::lock_guard lock(soundLock());
    auto* sound = new TC_SOUND;
    sound->chunkSize = TC_SOUND::STREAM_CHUNK;
    sound->bufferCount = 1;
    sound->memory = {static_cast<const char*>(data), data ? int64_t(size) : 0, 0};
    sound->streamed = streamed ? 1 : 0;
    sound->bufferCount = bufferCount;
    sound->playing = 0;
    sound->looping = 0;
    sound->audible = context != nullptr;
    sound->mixer = this;

    sound->decoder = new OggVorbis_File;
    const ov_callbacks callbacks{memoryRead, memorySeek, memoryClose, memoryTell};
    if (!data || size <= 0 || ov_open_callbacks(&sound->memory, sound->decoder, nullptr, 0, callbacks) != 0) {
        // A failed open leaves nothing to clear.
        fLog("Bad loaded data sound");
        delete sound->decoder;
        delete sound;
        return nullptr;
    }

    vorbis_info* info = ov_info(sound->decoder, -1);
    sound->format = info->channels == 1 ? TC_SOUND::FORMAT_MONO16 : TC_SOUND::FORMAT_STEREO16;
    sound->rate = int32_t(info->rate);
    sound->totalSamples = std::max<int64_t>(0, int64_t(ov_pcm_total(sound->decoder, -1)));
    if (!streamed) {
        // Room for 16-bit stereo, whatever the channel count.
        int64_t bytes = int64_t(ov_pcm_total(sound->decoder, -1)) * 4;
        if (bytes < 0 || bytes > largestDecodedBytes) {
            fLog("Bad loaded data sound");
            ov_clear(sound->decoder);
            delete sound->decoder;
            delete sound;
            return nullptr;
        }
        sound->chunkSize = int32_t(bytes);
        sound->bufferCount = 1;
    }
    if (sound->bufferCount < 1) sound->bufferCount = 1;

    if (sound->audible) {
        alGenSources(1, &sound->source);
        sound->fCheck(100);
        if (streamed) {
            alSourcei(sound->source, AL_LOOPING, AL_FALSE);
            sound->fCheck(0);
        }
    }
    sound->pcm.assign(size_t(sound->chunkSize), 0);

    for (int32_t index = 0; index < sound->bufferCount; ++index) {
        if (sound->audible) {
            alGenBuffers(1, &sound->buffer);
            sound->fCheck(100);
            sound->buffers.push_back(sound->buffer);
        }
        long filled = sound->fFillBuffer(sound->buffer);
        if (filled < 0) fLog("UNERROR1");
        if (filled == 0) fLog("END1");
        if (!sound->audible) continue;
        if (streamed) {
            if (filled <= 0) {
                sound->atEnd = sound->atEnd || filled == 0;
                continue;
            }
            alSourceQueueBuffers(sound->source, 1, &sound->buffer);
            sound->queuedSamples.push_back(int32_t(filled / sound->fFrameBytes()));
        } else {
            alSourcei(sound->source, AL_BUFFER, ALint(sound->buffer));
        }
        sound->fCheck(12);
    }
    sound->fCheck(4);
    if (!streamed) {
        // The buffer holds every sample now. The scratch they were decoded into and
        // the decoder with its tables (together several times the samples) would
        // only sit in memory: a restart plays the buffer again.
        std::vector<char>().swap(sound->pcm);
        ov_clear(sound->decoder);
        delete sound->decoder;
        sound->decoder = nullptr;
    }

    sound->sourcePosition = {0, 0, 0};
    if (sound->audible) alSource3f(sound->source, AL_POSITION, 0, 0, 0);
    sound->playing = 0;
    sounds.push_back(sound);
    return sound;
}

int32_t TC_MIXER::fEffectSends() const {
    if (!device) return -1;
    ALCint sends = -1;
    alcGetIntegerv(static_cast<ALCdevice*>(device), ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    return sends;
}

double TC_MIXER::fUpdate() {
    ++updatePasses;
    double due = IDLE_WAIT;
    for (TC_SOUND* sound : sounds) due = std::min(due, sound->fStreamUpdate());
    if (pauseWhenSilent && context && !devicePaused && deviceName != "Wave File Writer") {
        bool heard = false;
        for (TC_SOUND* sound : sounds) {
            if (!sound->audible || heard) continue;
            if (sound->streamed) {
                heard = sound->playing && !sound->muted;
            } else {
                ALint state = AL_STOPPED;
                alGetSourcei(sound->source, AL_SOURCE_STATE, &state);
                heard = state == AL_PLAYING;
            }
        }
        auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(static_cast<ALCdevice*>(device), "alcDevicePauseSOFT"));
        if (!heard && pause) {
            pause(static_cast<ALCdevice*>(device));
            devicePaused = true;
        }
    }
    return std::max(due, shortestRest);
}

void TC_MIXER::fResumeDevice() {
    if (!devicePaused || !device) return;
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
        alcGetProcAddress(static_cast<ALCdevice*>(device), "alcDeviceResumeSOFT"));
    if (resume) resume(static_cast<ALCdevice*>(device));
    devicePaused = false;
}

void TC_MIXER::fSetListenerPosition(const TS_VEC3& position) {
    listenerPosition = position;
    if (context) alListener3f(AL_POSITION, position.x, position.y, position.z);
}

void TC_MIXER::fCloseDevice() {
    if (!device) return;
    {
        std::lock_guard lock(soundLock());
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(static_cast<ALCcontext*>(context));
        alcCloseDevice(static_cast<ALCdevice*>(device));
        context = nullptr;
        device = nullptr;
        devicePaused = false;
        // Sounds outlive the device in name only from here on.
        for (TC_SOUND* sound : sounds) sound->audible = false;
    }
    fLog("AL closed");
}

bool fRaiseSoundThreadPriority() {
    // A thread's nice value on Linux is set through its own thread id. Going below 0
    // needs the user's nice limit to allow it; otherwise nothing changes.
    const int threadId = int(syscall(SYS_gettid));
    return setpriority(PRIO_PROCESS, id_t(threadId), -10) == 0;
}

}  // namespace TVK
