/*
 * Keeps typed values by key in memory and moves them to and from a JSON file. Setters and getters
 * work on m_entries alone; the disk is touched by Save, which hands the text of ToJson to
 * WriteAtomically, and by Load, which passes the file through FromJson and its parsing helpers.
 * Two flags link these steps: m_unsaved tells PreferenceAutosave that a save is due, and
 * m_fileNeedsRescue, decided by Load, makes Save refuse.
 */
#include "engine/Services/PreferenceStore.h"

#include "engine/Core/JsonNesting.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/ReplaceableService.h"
#include "engine/Services/AtomicFile.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Services/JsonText.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

// ToJson writes this number and EntriesOf accepts no other, so raising it makes Load treat
// existing files as corrupt and move them aside unless EntriesOf learns to read the old version
// too.
constexpr int kFormatVersion = 1;

// Escaping keeps a key or value with line breaks on one line of the log.
std::string Quoted(std::string_view text) {
    std::string out;
    JsonText::AppendString(out, text);
    return out;
}

// AppendString copies bytes from 0x80 up unchecked, and the JSON parser rejects a document with
// invalid UTF-8, so one bad byte stored here would cost the whole file at the next Load. The
// parameter what only names the text in the warning.
std::string ValidText(std::string_view text, std::string_view what) {
    if (JsonText::IsValidUtf8(text)) return std::string(text);
    std::string valid = JsonText::SanitizeUtf8(text);
    LogTags::Services.Warning("Preferences: " + std::string(what) + " " + Quoted(valid) +
                              " was not valid UTF-8; its bad bytes were replaced");
    return valid;
}

// "line 3, column 14" of a 1-based byte count into `text`, as the JSON parser reports it.
std::string Place(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool ParseDocument(std::string_view text, nlohmann::json& document, std::string& problem) {
    using nlohmann::json;
    // Checked before parsing, so that text nested too deeply never reaches the parser. The offset
    // counts from 0 and Place from 1, hence the + 1.
    if (const auto deep = FindTooDeepNesting(text)) {
        problem = "at " + Place(text, *deep + 1) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // parse_error derives from json::exception, so its handler has to come first; only it carries
    // a byte position.
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        const std::string what = e.what();
        // The parser's message opens with its own identifier and position. Cutting after the first
        // ": " leaves the reason, since Place already gives the position; a message without that
        // mark is used whole.
        const std::size_t reason = what.find(": ");
        problem = "at " + Place(text, e.byte) + ": " + (reason == std::string::npos ? what : what.substr(reason + 2));
        return false;
    } catch (const json::exception& e) {  // a number beyond the double range, quoted in the message
        const std::string what = e.what();
        const std::size_t reason = what.find("] ");
        problem = "at " + Place(text, OffsetOfQuotedToken(text, what) + 1) + ": " +
                  (reason == std::string::npos ? what : what.substr(reason + 2));
        return false;
    }
    return true;
}

// The "entries" object of a document of this build's format version.
const nlohmann::json* EntriesOf(const nlohmann::json& document, std::string& problem) {
    if (!document.is_object()) {
        problem = "at the top: expected an object";
        return nullptr;
    }
    const auto version = document.find("version");
    // A version written as 1.0 parses as a float and is refused here.
    if (version == document.end() || !version->is_number_integer()) {
        problem = "at \"version\": expected the format version, an integer";
        return nullptr;
    }
    if (*version != kFormatVersion) {
        problem = "at \"version\": version " + version->dump() + " is not one this build reads";
        return nullptr;
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        problem = "at \"entries\": expected an object";
        return nullptr;
    }
    // Points into document, so the caller must keep that alive while it uses the entries.
    return &*entries;
}

// One entry, {"int": 3}, {"float": 0.5} or {"string": "..."}.
std::optional<std::variant<int, float, std::string>> ReadEntry(const nlohmann::json& entry, std::string& problem) {
    // Demanding exactly one member leaves no doubt about the type; {"int": 1, "float": 1.0} is
    // refused.
    if (!entry.is_object() || entry.size() != 1) {
        problem = "expected an object with one member, \"int\", \"float\" or \"string\"";
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& type = member.key();
    const nlohmann::json& stored = member.value();
    if (type == "int") {
        if (stored.is_number_integer() && stored >= std::numeric_limits<int>::min() &&
            stored <= std::numeric_limits<int>::max())
            return stored.get<int>();
        problem = "expected a 32-bit integer, found " + stored.dump();
    } else if (type == "float") {
        float value = 0.0f;
        // is_number also accepts a whole number, so {"float": 2} reads as 2.0. A number such as
        // 1e39 is beyond the float range and makes NarrowToFloat fail.
        const bool ok = stored.is_number()
                            ? JsonText::NarrowToFloat(stored.get<double>(), value)
                            : stored.is_string() && JsonText::ParseNonFiniteFloat(stored.get<std::string>(), value);
        if (ok) return value;
        problem = "expected a float, found " + stored.dump();
    } else if (type == "string") {
        if (stored.is_string()) return stored.get<std::string>();
        problem = "expected a string, found " + stored.dump();
    } else {
        problem = "unknown type " + Quoted(type);
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file)) {}

PreferenceStore& PreferenceStore::Current() {
    return Runtime::Current().Service<ReplaceableService<PreferenceStore>>().Get();
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    Runtime::Current().Service<ReplaceableService<PreferenceStore>>().Replace(store);
}

// Asked anew on each call, so a store without its own file follows a later
// DataDirectory::SetOverride. In that case the call can also create the data directory.
std::filesystem::path PreferenceStore::FilePath() const {
    return m_file.empty() ? DataDirectory::File(kFileName) : m_file;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        m_entries.emplace(ValidText(key, "the key"), std::move(value));
        // Setting a value equal to the stored one leaves the flag alone, so repeating the same
        // volume every frame causes no save. Variants of different types compare unequal, so going
        // from int 1 to float 1.0 counts as a change.
        m_unsaved = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        m_unsaved = true;
    }
}

// The pointer leads into m_entries and holds until that entry is deleted or the entries are
// replaced by Load.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, ValidText(value, "the value of " + Quoted(key) + ","));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    // get_if gives null for a value of another type, where std::get would throw; a missing key and
    // a wrong type thus both end in the default.
    const int* stored = value != nullptr ? std::get_if<int>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const float* stored = value != nullptr ? std::get_if<float>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? *stored : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = m_entries.find(key);
    // Deleting a key that is not there changes nothing, so no save is asked for.
    if (it == m_entries.end()) return;
    m_entries.erase(it);
    m_unsaved = true;
}

void PreferenceStore::DeleteAll() {
    if (m_entries.empty()) return;
    m_entries.clear();
    m_unsaved = true;
}

std::string PreferenceStore::ToJson() const {
    std::string out = "{\n  \"version\": " + std::to_string(kFormatVersion) + ",\n  \"entries\": {";
    bool first = true;
    // The map iterates in key order, so equal contents give the same text whatever the order of
    // the Set calls.
    for (const auto& [key, value] : m_entries) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        JsonText::AppendString(out, key);
        out += ": {";
        if (const int* i = std::get_if<int>(&value)) {
            out += "\"int\": " + std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "\"float\": ";
            JsonText::AppendFloat(out, *f);
        } else {
            out += "\"string\": ";
            JsonText::AppendString(out, std::get<std::string>(value));
        }
        out += '}';
    }
    // first is still true when there were no entries; the braces then close on the same line as
    // "entries": {}.
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

// Fills a separate map and moves it into m_entries only after every entry has been read, so a bad
// entry halfway leaves the store as it was. Failure texts begin with "at ...", which Load puts
// after "is corrupt". m_unsaved is left to the caller.
bool PreferenceStore::FromJson(std::string_view text, std::string& problem) {
    nlohmann::json document;
    if (!ParseDocument(text, document, problem)) return false;
    const nlohmann::json* entries = EntriesOf(document, problem);
    if (!entries) return false;
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : entries->items()) {
        std::optional<Value> value = ReadEntry(entry, problem);
        if (!value) {
            problem = "at entry " + Quoted(key) + ": " + problem;
            return false;
        }
        loaded.emplace(key, std::move(*value));
    }
    m_entries = std::move(loaded);
    return true;
}

bool PreferenceStore::Save() {
    const std::filesystem::path file = FilePath();
    // Set when the last Load could neither use the file nor move it away. Writing now would
    // destroy the only copy.
    ENGINE_FAIL_IF(m_fileNeedsRescue, LogTags::Services,
                   "Preferences: not saving over " + file.string() +
                       ": it could not be read or moved aside, and is kept for rescue",
                   false);
    std::string error;
    ENGINE_FAIL_IF(!WriteAtomically(file, ToJson(), &error), LogTags::Services, "cannot save the preferences: " + error,
                   false);
    // Cleared only after the write succeeded; after a failure the flag stays set and
    // PreferenceAutosave tries again.
    m_unsaved = false;
    return true;
}

bool PreferenceStore::Load() {
    const std::filesystem::path file = FilePath();
    // Unsaved changes are dropped here, before the file is looked at, so the store is empty on
    // every failing path below. Each way out also sets m_fileNeedsRescue anew.
    m_entries.clear();
    m_unsaved = false;

    std::error_code existsError;
    // Only a file known to be missing counts as a first launch. When the check itself fails, the
    // code goes on to read, so that a file that may exist is not taken for absent and overwritten
    // later.
    if (!std::filesystem::exists(file, existsError) && !existsError) {
        m_fileNeedsRescue = false;
        return true;
    }

    std::string problem;
    std::string readError;
    if (const auto text = ReadWholeFile(file, &readError)) {
        if (FromJson(*text, problem)) {
            m_fileNeedsRescue = false;
            return true;
        }
        problem = file.string() + " is corrupt " + problem;
    } else {
        problem = readError;
    }

    std::string moveError;
    // Once the file is out of the way its path is free, so Save may write there again, though Load
    // still returns false.
    if (MoveAside(file, kAsideSuffix, &moveError)) {
        m_fileNeedsRescue = false;
        LogTags::Services.Error("Preferences: " + problem + "; moved it to " + file.filename().string() + kAsideSuffix +
                                " and started with empty preferences");
    } else {
        m_fileNeedsRescue = true;
        LogTags::Services.Error("Preferences: " + problem +
                                "; started with empty preferences and will not save over it (" + moveError + ")");
    }
    return false;
}

}  // namespace Engine
