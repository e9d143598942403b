/*
 * Finds the marked members of live components. MarksOf() walks a class and its bases once and
 * caches the result by ClassInfo address; Scan() looks up each component's class and copies the
 * marks into a record in minions. The records point to methods and components they do not own, so
 * the registry must outlive them, and minions is emptied when a runtime starts and at every scan.
 */
#include "VantorTools/Talvex/Talvex.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Core/RuntimeInitialize.h"
#include "engine/Reflection/TypeRegistry.h"

namespace VantorTools::Talvex {

// Class-wide, as the design has it; each runtime starts with none.
std::vector<Talvex::Minion> Talvex::minions;

namespace {

[[maybe_unused]] const bool g_minionsResetWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] { Talvex::minions.clear(); });

struct Marks {
    std::vector<Talvex::MethodReference> methods;
    std::vector<Talvex::FieldReference> fields;
};

// What a class marks never changes once registration is over, so each class is looked at once.
const Marks& MarksOf(const Engine::ClassInfo& info) {
    // process-wide: derived from the type registry, which the process fills once before main
    static std::unordered_map<const Engine::ClassInfo*, Marks> cache;
    // std::unordered_map keeps its elements in place as it grows, so the references returned here
    // and by MarkedFields() stay good.
    if (auto it = cache.find(&info); it != cache.end()) return it->second;
    Marks marks;
    std::vector<std::string> seen;
    for (const Engine::ClassInfo* level = &info; level; level = level->Base()) {
        for (const Engine::MethodInfo& method : level->methods) {
            // The walk goes from the derived class up, so the first method of a name wins and the
            // base methods it overrides are skipped.
            if (std::find(seen.begin(), seen.end(), method.name) != seen.end()) continue;
            seen.push_back(method.name);
            // The most derived declaration is the one called; its command may be inherited.
            for (const Engine::ClassInfo* up = level; up; up = up->Base()) {
                const Engine::MethodInfo* declared = nullptr;
                for (const Engine::MethodInfo& candidate : up->methods) {
                    if (candidate.name == method.name) declared = &candidate;
                }
                if (!declared) continue;
                if (auto command = Command::Of(declared->attributes)) {
                    // With an unmarked Fire() in the derived class and a marked one in its base,
                    // info is the derived method and the command is the base's.
                    marks.methods.push_back({&method, *command});
                    break;
                }
            }
        }
    }
    for (const Engine::ClassInfo* level = &info; level; level = level->Base()) {
        for (const Engine::FieldInfo& field : level->fields) {
            if (auto command = Command::Of(field.attributes)) marks.fields.push_back({field.name, *command});
        }
    }
    return cache.emplace(&info, std::move(marks)).first->second;
}

}  // namespace

const std::vector<Talvex::FieldReference>& Talvex::MarkedFields(const Engine::ClassInfo& info) {
    return MarksOf(info).fields;
}

void Talvex::Scan(const std::vector<Engine::Component*>& components) {
    minions.clear();
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    for (Engine::Component* component : components) {
        if (!component) continue;
        const Engine::ClassInfo* info = registry.FindFor(*component);
        if (!info) continue;
        const Marks& marks = MarksOf(*info);
        if (marks.methods.empty() && marks.fields.empty()) continue;
        Minion* record = nullptr;
        for (Minion& existing : minions) {
            if (existing.mono.Get() == component) record = &existing;
        }
        if (!record) record = &minions.emplace_back(Minion{Engine::Ref<Engine::Component>(component), {}, {}});
        // record points into minions and is good only until the next emplace_back(), so it is not
        // kept past this turn of the loop.
        record->methods.insert(record->methods.end(), marks.methods.begin(), marks.methods.end());
        record->fields.insert(record->fields.end(), marks.fields.begin(), marks.fields.end());
    }
}

}  // namespace VantorTools::Talvex
