/*
 * Puts a module's tag in front of its log messages, and reports a failed assertion before ending
 * the program.
 */
#include "engine/Core/Contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine {

namespace {
std::string Tagged(std::string_view tag, std::string_view message) {
    std::string text;
    // The 3 covers two brackets and a space: tag "Save" and message "done" need 4 + 4 + 3 = 11
    // characters.
    text.reserve(tag.size() + message.size() + 3);
    text.append("[").append(tag).append("] ").append(message);
    return text;
}
}  // namespace

void LogTag::Error(std::string_view message) const { Log::Error(Tagged(m_name, message)); }
void LogTag::Warning(std::string_view message) const { Log::Warning(Tagged(m_name, message)); }
void LogTag::Info(std::string_view message) const { Log::Info(Tagged(m_name, message)); }
void LogTag::Debug(std::string_view message) const { Log::Debug(Tagged(m_name, message)); }

namespace Detail {

void AssertionFailed(const char* condition, std::string_view message, const char* file, int line) {
    const std::string text =
        "[Assert] " + std::string(message) + " (" + condition + ", " + file + ":" + std::to_string(line) + ")";
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    Log::Error(text);
    Log::FlushRepeats();
    // Abort runs no destructors or exit handlers, so everything worth keeping has to be written
    // above.
    std::abort();
}

}  // namespace Detail

}  // namespace Engine
