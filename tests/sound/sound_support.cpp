/*
 * Builds the test's sound fixtures and reads back what the mixer played. The pieces run in this
 * order: a per-process temporary folder is made, OpenAL Soft is pointed at a config that sends all
 * output to a WAV file in it, and sox and oggenc synthesise Ogg tones there. Once the device
 * closes, fReadWav parses the WAV into a TS_CAPTURED. The TS_CAPTURED methods then measure
 * loudness spans, quiet gaps and pitch over interleaved 16-bit frames.
 */
#include "sound_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace sound_support {

namespace {

// One temporary folder per process, named by pid so parallel test runs never share files; its
// destructor deletes it at exit and ignores any error.
struct FOLDER {
    std::string path;
    FOLDER() {
        path = (fs::temp_directory_path() / ("pinvale-sound-" + std::to_string(getpid()))).string();
        fs::create_directories(path);
    }
    ~FOLDER() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Returns the file's bytes unchanged, or an empty string if it cannot be opened.
std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Little-endian read: the bytes 0x44 0xAC 0x00 0x00 give 0xAC44, which is 44100. The caller must
// ensure four bytes exist at this offset.
uint32_t le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

uint16_t le16(const std::string& bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

}  // namespace

// The folder is created on first use and lives until static destruction.
const std::string& fFolder() {
    static FOLDER folder;
    return folder.path;
}

std::string fCaptureFolder() { return fFolder() + "/capture"; }

// The lambda runs once per process, and later calls return the same path. It must run before any
// device opens, because OpenAL Soft reads ALSOFT_CONF when it opens the device.
const std::string& fUseWaveCapture() {
    static const std::string file = [] {
        fs::create_directories(fCaptureFolder());
        std::string wave = fCaptureFolder() + "/out.wav";
        std::string conf = fFolder() + "/alsoft.conf";
        std::ofstream out(conf);
        out << "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\nfrequency = 44100\n"
            << "[wave]\nfile = " << wave << "\n";
        out.close();
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        // Removing ALSOFT_DRIVERS keeps an inherited variable from overriding the config's driver
        // list.
        unsetenv("ALSOFT_DRIVERS");
        return wave;
    }();
    return file;
}

namespace {
std::string makeOgg(int channels, int rate, double seconds, const std::string& pitch) {
    // Caches by parameters so repeated requests skip running sox again. A failed command returns
    // an empty string without caching it, so a later call tries again.
    static std::map<std::tuple<int, int, double, std::string>, std::string> made;
    auto key = std::make_tuple(channels, rate, seconds, pitch);
    auto found = made.find(key);
    if (found != made.end()) return found->second;
    std::string base = fFolder() + "/tone_" + std::to_string(channels) + "_" + std::to_string(rate) + "_" +
                       std::to_string(int(seconds * 1000)) + "_" + pitch;
    std::string command = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 " +
                          base + ".wav synth " + std::to_string(seconds) + " sine " + pitch +
                          " vol 0.5 && oggenc -Q -o " + base + ".ogg " + base + ".wav";
    if (std::system(command.c_str()) != 0) return "";
    std::string bytes = readAll(base + ".ogg");
    made[key] = bytes;
    return bytes;
}
}  // namespace

std::string fMakeOgg(int channels, int rate, double seconds, int frequency) {
    return makeOgg(channels, rate, seconds, std::to_string(frequency));
}

std::string fMakeOggSweep(int channels, int rate, double seconds, int from, int to) {
    // sox's ":" sweeps linearly.
    return makeOgg(channels, rate, seconds, std::to_string(from) + ":" + std::to_string(to));
}

// Loudest absolute sample across all channels.
int TS_CAPTURED::fPeak() const {
    int peak = 0;
    for (int16_t sample : samples) peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

// Returns a frame index rather than a sample index: stereo sample 7 is frame 3. Returns -1 if
// nothing is loud.
int64_t TS_CAPTURED::fFirstLoud(int threshold) const {
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(int(samples[i])) > threshold) return int64_t(i) / channels;
    return -1;
}

int64_t TS_CAPTURED::fLastLoud(int threshold) const {
    for (size_t i = samples.size(); i-- > 0;)
        if (std::abs(int(samples[i])) > threshold) return int64_t(i) / channels;
    return -1;
}

// Span from the first loud frame to the last, in seconds. Any quiet gaps inside that span still
// count toward it.
double TS_CAPTURED::fLoudSeconds(int threshold) const {
    int64_t first = fFirstLoud(threshold);
    if (first < 0 || rate == 0) return 0;
    return double(fLastLoud(threshold) - first) / rate;
}

// A frame is quiet only if every channel is at or below the threshold. The range is half-open, and
// `to` is capped at fFrames().
double TS_CAPTURED::fLongestQuiet(int threshold, int64_t from, int64_t to) const {
    if (channels == 0 || rate == 0) return 0;
    to = std::min(to, fFrames());
    int64_t longest = 0, run = 0;
    for (int64_t frame = std::max<int64_t>(from, 0); frame < to; ++frame) {
        bool quiet = true;
        for (int c = 0; c < channels; ++c)
            if (std::abs(int(samples[size_t(frame * channels + c)])) > threshold) quiet = false;
        run = quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return double(longest) / rate;
}

// Returns the first loud frame that follows at least quietSeconds of quiet, counted only from
// `from` onward. At 44100 Hz, 0.2 s needs 8820 quiet frames.
int64_t TS_CAPTURED::fLoudAfterQuiet(int threshold, int64_t from, double quietSeconds) const {
    if (channels == 0 || rate == 0) return -1;
    const int64_t needed = int64_t(quietSeconds * rate);
    int64_t run = 0;
    for (int64_t frame = std::max<int64_t>(from, 0); frame < fFrames(); ++frame) {
        bool quiet = true;
        for (int c = 0; c < channels; ++c)
            if (std::abs(int(samples[size_t(frame * channels + c)])) > threshold) quiet = false;
        if (!quiet && run >= needed) return frame;
        run = quiet ? run + 1 : 0;
    }
    return -1;
}

// Estimates frequency from zero crossings on the first channel only. A 440 Hz sine over 0.1 s
// crosses about 88 times, and 88 / 2 / 0.1 gives 440.
double TS_CAPTURED::fPitch(int64_t frame, double seconds) const {
    if (channels == 0 || rate == 0 || frame < 0) return 0;
    const int64_t end = std::min(fFrames(), frame + int64_t(seconds * rate));
    int crossings = 0;
    for (int64_t at = frame + 1; at < end; ++at) {
        const int16_t before = samples[size_t((at - 1) * channels)], now = samples[size_t(at * channels)];
        if ((before < 0) != (now < 0)) ++crossings;
    }
    return end > frame ? crossings / 2.0 / (double(end - frame) / rate) : 0;
}

TS_CAPTURED fReadWav(const std::string& file) {
    TS_CAPTURED captured;
    std::string bytes = readAll(file);
    // Without a RIFF/WAVE header, the capture is returned empty.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return captured;
    size_t at = 12;
    int bits = 0;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        size_t size = le32(bytes, at + 4);
        size_t body = at + 8;
        // Standard fmt layout: channels at offset 2, rate at offset 4, bits per sample at offset
        // 14.
        if (id == "fmt " && body + 16 <= bytes.size()) {
            captured.channels = le16(bytes, body + 2);
            captured.rate = int(le32(bytes, body + 4));
            bits = le16(bytes, body + 14);
        } else if (id == "data") {
            // The header is completed when the device closes; an open capture says
            // 0xFFFFFFFF here (or has no header on disk yet). A device closed before it
            // mixed anything leaves a complete capture of no samples.
            size = std::min(size, bytes.size() - body);
            // A data chunk seen before a 16-bit fmt chunk yields no samples.
            if (bits != 16 || captured.channels == 0) return captured;
            captured.samples.resize(size / 2);
            // A capture closed before anything played has no samples, and an empty
            // vector's data may be null, which memcpy must not be given.
            if (!captured.samples.empty())
                std::memcpy(captured.samples.data(), bytes.data() + body, captured.samples.size() * 2);
            // Re-reads the header size, because `size` was clamped above.
            captured.valid = le32(bytes, at + 4) != 0xFFFFFFFFu;
            return captured;
        }
        // RIFF chunks are padded to an even length, so an odd size skips one extra byte.
        at = body + size + (size & 1);
    }
    return captured;
}

}  // namespace sound_support
