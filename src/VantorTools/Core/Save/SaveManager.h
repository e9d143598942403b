/*
 * Forwards a record's save, load and delete to SerializationManager, turning the SaveData<T> base
 * reference into the T that the serializer needs. It holds no state. The loads report failure as
 * null or false, while Save and DeleteSaveFile return nothing to the caller.
 */
#pragma once
// The file operations of a record class T, over SerializationManager.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "VantorTools/Core/Save/SerializationManager.h"
#include "engine/Core/Log.h"

namespace VantorTools::Core::Save {

// SaveData.h includes this header, so the class is only declared here.
template <typename T>
class SaveData;

template <typename T>
class SaveManager {
public:
    using ExistingFileResolveMode = SerializationManager::ExistingFileResolveMode;

    static void Save(const SaveData<T>& data, const std::string& filePath,
                     ExistingFileResolveMode fileResolveMode = ExistingFileResolveMode::Replace) {
        // The cast needs T to derive from SaveData<T>; the serializer then copies the whole T, not
        // just the base part.
        SerializationManager::SaveToJson(static_cast<const T&>(data), filePath, fileResolveMode);
    }

    static std::unique_ptr<T> Load(const std::string& filePath) {
        return SerializationManager::LoadFromJson<T>(filePath);
    }

    static bool LoadTo(SaveData<T>& data, const std::string& filePath) {
        return SerializationManager::OverwriteFromJson(static_cast<T&>(data), filePath);
    }

    static void DeleteSaveFile(const std::string& filePath) {
        SerializationManager::WaitForPendingWrites();  // else a write on its way would bring the file back
        std::error_code error;
        // A file that is already absent is no error and logs nothing.
        if (std::filesystem::exists(filePath, error)) std::filesystem::remove(filePath, error);
        if (error) Engine::Log::Error("[Save] Error deleting the file at " + filePath);
    }
};

}  // namespace VantorTools::Core::Save
