/*
 * Locates assets from the running executable's own path, read through Linux's /proc; with the
 * error_code overloads, a failed read or lookup yields the caller's folder instead of throwing.
 */
#include "AssetsFolder.h"

#include <filesystem>
#include <system_error>

namespace Quarro::App {

std::string DefaultAssetsFolder(const std::string& builtIn) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return builtIn;
    const std::filesystem::path installed = self.parent_path().parent_path() / "share" / "quarro" / "assets";
    return std::filesystem::is_directory(installed, error) ? installed.string() : builtIn;
}

}  // namespace Quarro::App
