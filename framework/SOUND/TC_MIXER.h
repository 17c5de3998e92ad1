#pragma once
// The sound mixer on OpenAL, and its sounds: Ogg Vorbis held in memory, either
// decoded whole into one buffer (effects) or decoded while it plays through a
// small queue of buffers that the sound thread keeps refilling (music).
//
// Threads: the sound thread (TC_SOUND_THREAD.h) runs fUpdate under soundLock().
// Every operation the game calls on the main thread (creating, playing, restarting,
// stopping, gain) takes soundLock() itself, so a stream is never decoded on one
// thread while the other rewinds it. Do not call them while holding soundLock().
//
// A stream whose gain is 0 is silent anyway: it stops decoding and lets its place
// in the track run on with the clock, so that it is heard again where it would be
// had it played all along, and a track that ends meanwhile stops at its end.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/CORE/TS_MATH.h"
#include "framework/SOUND/TC_SOUND_THREAD.h"

struct OggVorbis_File;

namespace TVK {

class TC_MIXER;

// The compressed bytes a decoder reads from; not owned.
struct TS_MEMORY_SOURCE {
    const char* data = nullptr;
    int64_t size = 0;
    int64_t position = 0;
};

class TC_SOUND {
public:
    // The two sample formats a sound can have (OpenAL's 16-bit mono and stereo).
    static constexpr int32_t FORMAT_MONO16 = 0x1101;
    static constexpr int32_t FORMAT_STEREO16 = 0x1103;
    // Bytes of one streamed buffer: about 57 ms of 44.1 kHz stereo.
    static constexpr int32_t STREAM_CHUNK = 10024;

    // Nothing when already playing; otherwise starts the source.
    void fPlay();
    // Plays from the beginning, even when it is sounding now.
    void fRestart();
    void fStop();
    // 1 full volume, 0 silence.
    void fSetGain(float gain);
    // Where the source is in its current buffer queue, in samples (0 when silent).
    int32_t fSampleOffset();
    // Sample the decoder will deliver next (0 for a whole-decoded sound, whose
    // decoder is closed once its buffer is filled).
    int64_t fDecoderPosition();
    // Where a stream is in its track, in samples: what is heard now, or, while its
    // gain is 0, where it would be.
    int64_t fTrackPosition();

    int32_t chunkSize = STREAM_CHUNK;
    // A stream's decoder and decoding scratch; a whole-decoded sound has neither
    // once its buffer is filled.
    OggVorbis_File* decoder = nullptr;
    int32_t bufferCount = 1;
    std::vector<char> pcm;
    TS_MEMORY_SOURCE memory;
    int32_t format = FORMAT_STEREO16;
    int32_t rate = 0;
    uint32_t source = 0;
    uint32_t buffer = 0;
    TS_VEC3 sourcePosition{0, 0, 0};
    uint8_t streamed = 0;
    std::atomic<uint8_t> playing{0};
    uint8_t looping = 0;
    // The gain last set (OpenAL's default is 1).
    float gain = 1.0f;
    // Times the stream was found run dry while playing (the refill came too late).
    int32_t underruns = 0;

    // The mixer that made it.
    TC_MIXER* mixer = nullptr;
    // Every buffer this sound generated, queued or not.
    std::vector<uint32_t> buffers;
    // Samples in each buffer of a stream's queue, first to play first.
    std::deque<int32_t> queuedSamples;
    // Track position of the first sample of the queue's first buffer.
    int64_t consumedSamples = 0;
    // Samples in the whole track (streams).
    int64_t totalSamples = 0;
    // A playing stream at gain 0: nothing queued, nothing decoded. Its position was
    // mutedPosition at mutedSince and runs on with the clock.
    bool muted = false;
    // The decoder reached the track's end; what is queued still plays out.
    bool atEnd = false;
    int64_t mutedPosition = 0;
    std::chrono::steady_clock::time_point mutedSince;
    // The queue holds the tail of the last run, not the start of the stream.
    bool staleQueue = false;
    // False when the mixer has no device: the sound keeps its state but makes no
    // OpenAL calls.
    bool audible = false;

    // One refill pass for a playing streamed sound (the mixer's update; the caller
    // holds soundLock). Seconds until the next pass is due for this sound (a large
    // value when it needs none).
    double fStreamUpdate();
    // Decodes into the scratch until it is full or the stream ends and gives the
    // bytes to the buffer. Bytes decoded; 0 at the end; negative on a decoder error.
    long fFillBuffer(uint32_t target);
    // Logs "! Al error : " + step when OpenAL reports an error. True on error.
    bool fCheck(int step);
    // Bytes of one sample frame (all channels).
    int32_t fFrameBytes() const { return format == FORMAT_MONO16 ? 2 : 4; }

private:
    void fPlayLocked();
    // Queues every buffer anew from the decoder's position (consumedSamples).
    void fRewindQueue();
    int64_t fTrackPositionLocked();
    // Where a muted stream would be now, not wrapped.
    int64_t fMutedPositionNow() const;
    void fMute();
    void fUnmute();
    // A stream reached its end: it stops, ready to start again from the beginning.
    void fEndStream();
};

class TC_MIXER {
public:
    TC_MIXER();
    // Frees every sound it made (their sources, buffers and decoders) and closes the
    // device. Whoever holds one of its sounds must have let go of it before.
    ~TC_MIXER();
    TC_MIXER(const TC_MIXER&) = delete;
    TC_MIXER& operator=(const TC_MIXER&) = delete;

    // Opens the default device and sets up the listener. 1 when a device opened;
    // without one the game runs silently.
    int32_t fOpenDevice();
    // A sound over compressed bytes that must outlive it, or null when the bytes do
    // not decode. The mixer owns it: it lives as long as the mixer. Streamed sounds queue bufferCount buffers; others decode whole.
    TC_SOUND* fCreateSound(const void* data, int32_t size, int32_t bufferCount, bool streamed);
    // One refill pass over every sound; the sound thread calls it under soundLock.
    // Seconds until the next pass is due: when the first queued buffer of a stream
    // will have played, or a muted track reaches its end; IDLE_WAIT when nothing streams.
    double fUpdate();
    // Starts the sound thread refilling this mixer's streams (TC_SOUND_THREAD.h).
    void fStartStreaming() { fStreamMixer(this); }
    // What the sound thread rests when nothing streams: it is woken by whatever starts a sound.
    static constexpr double IDLE_WAIT = 1.0;
    // With this, the update pauses the device while no sound is heard (nothing
    // plays, or only streams at gain 0): the audio library otherwise goes on mixing
    // silence all the while. A sound that starts or is heard again resumes it.
    // The wave file writer is never paused: its file loses its samples when it is
    // (the audio library rewrites the file's header on a pause and writes on over it).
    bool pauseWhenSilent = false;
    bool devicePaused = false;
    // The open device's name, as the audio library gives it.
    std::string deviceName;
    // Resumes a paused device (the caller holds soundLock).
    void fResumeDevice();
    void fSetListenerPosition(const TS_VEC3& position);
    // Effect sends each voice of the open device has room for; -1 without a device.
    int32_t fEffectSends() const;
    void fCloseDevice();

    void* device = nullptr;   // ALCdevice
    void* context = nullptr;  // ALCcontext
    TS_VEC3 listenerPosition{0, 0, 1};
    TS_VEC3 listenerVelocity{0, 0, 0};
    float listenerOrientation[6] = {0, 0, 0, 0, -1, 0};
    int32_t lastDeviceError = 0;
    std::vector<TC_SOUND*> sounds;

    int64_t updatePasses = 0;
};

// Asks the system to schedule the calling thread ahead of ordinary work, so that a
// busy machine does not keep the refill passes waiting until a stream runs dry.
// False when the system does not allow it; the thread then runs as before.
bool fRaiseSoundThreadPriority();

// Starts opening the default sound device and a context on it on a worker thread.
// The audio library takes tens of milliseconds there (it starts its own mixing),
// which the window and the render device, made meanwhile, hide. The next
// TC_MIXER::fOpenDevice takes over what it opened (waiting for it if need be);
// without this call fOpenDevice opens the device itself.
void fStartOpeningSoundDevice();

}  // namespace TVK
