#pragma once
// Where a save record's file lives: a folder (relative to the persistent data directory, or a full path),
// a file name and an extension.
#include <cstdint>
#include <string>

namespace VantorTools::Core::Save {

class FileConfiguration {
public:
    enum class DirectoryMode : std::int32_t { RelativeToPersistentDataPath = 0, FullPath = 1 };

    FileConfiguration() = default;
    FileConfiguration(DirectoryMode mode, std::string folder, std::string name, std::string extension);
    // "/a/b/c.save" -> FullPath, "/a/b", "c", "save".
    explicit FileConfiguration(const std::string& fullpath);

    // The folder: the persistent data directory joined with `directory` (the directory itself when
    // `directory` is empty), or `directory` unchanged in any other mode.
    std::string fileDirectory() const;
    // fileDirectory joined with fileName + "." + fileExtension.
    std::string GetFilePath() const;

    // `fileName` below iteration 2, else fileName + "_" + the iteration with at least four digits.
    static std::string GetFileIterationName(const std::string& fileName, int iteration);
    // A FullPath configuration for iteration `iterationIndex` of `fileConfig`'s file; with -1, the first
    // iteration whose file does not exist yet.
    static FileConfiguration CreateIterationFrom(const FileConfiguration& fileConfig, int iterationIndex);

    DirectoryMode directoryMode = DirectoryMode::RelativeToPersistentDataPath;
    std::string directory;
    std::string fileName = "mySave";
    std::string fileExtension = "save";
};

}  // namespace VantorTools::Core::Save
