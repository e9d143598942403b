/*
 * Carries marked field values out of the live scene and back in. Collect turns them into JSON
 * entries and Write saves that document; Read checks only its outer shape, and Apply finds each
 * component again by path, type name and index before setting its fields. Both directions take
 * their field list from Talvex::MarkedFields, so a name outside that list is refused on the way
 * in. Nothing is kept between calls, and Read changes no component: its caller hands the document
 * to Apply.
 */
#include "VantorTools/Talvex/TuningFile.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Services/AtomicFile.h"
#include "VantorTools/Talvex/Talvex.h"

namespace VantorTools::Talvex {

namespace {
constexpr const char* Tag = "[Talvex] ";

// Starts from the object's own name and puts each ancestor's in front, so Player under Level_1
// gives "Level_1/Player". Apply hands this string to SceneObject::Find.
std::string PathOf(const Engine::SceneObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->Owner().Name() + "/" + path;
    return path;
}

// Counts the components of the same exact runtime type that come before this one: the first gets
// 0, the second 1. Components of other types in between do not count.
int IndexAmongSameType(const Engine::Component& component) {
    int index = 0;
    for (const auto& other : component.Owner().Components()) {
        if (other.get() == &component) return index;
        if (typeid(*other) == typeid(component)) ++index;
    }
    return index;
}

Engine::Component* FindComponent(const Engine::SceneObject& object, const std::string& type, int index) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyPending()) continue;
        const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().FindFor(*component);
        // The index drops only when the name matches, because && stops early. With index 1, the
        // first match compares 1 with 0 and leaves 0, and the second match is returned.
        if (info && info->name == type && index-- == 0) return component.get();
    }
    return nullptr;
}

void Report(TuningFile::Result& result, std::string line) {
    // Log first: the next statement moves the line away.
    Engine::Log::Error(Tag + line);
    result.errors.push_back(std::move(line));
}
}  // namespace

Engine::Json TuningFile::Collect() {
    Engine::Json entries = Engine::Json::array();
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    Engine::Runtime::Current().ForEachObject([&](Engine::SceneObject& object) {
        // Inactive objects are left out, so their values never reach the file.
        if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
        for (const auto& component : object.Components()) {
            const Engine::ClassInfo* info = registry.FindFor(*component);
            if (!info || component->IsDestroyPending()) continue;
            Engine::Json fields = Engine::Json::object();
            for (const Talvex::FieldReference& reference : Talvex::MarkedFields(*info)) {
                // A field the registry gives no value for is left out rather than written as null.
                if (auto value = registry.GetField(*component, reference.field)) fields[reference.field] = *value;
            }
            if (fields.empty()) continue;
            entries.push_back({{"object", PathOf(object)},
                               {"component", info->name},
                               {"index", IndexAmongSameType(*component)},
                               {"fields", std::move(fields)}});
        }
    });
    return {{"entries", std::move(entries)}};
}

bool TuningFile::Write(const std::string& path) {
    std::string error;
    if (!Engine::WriteAtomically(path, Collect().dump(2) + "\n", &error)) {
        // The std::string is needed because two character pointers cannot be added.
        Engine::Log::Error(Tag + std::string("cannot write the tuning file: ") + error);
        return false;
    }
    return true;
}

std::optional<Engine::Json> TuningFile::Read(const std::string& path) {
    Engine::JsonError error;
    std::optional<Engine::Json> document = Engine::ReadJsonFile(path, &error);
    if (!document) {
        Engine::Log::Error(Tag + std::string("cannot read the tuning file: ") + error.message);
        return std::nullopt;
    }
    // The type test comes first, since the key lookups after it need an object. The entries
    // themselves are checked one by one in Apply.
    if (!document->is_object() || !document->contains("entries") || !(*document)["entries"].is_array()) {
        Engine::Log::Error(Tag + std::string("the tuning file ") + path + " has no list of \"entries\"");
        return std::nullopt;
    }
    return document;
}

TuningFile::Result TuningFile::Apply(const Engine::Json& document, bool missingIsError) {
    Result result;
    const auto entries = document.find("entries");
    // Checked again here because a caller may pass a document that did not come from Read.
    if (!document.is_object() || entries == document.end() || !entries->is_array()) {
        Report(result, "a tuning document holds a list of \"entries\"");
        return result;
    }
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const Engine::Json& entry = (*entries)[i];
        const std::string where = "entry " + std::to_string(i);
        // A missing key yields a null default, which fails the type test, so absent and wrongly
        // typed keys end in the same error.
        if (!entry.is_object() || !entry.value("object", Engine::Json()).is_string() ||
            !entry.value("component", Engine::Json()).is_string() ||
            !entry.value("fields", Engine::Json()).is_object()) {
            Report(result, where + " needs \"object\", \"component\" and \"fields\"");
            continue;
        }
        const std::string objectPath = entry["object"].get<std::string>();
        const std::string type = entry["component"].get<std::string>();
        const Engine::Json indexJson = entry.value("index", Engine::Json(0));
        // A missing index counts as 0; one that is not an integer, such as 1.5 or "0", becomes -1
        // and is refused below.
        const int index = indexJson.is_number_integer() ? indexJson.get<int>() : -1;
        if (index < 0) {
            Report(result, where + ": \"index\" must be a whole number >= 0");
            continue;
        }
        Engine::SceneObject* object = Engine::SceneObject::Find(objectPath);
        if (!object) {
            // The flag silences only a missing object. An object that is found but lacks the
            // component is reported either way.
            if (missingIsError) Report(result, where + ": no object " + objectPath);
            continue;
        }
        Engine::Component* component = FindComponent(*object, type, index);
        if (!component) {
            Report(result, where + ": " + objectPath + " has no " + type + " #" + std::to_string(index));
            continue;
        }
        const Engine::ClassInfo* info = registry.FindFor(*component);
        // The info needs no null test: FindComponent returns only components that have one.
        const auto& marked = Talvex::MarkedFields(*info);
        for (const auto& [name, value] : entry["fields"].items()) {
            const bool isMarked = std::any_of(marked.begin(), marked.end(),
                                              [&name](const Talvex::FieldReference& r) { return r.field == name; });
            if (!isMarked) {
                Report(result, where + ": " + type + " has no tuning field " + name);
                continue;
            }
            std::string error;
            if (!registry.SetField(*component, name, value, &error)) {
                Report(result, where + ": " + name + ": " + error);
                continue;
            }
            // Counts fields, not entries: an entry with three fields of which one is refused adds
            // 2.
            ++result.applied;
        }
    }
    return result;
}

}  // namespace VantorTools::Talvex
