// The game's mixed sound rendered frame by frame through the loopback backend and kept as a WAV file, with its
// loudness, peak and clipped samples, so a headless run can be listened to by analysis.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct MixFigures {
    size_t samples = 0;
    double peakDbfs = -200.0;  // of full scale; -200 for silence
    double rmsDbfs = -200.0;
    size_t clipped = 0;  // samples at full scale
};

MixFigures measureMix(std::span<const int16_t> samples);
// 16-bit mono PCM as a WAV file's bytes.
std::vector<uint8_t> encodeMonoWav(std::span<const int16_t> samples, int sampleRate);
// The same written to a temporary file and renamed; false when it could not be written.
bool writeMonoWav(const std::string& path, std::span<const int16_t> samples, int sampleRate);

class MixRecording {
public:
    // Opens the loopback backend; false (with the reason on `err`) when it cannot.
    bool begin(int sampleRate, std::ostream& err);
    // Renders the mix for the frame that just ran.
    void afterFrame(double seconds);
    // Writes the file and one line of figures.
    bool finish(const std::string& path, std::ostream& out);

private:
    std::vector<int16_t> samples_;
    std::vector<int16_t> scratch_;
    double owed_ = 0.0;  // fractions of a sample carried to the next frame
    int sampleRate_ = 0;
};

}  // namespace eng
