#pragma once
// Helpers for the sound tests: OpenAL Soft pointed at a wave file of this process,
// Ogg Vorbis test sounds made with sox and oggenc, and a reader for what was captured.
#include <cstdint>
#include <string>
#include <vector>

namespace sound_support {

// Folder of this test process (removed at exit).
const std::string& fFolder();
// Writes an alsoft.conf that sends all output to a wave file and makes OpenAL read
// it. Must run before the first OpenAL call of the process; returns the wave file.
// The file is complete only once the device closes.
const std::string& fUseWaveCapture();
// Where the capture goes; removing this folder makes the device fail to open.
std::string fCaptureFolder();

// An Ogg Vorbis sine tone: its bytes. The same request is made once per process.
std::string fMakeOgg(int channels, int rate, double seconds, int frequency);
// A sine tone whose pitch rises linearly from one frequency to the other: where a
// stretch of it is heard in the track can be read from its pitch.
std::string fMakeOggSweep(int channels, int rate, double seconds, int from, int to);

struct TS_CAPTURED {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
    bool valid = false;

    int64_t fFrames() const { return channels ? int64_t(samples.size()) / channels : 0; }
    int fPeak() const;
    // First and last frame louder than threshold, or -1 when none is.
    int64_t fFirstLoud(int threshold) const;
    int64_t fLastLoud(int threshold) const;
    // Seconds between the first and the last loud frame; 0 when silent.
    double fLoudSeconds(int threshold) const;
    // The longest run of frames no louder than threshold between two frames
    // (to excluded, clamped to the capture), in seconds.
    double fLongestQuiet(int threshold, int64_t from, int64_t to) const;
    // The first frame at or after from that ends a run of at least quietSeconds of
    // frames no louder than threshold and is loud itself; -1 when there is none.
    int64_t fLoudAfterQuiet(int threshold, int64_t from, double quietSeconds) const;
    // The pitch of the first channel over seconds from frame on, in Hz, from its
    // zero crossings.
    double fPitch(int64_t frame, double seconds) const;
};

TS_CAPTURED fReadWav(const std::string& file);

}  // namespace sound_support
