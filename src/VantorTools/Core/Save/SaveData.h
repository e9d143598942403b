#pragma once
// SaveData<T>: the base of a record kept in a file between launches; T is the record class, registered with
// the type registry, default-constructible and copyable. Its registered fields are its stored content;
// where the file lives (saveFileConfig) is not part of it. A record is plain data, not an engine object:
// the run record outlives every scene.
//
//   auto record = StandardSaveData::Create("QuarroSave");   // <data directory>/QuarroSave.save
//   if (!record->Load()) record->CreateDefault();
//   record->Save();
#include <memory>
#include <optional>
#include <string>

#include "VantorTools/Core/Save/FileConfiguration.h"
#include "VantorTools/Core/Save/SaveManager.h"
#include "engine/Core/Log.h"

namespace VantorTools::Core::Save {

template <typename T>
class SaveData {
public:
    static constexpr const char* defaultSaveExtension = "save";
    static constexpr const char* defaultSaveSubFolder = "";

    // A record without a file configuration: set one before Save, Load or DeleteFile.
    static std::unique_ptr<T> Create() { return std::make_unique<T>(); }
    static std::unique_ptr<T> Create(FileConfiguration saveFileConfig) {
        std::unique_ptr<T> record = std::make_unique<T>();
        record->SetSaveFileConfig(std::move(saveFileConfig));
        return record;
    }
    // A record in the persistent data directory, file `saveName`.save.
    static std::unique_ptr<T> Create(const std::string& saveName) {
        return Create(FileConfiguration(FileConfiguration::DirectoryMode::RelativeToPersistentDataPath,
                                        defaultSaveSubFolder, saveName, defaultSaveExtension));
    }

    // None until one is set.
    const FileConfiguration* saveFileConfig() const { return m_saveFileConfig ? &*m_saveFileConfig : nullptr; }
    void SetSaveFileConfig(FileConfiguration saveFileConfig) { m_saveFileConfig = std::move(saveFileConfig); }

    // Failures are logged, never returned.
    void Save() {
        if (!CheckFileConfiguration()) return;
        OnBeforeSave();
        SaveManager<T>::Save(*this, m_saveFileConfig->GetFilePath());
        OnAfterSave();
    }

    // True when a stored record was read. Otherwise ResetData runs and the record keeps its other values;
    // the caller supplies its own defaults.
    bool Load() {
        OnBeforeLoad();
        const bool ok = CheckFileConfiguration() && SaveManager<T>::LoadTo(*this, m_saveFileConfig->GetFilePath());
        if (!ok) ResetData();
        OnAfterLoad();
        return ok;
    }

    void DeleteFile() {
        if (CheckFileConfiguration()) SaveManager<T>::DeleteSaveFile(m_saveFileConfig->GetFilePath());
    }

    virtual ~SaveData() = default;

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    virtual void ResetData() {}
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}
    virtual void OnBeforeLoad() {}
    virtual void OnAfterLoad() {}

private:
    bool CheckFileConfiguration() const {
        if (m_saveFileConfig) return true;
        Engine::Log::Error("[Save] Error, the record has no file configuration");
        return false;
    }

    std::optional<FileConfiguration> m_saveFileConfig;
};

}  // namespace VantorTools::Core::Save
