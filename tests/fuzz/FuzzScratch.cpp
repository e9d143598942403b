/*
 * Gives the harnesses a folder of their own under the system's temporary directory, and reads and
 * writes whole files as raw bytes. The folder and the log switch are each set up inside a function
 * static, so the work is done on the first call only.
 */
#include "FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Core/Log.h"

namespace Fuzz {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("quarro-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(ScratchFolder(), error);
        });
        return path;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view contents) {
    // Truncating matters because the same path is reused: a short input must not keep the tail of
    // a longer one.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void QuietLog() {
    static const bool quiet = [] {
        Engine::Log::SetStandardErrorEnabled(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace Fuzz
