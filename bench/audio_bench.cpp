// Mixing the game's sound: one frame's block (1/60 s at 48 kHz, 800 stereo frames) of 16 voices; the budget
// is 50 us. The voices read 22.05 kHz clips at varied pitches, as the game's effects and music do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioService.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

using namespace Engine;

namespace {

constexpr int kOutputRate = 48000;
constexpr std::size_t kFrameBlock = kOutputRate / 60;

AudioClip Tone(std::string id, int channels, float seconds) {
    AudioClip clip;
    clip.id = std::move(id);
    clip.sampleRate = 22050;
    clip.channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * 22050);
    clip.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    return clip;
}

void BM_Mix16VoicesOneFrame(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const AudioClip clip = Tone("tone", channels, 10.0f);
    AudioMixer mixer(kOutputRate);
    for (int v = 0; v < 16; ++v) mixer.Start(clip, 0.2f, 0.8f + 0.03f * static_cast<float>(v), true);
    std::vector<float> block(kFrameBlock * 2);
    for (auto _ : state) {
        mixer.Mix(block.data(), kFrameBlock);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_Mix16VoicesOneFrame)->Arg(1)->Arg(2)->ArgName("clipChannels")->Unit(benchmark::kMicrosecond);

// The same through the service, as the game runs it: a runtime frame in which 16 voices are mixed and handed
// to the null device (the frame's other work is empty).
void BM_ServiceFrameWith16Voices(benchmark::State& state) {
    Log::SetStandardErrorEnabled(false);
    auto runtime = std::make_unique<Runtime>();
    AudioService& audio = runtime->Service<AudioService>();
    audio.AddClip(Tone("tone", 1, 10.0f));
    audio.ConfigureChannel("effects", {.sources = 16, .volume = 0.8f, .pitchVariation = 1.0f, .shuffle = {}});
    for (int v = 0; v < 16; ++v) audio.Play("effects", "tone", {.volume = 0.5f, .pitch = 1.0f, .loop = true});
    for (auto _ : state) runtime->Step();
    state.counters["voices"] = audio.ActiveVoices();
    runtime.reset();
    Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_ServiceFrameWith16Voices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
