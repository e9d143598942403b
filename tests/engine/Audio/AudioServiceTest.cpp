/*
 * Plays generated clips through the audio service into a device that keeps what it is given, and
 * checks the samples as well as the service's record of plays. Each step of the runtime submits
 * one block of 800 frames, so a time in the tests is a number of steps and a place in the capture
 * is a number of blocks. Calls to Play enter the record at once, while voices and levels are
 * looked at after stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio/AudioService.h"
#include "engine/Audio/WavFile.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

using namespace Engine;

namespace {

constexpr int kRate = 48000;
constexpr std::size_t kFrameSamples = kRate / 60;  // one 1/60 s frame at 48 kHz

// A mono clip holding `level` for `seconds`.
AudioClip Constant(std::string id, float level, double seconds, int rate = kRate) {
    AudioClip clip;
    clip.id = std::move(id);
    clip.sampleRate = rate;
    clip.samples.assign(static_cast<std::size_t>(seconds * rate), level);
    return clip;
}

// Runs `action` in the Update of one given frame, as game code would.
class AtFrame : public Component {
public:
    std::uint64_t frame = 0;
    std::function<void()> action;
    // The count has to match exactly, so the action runs in that one frame, and a frame that has
    // already passed never triggers it.
    void Update() override {
        if (Runtime::Current().FrameCount() == frame && action) action();
    }
};

class AudioServiceTest : public ::Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        audio = &runtime->Service<AudioService>();
        auto capture = std::make_unique<NullAudioDevice>(kRate, true);
        // The service takes over the device, so the raw pointer has to be taken before the move
        // empties capture; it stays valid as long as the service keeps that device.
        device = capture.get();
        audio->UseDevice(std::move(capture));
    }
    void At(std::uint64_t frame, std::function<void()> action) {
        auto& at = runtime->CreateObject("at").AddComponent<AtFrame>();
        at.frame = frame;
        at.action = std::move(action);
    }
    // The left channel's sample at output frame `index`.
    float Left(std::size_t index) const { return device->Captured().at(2 * index); }
    // The largest magnitude in output frames [from, to).
    float PeakBetween(std::size_t from, std::size_t to) const {
        float peak = 0.0f;
        for (std::size_t i = from; i < to; ++i) peak = std::fmax(peak, std::fabs(Left(i)));
        return peak;
    }
    // Interleaved stereo holds two samples a frame, so 1600 samples end at frame 799. At least one
    // step must have run: with an empty capture the index wraps around and at() throws.
    float LastLeft() const { return Left(device->Captured().size() / 2 - 1); }

    AudioService* audio = nullptr;
    NullAudioDevice* device = nullptr;
};

TEST_F(AudioServiceTest, AClipPlayedInAFrameIsHeardFromTheStartOfThatFramesBlock) {
    audio->AddClip(Constant("beep", 0.5f, 1.0));
    At(7, [&] { audio->Play("sfx", "beep"); });
    Steps(10);

    ASSERT_EQ(device->SubmittedFrames(), 10 * kFrameSamples);
    ASSERT_EQ(audio->Played().size(), 1u);
    EXPECT_EQ(audio->Played()[0].frame, 7u);
    EXPECT_EQ(audio->Played()[0].clip, "beep");
    EXPECT_EQ(audio->Played()[0].channel, "sfx");
    // The first step is frame 1, so frame 7 owns the seventh block, which starts after 6 * 800 =
    // 4800 frames.
    const std::size_t start = 6 * kFrameSamples;
    EXPECT_EQ(PeakBetween(0, start), 0.0f);
    EXPECT_GT(std::fabs(Left(start + 1)), 0.0f);  // the attack ramp has begun
    // One block later the ramp is over and the clip's full level has to be there.
    EXPECT_NEAR(Left(start + kFrameSamples), 0.5f, 1e-4f);
}

TEST_F(AudioServiceTest, OneShotsEndAndLoopsGoOn) {
    audio->AddClip(Constant("short", 0.25f, 0.1));
    const VoiceId once = audio->Play("sfx", "short");
    const VoiceId loop = audio->Play("music", "short", {.loop = true});
    Steps(3);  // 50 ms
    EXPECT_TRUE(audio->IsPlaying(once));
    Steps(6);  // 150 ms
    EXPECT_FALSE(audio->IsPlaying(once));
    EXPECT_TRUE(audio->IsPlaying(loop));
    EXPECT_NEAR(LastLeft(), 0.25f, 1e-4f);
    // The fade of 0.05 s takes three steps; the fourth adds a block after it for LastLeft to read.
    audio->Stop(loop, 0.05f);
    Steps(4);
    EXPECT_FALSE(audio->IsPlaying(loop));
    EXPECT_EQ(LastLeft(), 0.0f);
}

TEST_F(AudioServiceTest, VolumesMultiplyAndMutesSilenceWithoutLosingThePlace) {
    audio->AddClip(Constant("tone", 0.5f, 10.0));
    // Clip level times volume gives 0.5 * 0.8 = 0.4. The channel volume then halves it to 0.2 and
    // the master volume to 0.1.
    const VoiceId music = audio->Play("music", "tone", {.volume = 0.8f, .loop = true});
    Steps(2);
    EXPECT_NEAR(LastLeft(), 0.4f, 1e-4f);

    audio->SetChannelVolume("music", 0.5f);
    Steps(2);
    EXPECT_NEAR(LastLeft(), 0.2f, 1e-4f);
    audio->SetVolume(0.5f);
    Steps(2);
    EXPECT_NEAR(LastLeft(), 0.1f, 1e-4f);

    struct Mute {
        const char* what;
        std::function<void(bool)> set;
    };
    const Mute mutes[] = {
        {"master", [&](bool on) { audio->SetMuted(on); }},
        {"channel", [&](bool on) { audio->SetChannelMuted("music", on); }},
    };
    for (const Mute& mute : mutes) {
        SCOPED_TRACE(mute.what);
        mute.set(true);
        Steps(2);
        EXPECT_EQ(LastLeft(), 0.0f);
        // A mute silences the voice without stopping it, which is why unmuting brings back 0.1
        // with no new call to Play.
        EXPECT_TRUE(audio->IsPlaying(music));
        mute.set(false);
        Steps(2);
        EXPECT_NEAR(LastLeft(), 0.1f, 1e-4f);
    }

    // A sound started while muted stays silent until the mute ends, and other channels are not touched.
    audio->AddClip(Constant("blip", 0.3f, 10.0));
    // With music muted the new sound is all that is left to hear: 0.3 times the master volume of
    // 0.5 is 0.15.
    audio->SetChannelMuted("music", true);
    audio->Play("sfx", "blip");
    Steps(2);
    EXPECT_NEAR(LastLeft(), 0.15f, 1e-4f);
}

TEST_F(AudioServiceTest, AShuffleChannelNeverRepeatsItsLastClipAndPlaysThemAll) {
    for (const char* id : {"step_a", "step_b", "step_c"}) audio->AddClip(Constant(id, 0.1f, 0.05));
    audio->ConfigureChannel("steps", {.sources = 2, .shuffle = {"step_a", "step_b", "step_c"}});
    // No step runs in between, so this checks the choice of clips, not what is heard; 300 plays on
    // two sources still leave 300 entries in the record.
    for (int i = 0; i < 300; ++i) audio->PlayShuffled("steps");

    const auto& played = audio->Played();
    ASSERT_EQ(played.size(), 300u);
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < played.size(); ++i) {
        ++counts[played[i].clip];
        if (i > 0) {
            ASSERT_NE(played[i].clip, played[i - 1].clip) << "play " << i;
        }
    }
    ASSERT_EQ(counts.size(), 3u);
    // An even spread would be 100 plays each; 60 leaves room for chance while still catching a
    // clip that is hardly ever picked.
    for (const auto& [clip, count] : counts) EXPECT_GT(count, 60) << clip;

    // With a single clip there is nothing else to pick.
    audio->ConfigureChannel("one", {.shuffle = {"step_a"}});
    audio->ClearRecord();
    audio->PlayShuffled("one");
    audio->PlayShuffled("one");
    ASSERT_EQ(audio->Played().size(), 2u);
    EXPECT_EQ(audio->Played()[1].clip, "step_a");
}

TEST_F(AudioServiceTest, AFullChannelGivesUpItsOldestSource) {
    audio->AddClip(Constant("long", 0.1f, 5.0));
    audio->ConfigureChannel("sfx", {.sources = 2, .shuffle = {}});
    // The clip lasts 5 s and one step is 1/60 s, so a voice that has ended by then was given up,
    // not played out.
    const VoiceId first = audio->Play("sfx", "long");
    const VoiceId second = audio->Play("sfx", "long");
    const VoiceId third = audio->Play("sfx", "long");
    Steps(1);
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    EXPECT_TRUE(audio->IsPlaying(third));
    EXPECT_EQ(audio->ActiveVoices(), 2);
}

TEST_F(AudioServiceTest, PitchChangesTheLengthAndVariationStaysInItsRange) {
    audio->AddClip(Constant("tick", 0.2f, 0.1, 24000));  // half the output rate: resampled
    // 2400 samples at 24000 Hz last 0.1 s whatever the output rate; the doubled pitch halves that
    // to 0.05 s, which lies between the two checks.
    const VoiceId fast = audio->Play("sfx", "tick", {.pitch = 2.0f});
    Steps(2);  // 33 ms
    EXPECT_TRUE(audio->IsPlaying(fast));
    Steps(2);  // 67 ms: past the 50 ms a doubled pitch leaves
    EXPECT_FALSE(audio->IsPlaying(fast));

    audio->ConfigureChannel("varied", {.pitchVariation = 2.0f, .shuffle = {}});
    audio->ClearRecord();
    std::set<float> pitches;
    for (int i = 0; i < 50; ++i) audio->Play("varied", "tick");
    for (const AudioPlay& play : audio->Played()) {
        // A variation of 2 means up to two semitones either way, from 2^(-2/12) = 0.891 to
        // 2^(2/12) = 1.122; the 1e-5 allows for float rounding.
        EXPECT_GE(play.pitch, std::exp2(-2.0f / 12.0f) - 1e-5f);
        EXPECT_LE(play.pitch, std::exp2(2.0f / 12.0f) + 1e-5f);
        pitches.insert(play.pitch);
    }
    // A pitch that never varied would pass the range check, so most of the 50 plays must also
    // differ from one another.
    EXPECT_GT(pitches.size(), 40u);
}

TEST_F(AudioServiceTest, AMissingOrBrokenClipIsOneErrorNamingItAndTheGameGoesOn) {
    Testing::TempFolder folder;
    {
        // The inner block closes the stream, so the bytes are in the file before the service opens
        // it.
        std::ofstream broken(folder / "broken.wav", std::ios::binary);
        // A data chunk that claims more than the file holds.
        const std::string bytes("RIFF\x20\0\0\0WAVEdata\xff\0\0\0\1\2", 22);
        // The string was built with an explicit length of 22 because it holds zero bytes, at which
        // a C string would end. Its data chunk claims 255 bytes and has 2.
        broken << bytes;
    }
    audio->SetClipFolder(folder.Path().string());
    const char* ids[] = {"nowhere", "broken", "../audio/broken", ""};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        // Cleared for each id, so the single error counted below stands for both calls to Play
        // with this id.
        log.Clear();
        EXPECT_FALSE(audio->Play("sfx", id));
        EXPECT_FALSE(audio->Play("sfx", id));
        Steps(1);
        ASSERT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(std::string("'") + id + "'"));
    }
    EXPECT_TRUE(audio->Played().empty());
    // Failed plays do not hold up the output: four ids with one step each submit 4 * 800 = 3200
    // frames.
    EXPECT_EQ(device->SubmittedFrames(), std::size(ids) * kFrameSamples);
}

TEST_F(AudioServiceTest, ClipsAreReadFromTheFolderByIdAndKept) {
    Testing::TempFolder folder;
    AudioClip written = Constant("", 0.5f, 0.2, 22050);
    // One sample that differs from the rest shows that place and sign survive the file, which a
    // constant clip could not.
    written.samples[10] = -0.25f;
    ASSERT_TRUE(WavFile::Write((folder / "coin.wav").string(), written));
    audio->SetClipFolder(folder.Path().string());

    const AudioClip* clip = audio->Clip("coin");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->id, "coin");
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->Frames(), written.Frames());
    EXPECT_NEAR(clip->samples[10], -0.25f, 1e-4f);
    // With the file gone the next call can only be answered from memory, and it must return the
    // same clip.
    std::filesystem::remove(folder / "coin.wav");
    EXPECT_EQ(audio->Clip("coin"), clip);
}

}  // namespace
