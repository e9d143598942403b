/*
 * Gives a test a uniquely named folder that lives as long as the object, with small helpers to
 * list, read and write files as raw bytes.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarro-services-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so the pattern afterwards holds the real
        // name. A failure is recorded without stopping the constructor.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        // Owner rights come back first, since a folder a test made read-only could not be emptied.
        // The error_code forms keep the destructor from throwing on file system errors.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove_all(m_path, error);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Names of the entries directly inside, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& contents) {
        // Replaces earlier contents. The temporary stream closes at the end of the statement, so a
        // reader can open the file right after.
        std::ofstream(file, std::ios::binary) << contents;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace Testing
