/*
 * Tests the text format for recorded input and the path from live input to file and back to
 * replay. Parsing is checked for exact error messages and lossless round trips. The replay tests
 * schedule touches and keys on a scripted source, record what the input service receives, then
 * feed the recording to a script player and compare what game code would see frame by frame. Frame
 * numbers in a recording count from its own start, not from the runtime's.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/Input/InputRecording.h"
#include "engine/Input/InputScriptPlayer.h"

using namespace Engine;

namespace {

const std::string kHeader = "quarro-input 1 1080x1920\n";

class InputRecordingTest : public Testing::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time in separate processes
        // out of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("quarro-input-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        InputFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Everything a frame's input shows to game code, in one line.
    std::string Snapshot() const {
        // Each key contributes three digits: went down, is held, went up. Touch delta times are
        // added because DescribeTouches leaves them out, and a replay has to match in timing as
        // well.
        std::ostringstream out;
        out << Testing::DescribeTouches(input->Touches()) << " dt[";
        for (const Touch& t : input->Touches()) out << t.deltaTime << ' ';
        const Vector2 mouse = input->MousePosition();
        out << "] mouse(" << mouse.x << ',' << mouse.y << ") " << input->GetMouseButton(0) << " keys";
        for (Key key : {Key::Escape, Key::F1, Key::F3, Key::Space, Key::R}) {
            out << ' ' << input->GetKeyDown(key) << input->GetKey(key) << input->GetKeyUp(key);
        }
        return out.str();
    }

    std::filesystem::path folder;
};

TEST_F(InputRecordingTest, AMalformedScriptNamesTheSourceAndTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "line 1: no header found"},
        {"hello 1 1080x1920\n", "line 1: expected the header 'quarro-input 1 <width>x<height>'"},
        {"# made by hand\n\nquarro-input 2 1080x1920\n", "line 3: unsupported version '2'"},
        {"quarro-input 1 1080by1920\n", "line 1: screen size '1080by1920'"},
        {kHeader + "1 0 down 10 10\n2 0 tap 10 10\n", "line 3: unknown event kind 'tap'"},
        {kHeader + "5 0 down 1 1\n\n3 0 up 1 1\n",
         "line 4: frame 3 comes after frame 5; events must be ordered by frame"},
        {kHeader + "0 0 down 1 1\n", "line 2: frame '0' is not a frame number"},
        {kHeader + "x 0 down 1 1\n", "line 2: frame 'x' is not a frame number"},
        {kHeader + "1 -1 down 1 1\n", "line 2: finger id '-1'"},
        {kHeader + "1 0 down 1\n", "line 2: an event has 5 fields (frame finger kind x y), found 4"},
        {kHeader + "1 0 down 1 2 3\n", "line 2: an event has 5 fields"},
        {kHeader + "1 0 down 1 nan\n", "line 2: position '1' 'nan' is not two finite numbers"},
        {kHeader + "1 0 down 1 2,5\n", "line 2: position"},
        {kHeader + "1 key F4 down\n", "line 2: unknown key 'F4'"},
        {kHeader + "1 key F1 pressed\n", "line 2: a key goes down or up, not 'pressed'"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(text, "hand.txt", &error));
        // The message only has to contain the expected text, so some rows give just its beginning.
        EXPECT_NE(error.find("Input script hand.txt, " + expected), std::string::npos) << error;
    }
    // Without an error string to fill, the same kind of message goes to the log instead.
    EXPECT_FALSE(InputRecording::Parse(kHeader + "1 0 hover 1 1\n", "logged.txt"));
    EXPECT_TRUE(log.Contains("logged.txt, line 2"));
}

TEST_F(InputRecordingTest, ScriptsReadBackExactlyAsWritten) {
    InputRecording recording(720, 1280);
    // Values such as 0.1, 1e-7 and one third have no short exact decimal form, so they come back
    // equal only if the text carries enough digits. Negative positions and several events in one
    // frame must survive too.
    EXPECT_TRUE(recording.Add(1, PointerEvent{0, PointerKind::Down, {0.1f, 1e-7f}}));
    EXPECT_TRUE(recording.Add(1, PointerEvent{3, PointerKind::Move, {1234.5678f, -3.25f}}));
    EXPECT_TRUE(recording.Add(4, KeyEvent{Key::Space, true}));
    EXPECT_TRUE(recording.Add(9, PointerEvent{0, PointerKind::Cancel, {16777216.0f, 1.0f / 3.0f}}));
    EXPECT_TRUE(recording.Add(9, KeyEvent{Key::Escape, false}));
    // Frame 9 has already been written, so earlier frames are refused. The refused events must
    // leave no trace, or the text would break the ordering rule when parsed below.
    EXPECT_FALSE(recording.Add(8, PointerEvent{}));
    EXPECT_FALSE(recording.Add(0, KeyEvent{}));

    const auto parsed = InputRecording::Parse(recording.ToText(), "memory");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, recording);

    const auto file = folder / "session.txt";
    ASSERT_TRUE(recording.Save(file));
    EXPECT_EQ(InputRecording::Load(file), recording);

    // Hand-written scripts may use comments, tabs and Windows line ends.
    const auto hand = InputRecording::Parse(
        "# a tap\r\nquarro-input 1 1080x1920  # phone\r\n\r\n2\t0 down 540 400\r\n2 0 up 540 400 # same frame\r\n",
        "hand.txt");
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->Entries().size(), 2u);
    // Both events are in frame 2, and the second entry is the release: order within a frame is
    // kept as written.
    EXPECT_EQ(hand->Entries()[1], (InputRecording::Entry{2, PointerEvent{0, PointerKind::Up, {540, 400}}}));
}

TEST_F(InputRecordingTest, AScriptFileThatCannotBeUsedIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(InputRecording::Load(folder / "missing.txt", &error));
    EXPECT_NE(error.find("missing.txt: cannot be read"), std::string::npos) << error;

    const auto bad = folder / "bad.txt";
    std::ofstream(bad) << kHeader << "1 0 down 5 5\n1 0 up five 5\n";
    EXPECT_FALSE(InputRecording::Load(bad, &error));
    EXPECT_NE(error.find(bad.string() + ", line 3: position 'five' '5'"), std::string::npos) << error;

    // The missing folder is not created. The caller gets null and the reason is logged.
    EXPECT_EQ(input->StartRecording(folder / "no-such-folder" / "rec.txt"), nullptr);
    EXPECT_TRUE(log.Contains("cannot write"));
}

TEST_F(InputRecordingTest, AReplayInAFreshRuntimeShowsTheSameInputEveryFrame) {
    const auto file = folder / "session.txt";
    // Recording starts before the first step, so here the recording's frame numbers equal the
    // runtime's.
    ASSERT_NE(input->StartRecording(file), nullptr);

    touches->MoveAt(1, 0, {200, 300});  // hover
    touches->DownAt(2, 0, {200, 300});
    // Drags through frames 3 to 8. The last step, k = 6, gives (200 + 63, 300 + 30) = (263, 330),
    // where the finger lifts in frame 9.
    for (int k = 1; k <= 6; ++k) touches->MoveAt(2 + k, 0, {200.0f + 10.5f * k, 300.0f + 5.0f * k});
    touches->DownAt(5, 1, {800, 1500});  // a tap within one frame, then a double tap
    touches->UpAt(5, 1, {800, 1500});
    touches->DownAt(7, 1, {805, 1500});
    touches->UpAt(7, 1, {805, 1500});
    touches->UpAt(9, 0, {263, 330});
    // A key pressed and released within a single frame must not vanish from the recording, nor
    // from the replay.
    touches->Schedule(10, KeyEvent{Key::F1, true});
    touches->Schedule(10, KeyEvent{Key::F1, false});
    touches->Schedule(10, KeyEvent{Key::Space, true});
    // Both fingers are still down when the touches are cancelled after frame 13.
    touches->DownAt(12, 2, {500, 500});
    touches->DownAt(12, 0, {100, 100});
    touches->Schedule(14, KeyEvent{Key::Space, false});
    // The same frame number twice on purpose: two full taps by one finger, all scheduled for frame
    // 16.
    for (std::uint64_t f : {16u, 16u}) {
        touches->DownAt(f, 0, {90, 90});
        touches->UpAt(f, 0, {90, 90});
    }

    constexpr int kFrames = 24;
    std::vector<std::string> recorded;
    for (int i = 0; i < kFrames; ++i) {
        runtime->Step();
        // This does not come from the scripted source, and the replay loop makes no such call. The
        // runs match only if the recorder also captures events pushed into the queue from
        // elsewhere.
        if (runtime->FrameCount() == 13) input->CancelAllTouches();  // pushed straight into the queue
        recorded.push_back(Snapshot());
    }
    ASSERT_TRUE(input->StopRecording());
    // Copied by value, because the restart below destroys the runtime that the recorder belongs
    // to.
    const InputRecording inMemory = input->Recorder()->Recording();
    // Index i holds frame i + 1, so entry 4 is frame 5.
    EXPECT_NE(recorded[4].find("1 Began (800,1500)"), std::string::npos);
    EXPECT_NE(recorded[6].find("1 Began (805,1500) d(0,0) t2"), std::string::npos);
    // The cancellation was pushed after frame 13 had been stepped, so it shows up in frame 14.
    EXPECT_NE(recorded[13].find("0 Canceled"), std::string::npos);
    // The second of the two taps scheduled for frame 16 begins only in frame 18, still counted as
    // a double tap. Events that don't fit into one frame are spread over the next ones.
    EXPECT_NE(recorded[17].find("0 Began (90,90) d(0,0) t2"), std::string::npos);

    // The new runtime gets a new scripted source with nothing scheduled, so the input seen from
    // here on comes from the player alone.
    Restart();
    const auto script = InputRecording::Load(file);
    ASSERT_TRUE(script);
    EXPECT_EQ(*script, inMemory);
    auto& player = input->AddSource<InputScriptPlayer>(*script);
    std::vector<std::string> replayed;
    for (int i = 0; i < kFrames; ++i) {
        runtime->Step();
        replayed.push_back(Snapshot());
    }
    EXPECT_TRUE(player.Finished());
    for (int i = 0; i < kFrames; ++i) EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i + 1;
}

TEST_F(InputRecordingTest, FramesCountFromWhereRecordingOrReplayStarts) {
    Steps(5);
    // With no path given, the events are read back from the recorder in memory. The recorder stays
    // usable after recording has stopped.
    InputRecorder* recorder = input->StartRecording();
    ASSERT_NE(recorder, nullptr);
    touches->DownAt(7, 0, {10, 20});
    touches->UpAt(8, 0, {10, 20});
    Steps(3);
    ASSERT_TRUE(input->StopRecording());
    ASSERT_EQ(recorder->Recording().Entries().size(), 2u);
    // Five frames had passed before recording began, so runtime frames 7 and 8 are stored as 2 and
    // 3.
    EXPECT_EQ(recorder->Recording().Entries()[0].frame, 2u);
    EXPECT_EQ(recorder->Recording().Entries()[1].frame, 3u);

    // Played from runtime frame 39 on, on a screen half the size of the recording's.
    Steps(30);
    Screen::SetResolution(540, 960);
    auto& player = input->AddSource<InputScriptPlayer>(recorder->Recording());
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(Frame());
    // The replay's first frame is empty because the first event is stored for frame 2. Positions
    // shrink with the screen: (10, 20) times 540 / 1080 is (5, 10).
    EXPECT_EQ(frames, (std::vector<std::string>{"", "0 Began (5,10) d(0,0) t1", "0 Ended (5,10) d(0,0) t1", ""}));
    EXPECT_TRUE(player.Finished());
    // The mismatch in screen size is not silent: the player notes in the log that positions are
    // being scaled.
    EXPECT_TRUE(log.Contains("is scaled"));
}

}  // namespace
