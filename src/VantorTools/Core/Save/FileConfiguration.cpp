/*
 * Builds the path of a save file from its parts, splits a full path back into those parts, and
 * derives numbered siblings of a file. GetFilePath goes through fileDirectory, so the directory
 * mode is applied in one place. A derived configuration holds the already resolved folder and uses
 * FullPath, so the data directory is not joined a second time.
 */
#include "VantorTools/Core/Save/FileConfiguration.h"

#include <filesystem>
#include <system_error>

#include "VantorTools/Core/Helpers/NumberText.h"
#include "engine/Reflection/Registration.h"
#include "engine/Services/DataDirectory.h"

namespace VantorTools::Core::Save {

FileConfiguration::FileConfiguration(DirectoryMode mode, std::string folder, std::string name, std::string extension)
    : directoryMode(mode),
      directory(std::move(folder)),
      fileName(std::move(name)),
      fileExtension(std::move(extension)) {}

FileConfiguration::FileConfiguration(const std::string& fullpath) : directoryMode(DirectoryMode::FullPath) {
    const std::filesystem::path path(fullpath);
    directory = path.parent_path().string();
    fileName = path.stem().string();
    fileExtension = path.extension().string();
    // extension() includes the dot; it is dropped because GetFilePath adds one, so ".save" is kept
    // as "save".
    if (!fileExtension.empty()) fileExtension.erase(0, 1);
}

std::string FileConfiguration::fileDirectory() const {
    if (directoryMode != DirectoryMode::RelativeToPersistentDataPath) return directory;
    const std::filesystem::path persistent = Engine::DataDirectory::Path();
    // An absolute `directory` replaces the persistent path here, as path's operator/ does with an
    // absolute right side.
    return directory.empty() ? persistent.string() : (persistent / directory).string();
}

std::string FileConfiguration::GetFilePath() const {
    return (std::filesystem::path(fileDirectory()) / (fileName + "." + fileExtension)).string();
}

std::string FileConfiguration::GetFileIterationName(const std::string& fileName, int iteration) {
    if (iteration < 2) return fileName;
    return fileName + "_" + Helpers::NumberText::ZeroPadded(iteration, 4);
}

FileConfiguration FileConfiguration::CreateIterationFrom(const FileConfiguration& fileConfig, int iterationIndex) {
    const std::string folder = fileConfig.fileDirectory();
    auto iteration = [&](int i) {
        return FileConfiguration(DirectoryMode::FullPath, folder, GetFileIterationName(fileConfig.fileName, i),
                                 fileConfig.fileExtension);
    };
    if (iterationIndex != -1) return iteration(iterationIndex);
    // Iterations 0 and 1 both give the plain name, so with "mySave.save" taken the next candidate
    // is "mySave_0002.save".
    for (int i = 0;; ++i) {
        FileConfiguration candidate = iteration(i);
        std::error_code error;
        // A path that cannot be examined sets `error` and reads as not existing, which ends the
        // search with that candidate.
        if (!std::filesystem::exists(candidate.GetFilePath(), error)) return candidate;
    }
}

}  // namespace VantorTools::Core::Save

ENGINE_REGISTER_ENUM(VantorTools::Core::Save::FileConfiguration::DirectoryMode, {"RelativeToPersistentDataPath", 0},
                     {"FullPath", 1})

ENGINE_REGISTER(VantorTools::Core::Save::FileConfiguration) {
    using C = VantorTools::Core::Save::FileConfiguration;
    type.Field("directoryMode", &C::directoryMode);
    type.Field("directory", &C::directory);
    type.Field("fileName", &C::fileName);
    type.Field("fileExtension", &C::fileExtension);
}
