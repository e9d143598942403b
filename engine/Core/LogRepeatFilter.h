#pragma once
// Keeps the log's sinks readable when a message comes every frame: the first line is written, the repeats
// on the same and the following frames are only counted, and when a frame passes without the message one
// line "[Log] repeated N times: <message>" stands for them. Listeners still hear every message.
// A few messages are followed at once; others beyond them are written as they come.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType;

class LogRepeatFilter {
public:
    static constexpr std::size_t kTracked = 8;

    struct Line {
        LogType type;
        std::string text;
    };

    // Whether the message goes to the sinks now (false: counted as a repeat).
    bool Admit(LogType type, std::string_view message);
    // The end of a frame: the summary lines of the repeats that stopped in it.
    std::vector<Line> EndFrame();
    // The summary lines of every repeat still counted.
    std::vector<Line> Flush();

    static std::string RepeatedText(std::size_t count, std::string_view message);

private:
    struct Entry {
        LogType type;
        std::string message;
        std::uint64_t lastFrame = 0;
        std::size_t repeats = 0;
    };

    std::vector<Line> Take(bool all);

    std::vector<Entry> m_entries;
    std::uint64_t m_frame = 0;
};

}  // namespace Engine
