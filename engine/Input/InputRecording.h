#pragma once
// A recorded input session: every pointer and key event with the frame it was taken in. Written by
// InputRecorder (--record-input), replayed by InputScriptPlayer (--input-script), also written by hand.
//
// Text format, one item per line, fields separated by spaces or tabs:
//
//   # Anything after '#' is a comment; blank lines are skipped.
//   quarro-input 1 1080x1920          header: format name, version, screen size in pixels when recorded
//   1 0 down 540 400                  frame, finger id, down|move|up|cancel, x, y (pixels, origin bottom-left)
//   2 0 move 560.5 410
//   3 0 up 560.5 410
//   40 key F1 down                    frame, "key", Escape|F1|F3|Space|R, down|up
//
// The header is the first line that is not blank or a comment. Frame 1 is the first frame stepped after
// recording (or replaying) starts; frames never decrease from one line to the next, and events of one
// frame keep their order. Coordinates are written so that they read back exactly.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Input/PointerEventQueue.h"
#include "engine/Input/Screen.h"

namespace Engine {

class InputRecording {
public:
    static constexpr std::string_view FormatName = "quarro-input";
    static constexpr int FormatVersion = 1;

    struct Entry {
        std::uint64_t frame = 1;
        std::variant<PointerEvent, KeyEvent> event;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    InputRecording() = default;  // recorded on a screen of the headless default size
    InputRecording(int screenWidth, int screenHeight);

    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::uint64_t LastFrame() const { return m_entries.empty() ? 0 : m_entries.back().frame; }

    // False (logged) when `frame` is 0 or before the last entry's frame.
    bool Add(std::uint64_t frame, const PointerEvent& event);
    bool Add(std::uint64_t frame, const KeyEvent& event);

    std::string ToText() const;
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;

    // A malformed text is rejected whole with one message naming the source and the line, which goes to
    // *error when given, else to the log.
    static std::optional<InputRecording> Parse(std::string_view text, std::string_view sourceName,
                                               std::string* error = nullptr);
    static std::optional<InputRecording> Load(const std::filesystem::path& path, std::string* error = nullptr);

    static std::string HeaderLine(int screenWidth, int screenHeight);
    static std::string EntryLine(const Entry& entry);

    friend bool operator==(const InputRecording&, const InputRecording&) = default;

private:
    bool AddEntry(Entry entry);

    int m_screenWidth = Screen::DefaultWidth;
    int m_screenHeight = Screen::DefaultHeight;
    std::vector<Entry> m_entries;
};

}  // namespace Engine
