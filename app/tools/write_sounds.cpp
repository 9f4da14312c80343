// Writes every synthesised clip as a WAV file and prints its length, peak and loudness, to listen to the
// sounds or judge them by their figures.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/sound/SoundContent.h"
#include "platform/audio/MixRecording.h"

int main(int argc, char** argv) {
    using namespace ruckmill::content;
    const std::filesystem::path folder = argc > 1 ? argv[1] : "sounds";
    const auto start = std::chrono::steady_clock::now();
    std::vector<SoundClip> clips;
    for (const std::string& f : soundFolders())
        for (SoundClip& c : makeSoundFolder(f)) clips.push_back(std::move(c));
    // The clock is read before any measuring or writing, so synthesis_ms covers only making the
    // clips and gathering them.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    bool ok = true;
    double seconds = 0;
    for (const SoundClip& c : clips) {
        const eng::MixFigures f = eng::measureMix(c.samples);
        const double len = static_cast<double>(c.samples.size()) / kSoundSampleRate;
        seconds += len;
        // The first and last samples show whether a clip starts and ends near zero, where a jump
        // would click. An empty clip prints 0 for both, since front() and back() need at least one
        // sample.
        std::printf("%-36s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS  ends %6d %6d\n", c.path.c_str(), len, f.peakDbfs,
                    f.rmsDbfs, c.samples.empty() ? 0 : c.samples.front(), c.samples.empty() ? 0 : c.samples.back());
        const std::filesystem::path file = folder / (c.path + ".wav");
        std::error_code error;
        // The error_code overload does not throw, so one folder that cannot be made does not end
        // the run.
        std::filesystem::create_directories(file.parent_path(), error);
        // The write stands left of && so that later clips are still written after a failure, while
        // ok stays false once it has become false.
        ok = eng::writeMonoWav(file.string(), c.samples, kSoundSampleRate) && ok;
    }
    std::printf("clips=%zu audio_seconds=%.1f synthesis_ms=%.1f %s\n", clips.size(), seconds, ms,
                ok ? "written" : "failed");
    return ok ? 0 : 1;
}
