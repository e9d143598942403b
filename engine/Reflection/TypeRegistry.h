#pragma once
// The type registry: every component, data asset and saved record class registers itself once
// (ENGINE_REGISTER in its source file). It serves scene loading, save records, copies and the inspector.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Reflection/ClassInfo.h"

namespace Engine {

class Object;

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    ClassInfo& Add(ClassInfo info);
    // Another name `info` is found by: what files written before a class was renamed or moved call it.
    void AddFormerName(const std::string& name, ClassInfo& info);
    void AddEnum(EnumInfo info);

    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    const ClassInfo* FindFor(const Object& object) const;  // by dynamic type
    const EnumInfo* FindEnum(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view name) const;
    std::vector<const ClassInfo*> Classes() const;

    // Fields of `instance` (a pointer to `info`'s class) as a JSON object, base class fields first.
    Json WriteFields(const ClassInfo& info, const void* instance, SerializeContext& context) const;
    // Reads the members present; missing ones keep their values, unknown ones are ignored (or warned about).
    void ReadFields(const ClassInfo& info, void* instance, const Json& fields, DeserializeContext& context,
                    const JsonPath& path) const;

    Json WriteObject(const Object& object, SerializeContext& context) const;
    bool ReadObject(Object& object, const Json& fields, DeserializeContext& context, const JsonPath& path) const;

    std::unique_ptr<Object> Create(std::string_view name) const;
    // A new object of the same class with the same field values (references still point where they did).
    std::unique_ptr<Object> Clone(const Object& original) const;
    bool CopyFields(const Object& from, Object& to) const;

    // Calls a registered method by name; false with a reason when it cannot.
    bool Invoke(Object& target, std::string_view method, const std::vector<Json>& arguments, Json* result,
                std::string* error) const;

    // One field of a live object, as JSON (the inspector's door).
    std::optional<Json> GetField(const Object& object, std::string_view field) const;
    bool SetField(Object& object, std::string_view field, const Json& value, std::string* error) const;

private:
    std::vector<std::unique_ptr<ClassInfo>> m_classes;
    std::unordered_map<std::string, ClassInfo*> m_byName;
    std::unordered_map<std::type_index, ClassInfo*> m_byType;
    std::vector<std::unique_ptr<EnumInfo>> m_enums;
    std::unordered_map<std::type_index, EnumInfo*> m_enumsByType;
};

}  // namespace Engine
