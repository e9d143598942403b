#pragma once
// The two forms for what goes wrong.
//
// ENGINE_ASSERT is for a programmer's error: code that asks for what can never be right (a none handle
// dereferenced, a transform destroyed on its own, a second transform on an object). It names the condition and
// the place, and stops the program in dev and sanitizer builds, where the fault is cheap to find; in release
// builds (QUARRO_CONTRACTS off) it costs nothing and the condition is not evaluated.
//
// ENGINE_FAIL_IF is for a runtime condition the caller can live with (a missing file, bad data): it logs
// "[Module] message" as an error under the module's fixed tag and returns, with the value given if any.
// Nothing that cannot go on returns in silence.
#include <string_view>

#include "engine/Core/Log.h"

namespace Engine {

// A module's fixed tag: every message the module writes starts "[Tag] ".
class LogTag {
public:
    constexpr explicit LogTag(std::string_view name) : m_name(name) {}
    std::string_view Name() const { return m_name; }
    void Error(std::string_view message) const;
    void Warning(std::string_view message) const;
    void Info(std::string_view message) const;
    void Debug(std::string_view message) const;

private:
    std::string_view m_name;
};

namespace Detail {
// Writes the failed condition to standard error (even when the log's console is off) and to the log, then aborts.
[[noreturn]] void AssertionFailed(const char* condition, std::string_view message, const char* file, int line);
}  // namespace Detail

// Whether ENGINE_ASSERT checks in this build.
constexpr bool ContractsChecked() {
#if QUARRO_CONTRACTS
    return true;
#else
    return false;
#endif
}

}  // namespace Engine

#if QUARRO_CONTRACTS
#define ENGINE_ASSERT(condition, message)                                                               \
    do {                                                                                                \
        if (!(condition)) ::Engine::Detail::AssertionFailed(#condition, (message), __FILE__, __LINE__); \
    } while (false)
#else
#define ENGINE_ASSERT(condition, message) \
    do {                                  \
    } while (false)
#endif

#define ENGINE_FAIL_IF(condition, tag, message, ...) \
    do {                                             \
        if (condition) {                             \
            (tag).Error(message);                    \
            return __VA_ARGS__;                      \
        }                                            \
    } while (false)
