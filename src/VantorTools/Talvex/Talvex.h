#pragma once
// The inspector's model: which live components carry marked members (Command), one record per component.
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/ClassInfo.h"
#include "VantorTools/Talvex/Command.h"

namespace VantorTools::Talvex {

class Talvex {
public:
    struct FieldReference {
        std::string field;
        Command attribute;
    };
    struct MethodReference {
        const Engine::MethodInfo* info = nullptr;
        Command attribute;
    };
    struct Minion {
        Engine::Ref<Engine::Component> mono;
        std::vector<FieldReference> fields;
        std::vector<MethodReference> methods;
    };

    // Rebuilt by every scan.
    static std::vector<Minion> minions;

    // Marked methods (own first, then inherited; an override takes the first command up its chain), then
    // marked fields, of each component; components without marked members get no record.
    static void Scan(const std::vector<Engine::Component*>& components);
    // The marked fields of a class, own first, then inherited.
    static const std::vector<FieldReference>& MarkedFields(const Engine::ClassInfo& info);
};

}  // namespace VantorTools::Talvex
