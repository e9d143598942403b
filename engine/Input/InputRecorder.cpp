/*
 * Keeps incoming events in memory and mirrors them line by line to an optional file. OpenFile
 * first writes everything recorded so far, RecordFrame then appends, and Stop closes the file and
 * ends recording for good. One failure flag is shared by the write paths, so a broken file is
 * reported once and skipped from then on, while the recording in memory goes on.
 */
#include "engine/Input/InputRecorder.h"

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine {

InputRecorder::InputRecorder(std::uint64_t startFrame, int screenWidth, int screenHeight)
    : m_startFrame(startFrame), m_data(screenWidth, screenHeight) {}

InputRecorder::~InputRecorder() { Stop(); }

bool InputRecorder::OpenFile(const std::filesystem::path& path, std::string* error) {
    m_file.close();
    m_file.clear();
    m_path = path;
    m_writeFailed = false;
    m_file.open(path, std::ios::binary | std::ios::trunc);
    if (!m_file) {
        const std::string message = "Input recording: cannot write " + path.string();
        if (error) {
            *error = message;
        } else {
            LogTags::Input.Error(message);
        }
        // A failed open does not end the recording in memory; the empty path shows that no file is
        // in use.
        m_path.clear();
        return false;
    }
    m_file << m_data.ToText();
    m_file.flush();
    return true;
}

void InputRecorder::RecordFrame(std::uint64_t frame, const std::vector<PointerEvent>& pointers,
                                const std::vector<KeyEvent>& keys) {
    if (!m_recording || (pointers.empty() && keys.empty()) || frame <= m_startFrame) return;
    // Started at frame 100, runtime frame 101 becomes 1. Frame 100 itself was dropped above, since
    // an entry may not have frame 0.
    const std::uint64_t relative = frame - m_startFrame;
    for (const PointerEvent& event : pointers) {
        m_data.Add(relative, event);
        WriteLine(InputRecording::EntryLine(m_data.Entries().back()));
    }
    for (const KeyEvent& event : keys) {
        m_data.Add(relative, event);
        WriteLine(InputRecording::EntryLine(m_data.Entries().back()));
    }
    // One flush per frame with input: a crash loses at most the frame being written.
    if (m_file.is_open()) {
        m_file.flush();
        if (!m_file && !m_writeFailed) {
            m_writeFailed = true;
            LogTags::Input.Error("Input recording: writing " + m_path.string() + " failed; the recording stops there");
        }
    }
}

void InputRecorder::WriteLine(const std::string& line) {
    if (m_file.is_open() && !m_writeFailed) m_file << line << '\n';
}

bool InputRecorder::Stop() {
    m_recording = false;
    if (m_file.is_open()) {
        m_file.close();
        // Closing writes out what is still buffered, so a full disk may show only here.
        if (!m_file && !m_writeFailed) {
            m_writeFailed = true;
            LogTags::Input.Error("Input recording: writing " + m_path.string() + " failed");
        }
    }
    return !m_writeFailed;
}

}  // namespace Engine
