/*
 * Looks up reflected names and values and walks class hierarchies. A class stores its base as a
 * type key, and Base() resolves that through the TypeRegistry, so the walks below go from derived
 * to base until it yields null. Classes are compared by address, which means one ClassInfo object
 * must stand for each type.
 */
#include "engine/Reflection/ClassInfo.h"

#include <algorithm>

#include "engine/Reflection/TypeRegistry.h"

namespace Engine {

const Attribute* FindAttribute(const std::vector<Attribute>& attributes, std::string_view name) {
    for (const Attribute& attribute : attributes) {
        if (attribute.name == name) return &attribute;
    }
    return nullptr;
}

// When several names share a value, the first in the list wins.
const std::string* EnumInfo::NameOf(long long value) const {
    for (const auto& entry : values) {
        if (entry.second == value) return &entry.first;
    }
    return nullptr;
}

std::optional<long long> EnumInfo::ValueOf(std::string_view wanted) const {
    for (const auto& entry : values) {
        if (entry.first == wanted) return entry.second;
    }
    return std::nullopt;
}

const ClassInfo* ClassInfo::Base() const { return baseType ? TypeRegistry::Instance().Find(*baseType) : nullptr; }

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* info = this; info; info = info->Base()) {
        if (info == &other) return true;
    }
    return false;
}

const std::vector<std::pair<const FieldInfo*, const ClassInfo*>>& ClassInfo::AllFields() const {
    // The list is built once, even with several threads calling, and is then kept. Bases must be
    // resolvable and the field vectors final before the first call, because the entries point into
    // them.
    std::call_once(m_allFields.once, [this] {
        std::vector<const ClassInfo*> chain;
        for (const ClassInfo* info = this; info; info = info->Base()) chain.push_back(info);
        // Walks the chain backwards so that the fields of the root class come first.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            for (const FieldInfo& field : (*it)->fields) m_allFields.fields.emplace_back(&field, *it);
        }
    });
    return m_allFields.fields;
}

// Searches the most derived class first, so its field hides a base field of the same name.
const FieldInfo* ClassInfo::FindField(std::string_view field) const {
    for (const ClassInfo* info = this; info; info = info->Base()) {
        for (const FieldInfo& candidate : info->fields) {
            if (candidate.name == field) return &candidate;
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
    for (const ClassInfo* info = this; info; info = info->Base()) {
        for (const MethodInfo& candidate : info->methods) {
            if (candidate.name == method) return &candidate;
        }
    }
    return nullptr;
}

// Converts the pointer one level at a time, since a base subobject may sit at a different address.
// The result is null when a level has no conversion or when ancestor is not in the chain.
void* ClassInfo::UpcastTo(void* instance, const ClassInfo& ancestor) const {
    const ClassInfo* info = this;
    while (info && info != &ancestor) {
        if (!info->toBase) return nullptr;
        instance = info->toBase(instance);
        info = info->Base();
    }
    return info ? instance : nullptr;
}

}  // namespace Engine
