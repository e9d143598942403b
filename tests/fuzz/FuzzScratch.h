#pragma once
// A scratch folder of this process for the harnesses that read files, made once and kept while it runs.
#include <filesystem>
#include <string>
#include <string_view>

namespace Fuzz {

const std::filesystem::path& ScratchFolder();
void WriteFile(const std::filesystem::path& path, std::string_view contents);
std::string ReadFile(const std::filesystem::path& path);
// Engine log lines cost more than most inputs: the harnesses run with the console quiet.
void QuietLog();

}  // namespace Fuzz
