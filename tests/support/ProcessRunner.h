#pragma once
// Runs the real quarro binary with arguments and collects its exit code and output (for end-to-end tests).
#include "support/TestPaths.h"
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Testing {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

// Runs `program` with `arguments` through the shell, every word quoted.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = ShellQuote(program);
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    command += " 2>&1";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Under the sanitizers the player runs without the exit-time leak check: its tracer has crashed at the player's
// exit on loaded machines ("Tracer caught signal 11"), failing tests whose run was whole. Leaks stay checked in
// the test programs themselves, which drive the same game code in process.
inline ProcessResult RunQuarro(const std::vector<std::string>& arguments) {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> command = {std::string("ASAN_OPTIONS=") + (options ? options : "") + ":detect_leaks=0",
                                        QUARRO_TEST_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram("/usr/bin/env", command);
#else
    return RunProgram(QUARRO_TEST_BINARY, arguments);
#endif
}

}  // namespace Testing
