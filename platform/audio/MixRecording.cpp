/*
 * Gathers the sound that the loopback backend renders and turns it into a WAV file and a line of
 * level figures. begin has to come first, as it sets the rate and sizes both buffers; afterFrame
 * then converts a frame's duration into whole samples and appends them, and finish measures and
 * writes what has been kept. The free functions hold no state and work on whatever span they are
 * given.
 */
#include "platform/audio/MixRecording.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/AudioSystem.h"
#include "platform/os/Files.h"

namespace eng {

namespace {
// Full scale is 32768, so a level of 16384 gives about -6.0 and the sample -32768 gives exactly 0.
// Zero is caught first because its logarithm is minus infinity.
double dbfs(double level) { return level > 0.0 ? 20.0 * std::log10(level / 32768.0) : -200.0; }

void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));  // little-endian
}

void tag(std::vector<uint8_t>& out, const char (&text)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
}
}  // namespace

MixFigures measureMix(std::span<const int16_t> samples) {
    MixFigures f;
    f.samples = samples.size();
    if (samples.empty()) return f;
    double sum = 0.0;
    int peak = 0;
    for (int16_t s : samples) {
        // Widened before taking the magnitude, since 32768 does not fit in an int16_t.
        int a = std::abs(static_cast<int>(s));
        peak = std::max(peak, a);
        sum += static_cast<double>(s) * s;
        if (s == INT16_MAX || s == INT16_MIN) ++f.clipped;
    }
    f.peakDbfs = dbfs(peak);
    f.rmsDbfs = dbfs(std::sqrt(sum / static_cast<double>(samples.size())));
    return f;
}

std::vector<uint8_t> encodeMonoWav(std::span<const int16_t> samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // This size leaves out the 8 bytes up to and including itself. Two samples make dataBytes 4,
    // so 40 is stored and the whole file is 48 bytes.
    put(out, 36 + dataBytes, 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, static_cast<uint32_t>(sampleRate), 4);
    put(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    tag(out, "data");
    put(out, dataBytes, 4);
    for (int16_t s : samples) put(out, static_cast<uint16_t>(s), 2);
    return out;
}

bool writeMonoWav(const std::string& path, std::span<const int16_t> samples, int sampleRate) {
    const std::vector<uint8_t> bytes = encodeMonoWav(samples, sampleRate);
    std::string error;
    return Files::writeAtomically(path, std::string(bytes.begin(), bytes.end()), error);
}

bool MixRecording::begin(int sampleRate, std::ostream& err) {
    sampleRate_ = sampleRate;
    if (!AudioSystem::get().openLoopback(sampleRate)) {
        err << "ruckmill: the sound mix cannot be rendered here (no loopback rendering)\n";
        return false;
    }
    // Rendering must not allocate in the frame: room for an hour, and one frame's scratch up to a second.
    samples_.reserve(static_cast<size_t>(sampleRate) * 60 * 60);
    scratch_.resize(static_cast<size_t>(sampleRate));
    return true;
}

void MixRecording::afterFrame(double seconds) {
    // At 48000 Hz a frame of 0.0167 s owes 801.6 samples: 801 are rendered and 0.6 is carried, so
    // the next such frame renders 802. Without the carry the recording would drift shorter than
    // the run.
    owed_ += seconds * sampleRate_;
    size_t n = static_cast<size_t>(std::floor(owed_));
    owed_ -= static_cast<double>(n);
    while (n > 0) {
        // A frame longer than the one second of scratch is rendered in several pieces.
        size_t chunk = std::min(n, scratch_.size());
        std::span<int16_t> part(scratch_.data(), chunk);
        AudioSystem::get().renderLoopback(part);
        if (samples_.size() + chunk > samples_.capacity()) return;  // past the hour kept
        samples_.insert(samples_.end(), part.begin(), part.end());
        n -= chunk;
    }
}

bool MixRecording::finish(const std::string& path, std::ostream& out) {
    // The figures come from memory, so they are printed even when the file could not be written.
    MixFigures f = measureMix(samples_);
    const bool ok = writeMonoWav(path, samples_, sampleRate_);
    char line[200];
    std::snprintf(line, sizeof line, "ruckmill mix: %s seconds=%.2f peak_dbfs=%.1f rms_dbfs=%.1f clipped=%zu\n",
                  ok ? "written" : "NOT written", static_cast<double>(f.samples) / sampleRate_, f.peakDbfs, f.rmsDbfs,
                  f.clipped);
    out << line;
    return ok;
}

}  // namespace eng
