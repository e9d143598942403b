/*
 * Carries a record between memory and its file through the type registry. On the way out, Write
 * settles the path, then ToStoredJson and Encode turn a copy of the record into JSON text or CBOR
 * bytes, in the background writer or at once when there is no runtime. On the way in, ReadInto
 * decodes the file, tries it on a scratch copy and touches the real record only after that has
 * passed. The class keeps no state of its own, but a test for a file must first flush the writer,
 * or it would miss a save that is still queued.
 */
#include "VantorTools/Core/Save/SerializationManager.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <typeindex>
#include <vector>

#include "VantorTools/Core/Helpers/NumberText.h"
#include "VantorTools/Core/Helpers/TypeName.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Services/AtomicFile.h"
#include "engine/Services/BackgroundFileWriter.h"

namespace VantorTools::Core::Save {

namespace {

constexpr int kMaxIncrementTries = 1000;

// Declared ahead because the two functions call each other: a struct value has fields, and a field
// may hold a struct.
void FieldsAsStored(Engine::Json& fields, const Engine::ClassInfo& info);

// The registry writes enumeration values by name; a stored record keeps their numbers.
void ValueAsStored(Engine::Json& value, const Engine::TypeDesc& type) {
    switch (type.kind) {
        case Engine::TypeKind::Enum:
            if (value.is_string()) {
                if (const Engine::EnumInfo* info = Engine::TypeRegistry::Instance().FindEnum(type.target)) {
                    // For FileConfiguration's mode, "FullPath" becomes 1. A name the enumeration
                    // does not know stays a string.
                    if (auto number = info->ValueOf(value.get<std::string>())) value = *number;
                }
            }
            break;
        case Engine::TypeKind::List:
            if (value.is_array() && type.element) {
                // The recursion also reaches enumerations inside nested lists and lists of
                // structs.
                for (Engine::Json& item : value) ValueAsStored(item, *type.element);
            }
            break;
        case Engine::TypeKind::Struct:
            if (const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().Find(type.target)) {
                FieldsAsStored(value, *info);
            }
            break;
        default: break;
    }
}

void FieldsAsStored(Engine::Json& fields, const Engine::ClassInfo& info) {
    if (!fields.is_object()) return;
    for (const auto& [field, declaring] : info.AllFields()) {
        if (auto it = fields.find(field->name); it != fields.end()) ValueAsStored(*it, *field->type);
    }
}

// The numbered candidate after `candidate`: "name_0007.ext" -> "name_0008.ext", else "name.ext" ->
// "name_0001.ext". Only the file name is looked at, never the folders above it.
std::string NextIncrement(const std::string& candidate, const std::string& extension) {
    const std::filesystem::path path(candidate);
    const std::string name = path.filename().string();
    const std::size_t underscore = name.rfind('_');
    // The four characters must exist before from_chars reads them. The count includes the
    // extension, so "a_1.save" passes here, is turned down below for having one digit, and becomes
    // "a_1_0001.save".
    if (underscore != std::string::npos && name.size() - underscore - 1 >= 4) {
        const char* digits = name.data() + underscore + 1;
        int number = 0;
        const auto [end, error] = std::from_chars(digits, digits + 4, number);
        if (error == std::errc() && end == digits + 4) {
            const std::string next = name.substr(0, underscore + 1) + Helpers::NumberText::ZeroPadded(number + 1LL, 4);
            return (path.parent_path() / (next + extension)).string();
        }
    }
    return (path.parent_path() / (path.stem().string() + "_0001" + extension)).string();
}

std::optional<Engine::Json> Decode(const std::string& text, const std::string& filePath,
                                   SerializationManager::SaveFormat format, std::string& reason) {
    if (format == SerializationManager::SaveFormat::Binary) {
        // The two flags make trailing bytes an error and report bad input as a discarded value
        // instead of an exception.
        Engine::Json document = Engine::Json::from_cbor(text, true, false);
        if (document.is_discarded()) {
            reason = filePath + ": malformed binary record";
            return std::nullopt;
        }
        return document;
    }
    Engine::JsonError error;
    std::optional<Engine::Json> document = Engine::ParseJson(text, filePath, &error);
    if (!document) reason = error.message;
    return document;
}

std::string Encode(const Engine::Json& document, SerializationManager::SaveFormat format) {
    if (format == SerializationManager::SaveFormat::Binary) {
        const std::vector<std::uint8_t> bytes = Engine::Json::to_cbor(document);
        return std::string(bytes.begin(), bytes.end());
    }
    return Engine::DumpCompact(document);
}

}  // namespace

bool SerializationManager::ResolvePathConflict(const std::string& filePath, std::string& newFilePath,
                                               ExistingFileResolveMode fileResolveMode) {
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    if (!folder.empty()) {
        std::error_code error;  // a folder that cannot be made shows as the write's own failure
        std::filesystem::create_directories(folder, error);
    }
    return ResolveExistingFile(fileResolveMode, filePath, newFilePath);
}

bool SerializationManager::ResolveExistingFile(ExistingFileResolveMode mode, const std::string& fullPath,
                                               std::string& newFullPath) {
    // Set first, so that Replace, Ignore and an Increment without a conflict all hand back the
    // original path.
    newFullPath = fullPath;
    switch (mode) {
        case ExistingFileResolveMode::Replace: return true;
        case ExistingFileResolveMode::Increment: {
            if (!Exists(fullPath)) return true;
            const std::string extension = std::filesystem::path(fullPath).extension().string();
            for (int tries = 0;; ++tries) {
                newFullPath = NextIncrement(newFullPath, extension);
                if (!Exists(newFullPath)) break;
                // `tries` starts at 0, so 999 stands for the thousandth taken name; the bound
                // keeps the search from running on without end.
                if (tries == kMaxIncrementTries - 1) {
                    Engine::Log::Info("count OUT, more than 1000 file with same user name");
                    break;
                }
            }
            return true;
        }
        case ExistingFileResolveMode::Ignore: return false;
    }
    return false;
}

const Engine::ClassInfo* SerializationManager::ClassOf(const std::type_info& type) {
    const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().Find(std::type_index(type));
    if (!info)
        Engine::Log::Error("[Save] Error, the record class " + Helpers::TypeName::Of(type) + " is not registered");
    return info;
}

bool SerializationManager::Exists(const std::string& filePath) {
    WaitForPendingWrites();  // a record still on its way counts as there
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    return std::filesystem::exists(filePath, error);
}

Engine::Json SerializationManager::ToStoredJson(const Engine::ClassInfo& info, const void* data) {
    Engine::SerializeContext context;
    Engine::Json fields = Engine::TypeRegistry::Instance().WriteFields(info, data, context);
    FieldsAsStored(fields, info);
    return fields;
}

bool SerializationManager::Write(const Engine::ClassInfo* info, std::shared_ptr<const void> data,
                                 const std::string& filePath, ExistingFileResolveMode mode, SaveFormat format) {
    if (!info) return false;
    std::string resolved;
    // The path is settled on the calling thread, before the job is queued, so the job and its
    // failure report both use the final name.
    if (!ResolvePathConflict(filePath, resolved, mode)) {
        Engine::Log::Error("[Save] Error, can not solve conflict with file path name " + filePath);
        return false;
    }
    auto reportFailure = [resolved](const std::string& reason) {
        Engine::Log::Error("[Save] Error, fail to save file at " + resolved + " (" + reason + ")");
    };
    // The shared pointer moves into the closure and keeps the copy alive until it is encoded;
    // `data` is empty from here on. The caller may change its own record meanwhile without
    // affecting what is stored.
    auto makeContents = [info, data = std::move(data), format] {
        return Encode(ToStoredJson(*info, data.get()), format);
    };
    if (Engine::Runtime::CurrentOrNull() == nullptr) {
        // A tool without a runtime has no writer thread: the write is made at once.
        std::string reason;
        if (Engine::WriteAtomically(resolved, makeContents(), &reason)) return true;
        reportFailure(reason);
        return false;
    }
    // True here means queued, not written; a later failure reaches only reportFailure.
    Engine::BackgroundFileWriter::Current().Write(resolved, std::move(makeContents), std::move(reportFailure));
    return true;
}

void SerializationManager::WaitForPendingWrites() {
    // Without a runtime a write is finished before Write returns, so there is nothing to wait for.
    if (Engine::Runtime::CurrentOrNull() != nullptr) Engine::BackgroundFileWriter::Current().Flush();
}

bool SerializationManager::ReadInto(const Engine::ClassInfo* info, void* data, void* scratch,
                                    const std::string& filePath, SaveFormat format, ValueCheck check) {
    // An unregistered class returns before the file is touched, so a good file is not moved aside
    // for it.
    if (!info) return false;
    std::string reason;
    // The step that fails leaves its text in `reason`, since the failures share the log lines and
    // the move below.
    if (auto text = Engine::ReadWholeFile(filePath, &reason)) {
        std::optional<Engine::Json> document = Decode(*text, filePath, format, reason);
        if (document && !document->is_object()) reason = filePath + ": the file does not hold a JSON object";
        if (document && document->is_object()) {
            const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
            Engine::DeserializeContext context;
            // Bad values are collected in `context.errors`, so by the time they are seen other
            // fields may already have been written; that is why this pass goes to `scratch`.
            registry.ReadFields(*info, scratch, *document, context, "");
            std::optional<std::string> problem;
            // The first type error is the one reported; the record's own check runs only when
            // there are none.
            if (!context.errors.empty()) problem = context.errors.front();
            else if (check) problem = check(scratch);
            if (!problem) {
                // The document is the same and `scratch` began as a copy of the record, so this
                // pass repeats one that has just succeeded.
                registry.ReadFields(*info, data, *document, context, "");
                return true;
            }
            reason = *problem;
        }
    }
    Engine::Log::Error("[Save] Error, fail to load file at " + filePath);
    Engine::Log::Error("[Save] " + reason);
    std::string moveError;
    // With the file moved, the next load finds none and takes the missing-file path.
    if (Engine::MoveAside(filePath, ".bad", &moveError)) {
        Engine::Log::Warning("[Save] The unreadable file was kept as " + filePath + ".bad");
    } else {
        Engine::Log::Error("[Save] " + moveError);
    }
    return false;
}

}  // namespace VantorTools::Core::Save
