/*
 * Turns a list of input events into script text and back. Entries come in through Add or Parse,
 * and both keep the same rule: frames start at 1 and never decrease. Saving goes through ToText,
 * which joins a header line and one line per entry; loading reads the whole file and hands it to
 * Parse, which splits each line into fields and checks them from left to right. The first problem
 * ends the parse, and its message goes either to the caller's string or to the log.
 */
#include "engine/Input/InputRecording.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine {

namespace {

void Report(std::string message, std::string* error) {
    if (error) {
        *error = std::move(message);
    } else {
        LogTags::Input.Error(message);
    }
}

std::string FormatFloat(float value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 560.5 becomes "560.5" and 540.0 becomes "540". It adds no terminating zero, hence the
    // explicit end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole field must be a number: "12px" fails because parsing stops at the 'p', and an empty
// field fails too. A value too large for T is refused rather than clamped.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also accepts "inf" and "nan", which are no use as coordinates.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// The returned views point into the caller's text, so they must not outlive it. A carriage return
// counts as a separator, which lets files with Windows line endings parse alike. "2 0 move # note"
// gives the three fields 2, 0 and move.
std::vector<std::string_view> Fields(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // False only for trailing separators, which would otherwise add an empty field.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920, while "1080x" and "10x20x30" fail
// in the right half. Zero is refused because the script player divides by the parsed size.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = ParseNumber<int>(text.substr(0, x));
    const auto height = ParseNumber<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return std::pair{*width, *height};
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

InputRecording::InputRecording(int screenWidth, int screenHeight)
    : m_screenWidth(screenWidth), m_screenHeight(screenHeight) {}

bool InputRecording::Add(std::uint64_t frame, const PointerEvent& event) { return AddEntry({frame, event}); }
bool InputRecording::Add(std::uint64_t frame, const KeyEvent& event) { return AddEntry({frame, event}); }

// Equal frames are accepted, so several events of one frame stay in the order they were added.
// After frame 5, another 5 is fine and 4 is refused; an empty recording counts as frame 0, so it
// takes any frame from 1 up.
bool InputRecording::AddEntry(Entry entry) {
    ENGINE_FAIL_IF(
        entry.frame == 0 || entry.frame < LastFrame(), LogTags::Input,
        "Input recording: frame " + std::to_string(entry.frame) + " cannot follow frame " + std::to_string(LastFrame()),
        false);
    m_entries.push_back(std::move(entry));
    return true;
}

std::string InputRecording::HeaderLine(int screenWidth, int screenHeight) {
    return std::string(FormatName) + " " + std::to_string(FormatVersion) + " " + std::to_string(screenWidth) + "x" +
           std::to_string(screenHeight);
}

// Returns the line without its newline, which callers add. The event has just two alternatives, so
// one that is not a pointer event must be a key event.
std::string InputRecording::EntryLine(const Entry& entry) {
    std::string line = std::to_string(entry.frame);
    if (const auto* pointer = std::get_if<PointerEvent>(&entry.event)) {
        line += " " + std::to_string(pointer->fingerId) + " " + std::string(PointerKindName(pointer->kind)) + " " +
                FormatFloat(pointer->position.x) + " " + FormatFloat(pointer->position.y);
    } else {
        const auto& key = std::get<KeyEvent>(entry.event);
        line += " key " + std::string(KeyName(key.key)) + (key.pressed ? " down" : " up");
    }
    return line;
}

std::string InputRecording::ToText() const {
    std::string text = HeaderLine(m_screenWidth, m_screenHeight) + "\n";
    for (const Entry& entry : m_entries) text += EntryLine(entry) + "\n";
    return text;
}

bool InputRecording::Save(const std::filesystem::path& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToText();
    // Closed before the check because buffered text may fail to reach the disk only at this point.
    out.close();
    if (!out) {
        Report("Input recording: cannot write " + path.string(), error);
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view sourceName,
                                                    std::string* error) {
    InputRecording recording;
    bool haveHeader = false;
    std::size_t lineNumber = 0;
    std::string problem;
    std::size_t position = 0;

    // Each failed check below sets the problem and lets this condition end the loop, so the line
    // number still names the offending line.
    while (position <= text.size() && problem.empty()) {
        // A last line without a newline ends at the text's size. For "a\nb" the ends are 1 and 3,
        // and the position then moves to 4, past the size, which stops the loop.
        const std::size_t end = std::min(text.find('\n', position), text.size());
        const std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> f = Fields(line);
        if (f.empty()) continue;

        if (!haveHeader) {
            // The field count is checked here first, so the branches below can read fields 1 and
            // 2.
            if (f[0] != FormatName || f.size() != 3) {
                problem = "expected the header '" + std::string(FormatName) + " " + std::to_string(FormatVersion) +
                          " <width>x<height>'";
            } else if (const auto version = ParseNumber<int>(f[1]); !version || *version != FormatVersion) {
                problem = "unsupported version " + Quote(f[1]) + " (this program reads version " +
                          std::to_string(FormatVersion) + ")";
            } else if (const auto size = ParseSize(f[2]); !size) {
                problem = "screen size " + Quote(f[2]) + " is not <width>x<height> in positive pixels";
            } else {
                recording.m_screenWidth = size->first;
                recording.m_screenHeight = size->second;
                haveHeader = true;
            }
            continue;
        }

        const auto frame = ParseNumber<std::uint64_t>(f[0]);
        if (!frame || *frame == 0) {
            problem = "frame " + Quote(f[0]) + " is not a frame number (1 or more)";
            continue;
        }
        if (*frame < recording.LastFrame()) {
            problem = "frame " + std::to_string(*frame) + " comes after frame " +
                      std::to_string(recording.LastFrame()) + "; events must be ordered by frame";
            continue;
        }

        // The word "key" cannot be a finger id, so the second field alone decides which form the
        // line has. A line with nothing but a frame falls through to the five-field check.
        if (f.size() >= 2 && f[1] == "key") {
            if (f.size() != 4) {
                problem = "a key event has 4 fields (frame key <name> down|up), found " + std::to_string(f.size());
            } else if (const auto key = ParseKey(f[2]); !key) {
                problem = "unknown key " + Quote(f[2]) + " (Escape, F1, F3, Space or R)";
            } else if (f[3] != "down" && f[3] != "up") {
                problem = "a key goes down or up, not " + Quote(f[3]);
            } else {
                // Added directly: the frame was already checked above, with a message that can
                // name the line.
                recording.m_entries.push_back({*frame, KeyEvent{*key, f[3] == "down"}});
            }
            continue;
        }

        if (f.size() != 5) {
            problem = "an event has 5 fields (frame finger kind x y), found " + std::to_string(f.size());
            continue;
        }
        const auto finger = ParseNumber<int>(f[1]);
        const auto kind = ParsePointerKind(f[2]);
        const auto x = ParseNumber<float>(f[3]);
        const auto y = ParseNumber<float>(f[4]);
        // All four fields are parsed by now, but tested in their written order, so the message
        // names the first bad one.
        if (!finger || *finger < 0) {
            problem = "finger id " + Quote(f[1]) + " is not a number of 0 or more";
        } else if (!kind) {
            problem = "unknown event kind " + Quote(f[2]) + " (down, move, up or cancel)";
        } else if (!x || !y) {
            problem = "position " + Quote(f[3]) + " " + Quote(f[4]) + " is not two finite numbers";
        } else {
            recording.m_entries.push_back({*frame, PointerEvent{*finger, *kind, Vector2(*x, *y)}});
        }
    }

    if (problem.empty() && !haveHeader) {
        // Reached with an empty text or one of only comments, where no single line is to blame.
        lineNumber = 1;
        problem = "no header found; expected '" + std::string(FormatName) + " " + std::to_string(FormatVersion) +
                  " <width>x<height>'";
    }
    if (!problem.empty()) {
        Report("Input script " + std::string(sourceName) + ", line " + std::to_string(lineNumber) + ": " + problem,
               error);
        return std::nullopt;
    }
    return recording;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report("Input script " + path.string() + ": cannot be read", error);
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file leaves the contents empty, and Parse then reports the missing header.
    contents << in.rdbuf();
    if (in.bad()) {
        Report("Input script " + path.string() + ": cannot be read", error);
        return std::nullopt;
    }
    return Parse(contents.str(), path.string(), error);
}

}  // namespace Engine
