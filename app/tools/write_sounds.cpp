// Writes every synthesised clip as a WAV file and prints its length, peak and loudness, to listen to the
// sounds or judge them by their figures.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/sound/SoundContent.h"
#include "content/sound/Wav.h"

int main(int argc, char** argv) {
    using namespace ruckmill::content;
    const std::filesystem::path folder = argc > 1 ? argv[1] : "sounds";
    const auto start = std::chrono::steady_clock::now();
    std::vector<SoundClip> clips;
    for (const std::string& f : soundFolders())
        for (SoundClip& c : makeSoundFolder(f)) clips.push_back(std::move(c));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    bool ok = true;
    double seconds = 0;
    for (const SoundClip& c : clips) {
        int peak = 0;
        double sum = 0;
        for (std::int16_t s : c.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(c.samples.size(), 1)));
        const double len = static_cast<double>(c.samples.size()) / kSoundSampleRate;
        seconds += len;
        std::printf("%-36s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS  ends %6d %6d\n", c.path.c_str(), len,
                    20 * std::log10(std::max(peak, 1) / 32767.0), 20 * std::log10(std::max(rms, 1.0) / 32767.0),
                    c.samples.empty() ? 0 : c.samples.front(), c.samples.empty() ? 0 : c.samples.back());
        const std::filesystem::path file = folder / (c.path + ".wav");
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        const std::vector<std::uint8_t> bytes = encodeWav(c.samples, kSoundSampleRate);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ok = ok && static_cast<bool>(out);
    }
    std::printf("clips=%zu audio_seconds=%.1f synthesis_ms=%.1f %s\n", clips.size(), seconds, ms,
                ok ? "written" : "failed");
    return ok ? 0 : 1;
}
