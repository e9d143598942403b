#pragma once
// Records what the input service takes each frame, in memory and, when given a file, in the input script
// format (see InputRecording.h) as it goes, so that a session cut short by a crash still replays up to
// the last frame that had input.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Input/InputRecording.h"

namespace Engine {

class InputRecorder {
public:
    // `startFrame` is the runtime frame count when recording starts: the next frame is recorded as frame 1.
    InputRecorder(std::uint64_t startFrame, int screenWidth, int screenHeight);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts writing to `path` (replacing it) with the header and what was recorded so far.
    bool OpenFile(const std::filesystem::path& path, std::string* error = nullptr);

    // The events taken in runtime frame `frame`. Ignored once stopped.
    void RecordFrame(std::uint64_t frame, const std::vector<PointerEvent>& pointers, const std::vector<KeyEvent>& keys);

    // Stops recording and closes the file; false when writing the file failed at any point.
    bool Stop();

    bool IsRecording() const { return m_recording; }
    const InputRecording& Recording() const { return m_data; }
    const std::filesystem::path& FilePath() const { return m_path; }

private:
    void WriteLine(const std::string& line);

    std::uint64_t m_startFrame;
    InputRecording m_data;
    std::filesystem::path m_path;
    std::ofstream m_file;
    bool m_recording = true;
    bool m_writeFailed = false;
};

}  // namespace Engine
