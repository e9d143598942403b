#pragma once
// What the registry knows of a class: its name, base, factory, fields, methods and attributes.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Reflection/TypeDesc.h"

namespace Engine {

class Object;
struct ClassInfo;

// A named marker with an optional value: the inspector's "Command", a tooltip, a range.
struct Attribute {
    std::string name;
    Json value;
};

const Attribute* FindAttribute(const std::vector<Attribute>& attributes, std::string_view name);

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void* instance)> address;  // instance points at the declaring class
    std::vector<Attribute> attributes;
    const Attribute* Find(std::string_view attribute) const { return FindAttribute(attributes, attribute); }
};

struct ParameterInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    Json defaultValue;
    bool hasDefault = false;
};

struct MethodInfo {
    std::string name;
    std::vector<ParameterInfo> parameters;
    const TypeDesc* returnType = nullptr;  // none for void
    std::vector<Attribute> attributes;
    // Arguments in parameter order; missing trailing ones take their defaults.
    std::function<bool(void* instance, const std::vector<Json>& arguments, Json* result, std::string* error)> invoke;
    const Attribute* Find(std::string_view attribute) const { return FindAttribute(attributes, attribute); }
};

struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, long long>> values;
    const std::string* NameOf(long long value) const;
    std::optional<long long> ValueOf(std::string_view name) const;
};

enum class ClassKind { Plain, Component, Object };

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    ClassKind kind = ClassKind::Plain;
    std::optional<std::type_index> baseType;
    void* (*toBase)(void* instance) = nullptr;
    void* (*fromObject)(Object* object) = nullptr;    // for engine objects
    std::function<std::unique_ptr<Object>()> create;  // none for abstract or plain classes
    std::vector<FieldInfo> fields;                    // own fields, in declaration order
    std::vector<MethodInfo> methods;
    std::vector<Attribute> attributes;

    const ClassInfo* Base() const;
    bool IsA(const ClassInfo& other) const;
    // Own and inherited, base class first (worked out once, after registration is complete).
    const std::vector<std::pair<const FieldInfo*, const ClassInfo*>>& AllFields() const;
    const FieldInfo* FindField(std::string_view field) const;     // own or inherited
    const MethodInfo* FindMethod(std::string_view method) const;  // own or inherited; the most derived wins
    const Attribute* Find(std::string_view attribute) const { return FindAttribute(attributes, attribute); }
    // The address of the part of `instance` (a pointer to this class) that `ancestor` describes.
    void* UpcastTo(void* instance, const ClassInfo& ancestor) const;

private:
    // Worked out on first use by whichever thread asks first (records are encoded on the file writer's
    // thread). A copy works its own out afresh: the list points into the fields of the class it was made for.
    struct AllFieldsCache {
        AllFieldsCache() = default;
        AllFieldsCache(const AllFieldsCache&) {}
        AllFieldsCache& operator=(const AllFieldsCache&) { return *this; }
        std::vector<std::pair<const FieldInfo*, const ClassInfo*>> fields;
        std::once_flag once;
    };
    mutable AllFieldsCache m_allFields;
};

}  // namespace Engine
