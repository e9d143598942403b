#pragma once
// The file work of the save container: paths, conflicts with existing files, and a record's stored form.
//
// A record is stored as one line of JSON, rewritten whole: an object of the record's registered fields
// (base class first, each in declaration order), enumerations as their integer values, UTF-8 without a
// byte-order mark. Files are written atomically, so a crash leaves the old record or the new one. Within a
// runtime a copy of the record is encoded and written by the runtime's background writer, so a save costs
// the frame no disk time; a failed write is logged when it comes back ("[Save] Error, fail to save file at ..."), and
// reading, checking or deleting a record file first waits for the writes still on their way. Reading
// overwrites the fields present in the file and leaves the others as they are; members the record does
// not know are ignored. Every value must fit its field's type (numbers in range, enumerations one of their
// values) and what the record class says it means. A file that exists but cannot be read as a record of the class is
// moved aside
// (<file>.bad, replacing an older one), so that the next save cannot destroy the only copy of it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/Core/Log.h"
#include "engine/Reflection/ClassInfo.h"
#include "engine/Reflection/Json.h"

namespace VantorTools::Core::Save {

class SerializationManager {
public:
    enum class ExistingFileResolveMode : std::int32_t { Replace = 0, Increment = 1, Ignore = 2 };
    // The two encodings on offer; the save container always uses Json.
    enum class SaveFormat : std::int32_t { Json = 0, Binary = 1 };

    // Creates the file's folder when missing, then ResolveExistingFile.
    static bool ResolvePathConflict(const std::string& filePath, std::string& newFilePath,
                                    ExistingFileResolveMode fileResolveMode);
    // Replace: the same path, true. Ignore: the same path, false. Increment: the first free numbered name
    // ("QuarroSave.save" taken -> "QuarroSave_0001.save" -> "QuarroSave_0002.save" ...), true.
    static bool ResolveExistingFile(ExistingFileResolveMode mode, const std::string& fullPath,
                                    std::string& newFullPath);

    // `T` is a registered record class of plain data, default-constructible and copyable. True once a copy
    // of the record is handed to the writer, which encodes and writes it; the write's own failure is logged
    // when it comes back.
    template <typename T>
    static bool SaveToJson(const T& dataToSave, const std::string& filePath, ExistingFileResolveMode fileResolveMode) {
        return Write(ClassOf(typeid(T)), std::make_shared<const T>(dataToSave), filePath, fileResolveMode,
                     SaveFormat::Json);
    }
    // A new record of class T read from the file; none when it is missing or cannot be read.
    template <typename T>
    static std::unique_ptr<T> LoadFromJson(const std::string& filePath) {
        return LoadNew<T>(filePath, SaveFormat::Json);
    }
    template <typename T>
    static bool OverwriteFromJson(T& dataToOverwrite, const std::string& filePath) {
        if (!Exists(filePath)) {
            Engine::Log::Warning("[Save] Error, can not load from path " + filePath + ", file does not exist");
            return false;
        }
        T scratch = dataToOverwrite;
        return ReadInto(ClassOf(typeid(T)), &dataToOverwrite, &scratch, filePath, SaveFormat::Json,
                        &StoredValueProblemOf<T>);
    }

    // The same contracts in a binary encoding (CBOR of the same object), except that a missing file is an
    // error in LoadFromBinary.
    template <typename T>
    static bool SaveToBinary(const T& dataToSave, const std::string& filePath,
                             ExistingFileResolveMode fileResolveMode) {
        return Write(ClassOf(typeid(T)), std::make_shared<const T>(dataToSave), filePath, fileResolveMode,
                     SaveFormat::Binary);
    }
    template <typename T>
    static std::unique_ptr<T> LoadFromBinary(const std::string& filePath) {
        return LoadNew<T>(filePath, SaveFormat::Binary);
    }

    // Waits until the record files handed to the writer are on disk (or their failures logged).
    static void WaitForPendingWrites();

private:
    // The stored form of a record: an object of its registered fields, enumerations as numbers.
    static Engine::Json ToStoredJson(const Engine::ClassInfo& info, const void* data);
    // The registered class of a record type; none (with an error) when it is not registered.
    static const Engine::ClassInfo* ClassOf(const std::type_info& type);
    static bool Exists(const std::string& filePath);
    // `data` is the writer's own copy of the record.
    static bool Write(const Engine::ClassInfo* info, std::shared_ptr<const void> data, const std::string& filePath,
                      ExistingFileResolveMode mode, SaveFormat format);
    // What is wrong with a record's values as read (none when nothing is): a record class may check what
    // each value means beyond its type with `std::optional<std::string> StoredValueProblem() const`.
    using ValueCheck = std::optional<std::string> (*)(const void* record);
    template <typename T>
    static std::optional<std::string> StoredValueProblemOf(const void* record) {
        if constexpr (requires(const T& r) { r.StoredValueProblem(); }) {
            return static_cast<const T*>(record)->StoredValueProblem();
        } else {
            return std::nullopt;
        }
    }

    // Reads the file into `data`, trying it on `scratch` (a copy of `data`) first: a failure is logged (the
    // file's path, then one line with the reason), the file moved aside and `data` left untouched.
    static bool ReadInto(const Engine::ClassInfo* info, void* data, void* scratch, const std::string& filePath,
                         SaveFormat format, ValueCheck check);

    template <typename T>
    static std::unique_ptr<T> LoadNew(const std::string& filePath, SaveFormat format) {
        if (!Exists(filePath)) {
            const std::string message = "[Save] Error, can not load from path " + filePath;
            if (format == SaveFormat::Binary) {
                Engine::Log::Error(message);
            } else {
                Engine::Log::Warning(message);
            }
            return nullptr;
        }
        auto data = std::make_unique<T>();
        T scratch = *data;
        if (!ReadInto(ClassOf(typeid(T)), data.get(), &scratch, filePath, format, &StoredValueProblemOf<T>)) {
            return nullptr;
        }
        return data;
    }
};

}  // namespace VantorTools::Core::Save
