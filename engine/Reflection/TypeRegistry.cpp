/*
 * Keeps the registered classes and enums and moves whole objects to and from JSON. An operation on
 * an object finds its ClassInfo by dynamic type, turns the Object into a pointer to that class
 * with fromObject, moves to the part that declares the field with UpcastTo, and hands the field's
 * address to its TypeDesc. Copying, cloning and setting a single field are built on the same
 * WriteFields and ReadFields, so they follow the same rules as loading. Types must be added before
 * they are looked up.
 */
#include "engine/Reflection/TypeRegistry.h"

#include <typeinfo>

#include "engine/Core/Log.h"
#include "engine/Core/Object.h"

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
    // process-wide: the types register during static initialisation, before any runtime exists.
    static TypeRegistry registry;
    // Being local to the function, the registry is created by whichever registration calls first,
    // so the order in which source files initialise does not matter.
    return registry;
}

ClassInfo& TypeRegistry::Add(ClassInfo info) {
    // Each ClassInfo has its own heap allocation, so the returned reference and the raw pointers
    // in both maps stay valid when m_classes grows. A repeated name is logged but still added, and
    // the name then finds the newer class.
    auto owned = std::make_unique<ClassInfo>(std::move(info));
    ClassInfo& added = *owned;
    if (m_byName.count(added.name)) Log::Error("The type " + added.name + " is registered twice");
    m_byName[added.name] = &added;
    m_byType[added.type] = &added;
    m_classes.push_back(std::move(owned));
    return added;
}

void TypeRegistry::AddFormerName(const std::string& name, ClassInfo& info) {
    // A former name never displaces one already in use. `info` must be the reference that Add
    // returned, because its address is what gets stored.
    if (m_byName.count(name)) {
        Log::Error("The type name " + name + " is taken; it cannot also name " + info.name);
        return;
    }
    m_byName[name] = &info;
}

void TypeRegistry::AddEnum(EnumInfo info) {
    auto owned = std::make_unique<EnumInfo>(std::move(info));
    // The map entry is made before the move, which would leave `owned` empty.
    m_enumsByType[owned->type] = owned.get();
    m_enums.push_back(std::move(owned));
}

const ClassInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

// typeid looks at the object's real class, and the match is exact: a subclass that is not
// registered is not found, even if its base is.
const ClassInfo* TypeRegistry::FindFor(const Object& object) const { return Find(std::type_index(typeid(object))); }

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = m_enumsByType.find(type);
    return it == m_enumsByType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    for (const auto& info : m_enums) {
        if (info->name == name) return info.get();
    }
    return nullptr;
}

std::vector<const ClassInfo*> TypeRegistry::Classes() const {
    std::vector<const ClassInfo*> result;
    for (const auto& info : m_classes) result.push_back(info.get());
    return result;
}

Json TypeRegistry::WriteFields(const ClassInfo& info, const void* instance, SerializeContext& context) const {
    Json fields = Json::object();
    void* mutableInstance = const_cast<void*>(instance);
    for (const auto& [field, declaring] : info.AllFields()) {
        // A field's address is worked out from a pointer to the class that declares it, and a base
        // part may start at another address than the whole object. A void pointer carries no type
        // to adjust by, so UpcastTo must do it.
        void* part = info.UpcastTo(mutableInstance, *declaring);
        if (!part) continue;
        fields[field->name] = field->type->toJson(field->address(part), *field->type, context);
    }
    return fields;
}

void TypeRegistry::ReadFields(const ClassInfo& info, void* instance, const Json& fields, DeserializeContext& context,
                              const JsonPath& path) const {
    if (!fields.is_object()) {
        context.Error(path, "expects an object of fields");
        return;
    }
    const auto& all = info.AllFields();
    // Driven by the keys in the JSON, so fields it does not mention are never touched. An error in
    // one field does not stop the others from being read.
    for (const auto& [key, value] : fields.items()) {
        const FieldInfo* field = nullptr;
        const ClassInfo* declaring = nullptr;
        for (const auto& [candidate, owner] : all) {
            if (candidate->name == key) {
                // The search goes on after a match, so the last one wins. With base fields listed
                // first, a name used in both base and derived class reaches the derived field, the
                // same one whose value WriteFields leaves under that name.
                field = candidate;
                declaring = owner;
            }
        }
        if (!field) {
            if (context.warnUnknownFields) context.Error(path, info.name + " has no field '" + key + "'");
            continue;
        }
        void* part = info.UpcastTo(instance, *declaring);
        if (!part) continue;
        field->type->fromJson(field->address(part), value, *field->type, context, path.Member(key));
    }
}

Json TypeRegistry::WriteObject(const Object& object, SerializeContext& context) const {
    const ClassInfo* info = FindFor(object);
    // An unregistered object writes as an empty object without an error, whereas ReadObject
    // reports one.
    if (!info || !info->fromObject) return Json::object();
    return WriteFields(*info, info->fromObject(const_cast<Object*>(&object)), context);
}

bool TypeRegistry::ReadObject(Object& object, const Json& fields, DeserializeContext& context,
                              const JsonPath& path) const {
    const ClassInfo* info = FindFor(object);
    if (!info || !info->fromObject) {
        context.Error(path, "the object's type is not registered");
        return false;
    }
    // The context may already hold errors from earlier objects, so only those added by this call
    // count. On false, the fields that did fit have still been assigned.
    const std::size_t before = context.errors.size();
    ReadFields(*info, info->fromObject(&object), fields, context, path);
    return context.errors.size() == before;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) const {
    const ClassInfo* info = Find(name);
    // Gives null for an unknown name and for a class that has no create function. Former names
    // work here too, since they share the name map.
    if (!info || !info->create) return nullptr;
    return info->create();
}

std::unique_ptr<Object> TypeRegistry::Clone(const Object& original) const {
    const ClassInfo* info = FindFor(original);
    if (!info || !info->create) return nullptr;
    std::unique_ptr<Object> copy = info->create();
    // The name is copied separately because CopyFields carries over registered fields only.
    copy->SetName(original.Name());
    CopyFields(original, *copy);
    return copy;
}

bool TypeRegistry::CopyFields(const Object& from, Object& to) const {
    SerializeContext write;
    const Json fields = WriteObject(from, write);
    // Fields are matched by name, so the two objects may differ in class; with warnUnknownFields
    // off, fields the target lacks are skipped.
    DeserializeContext read;
    return ReadObject(to, fields, read, JsonPath("fields"));
}

bool TypeRegistry::Invoke(Object& target, std::string_view method, const std::vector<Json>& arguments, Json* result,
                          std::string* error) const {
    const ClassInfo* info = FindFor(target);
    if (!info || !info->fromObject) {
        if (error) *error = "the target's type is not registered";
        return false;
    }
    const MethodInfo* found = info->FindMethod(method);
    if (!found) {
        if (error) *error = info->name + " has no method '" + std::string(method) + "'";
        return false;
    }
    // The method may be declared on a base: hand it the base part of the object.
    const ClassInfo* declaring = info;
    for (const ClassInfo* candidate = info; candidate; candidate = candidate->Base()) {
        bool here = false;
        // Compares addresses, not names, so a method that a base class declares under the same
        // name is not mistaken for the one found.
        for (const MethodInfo& m : candidate->methods) here = here || &m == found;
        if (here) {
            declaring = candidate;
            break;
        }
    }
    // The invoker expects a pointer to the declaring class, so the object is first taken to its
    // own class and then up to that part.
    void* instance = info->UpcastTo(info->fromObject(&target), *declaring);
    return found->invoke(instance, arguments, result, error);
}

std::optional<Json> TypeRegistry::GetField(const Object& object, std::string_view name) const {
    const ClassInfo* info = FindFor(object);
    if (!info || !info->fromObject) return std::nullopt;
    for (const auto& [field, declaring] : info->AllFields()) {
        if (field->name != name) continue;
        void* part = info->UpcastTo(info->fromObject(const_cast<Object*>(&object)), *declaring);
        SerializeContext context;
        return field->type->toJson(field->address(part), *field->type, context);
    }
    return std::nullopt;
}

bool TypeRegistry::SetField(Object& object, std::string_view name, const Json& value, std::string* error) const {
    const ClassInfo* info = FindFor(object);
    if (!info || !info->fromObject) {
        if (error) *error = "the object's type is not registered";
        return false;
    }
    DeserializeContext context;
    // Wraps the value as a one-member object, {"name": value}, so that it passes through the same
    // conversion and checks as a loaded file.
    ReadFields(*info, info->fromObject(&object), Json{{std::string(name), value}}, context, JsonPath("field"));
    if (!context.errors.empty()) {
        if (error) *error = context.errors.front();
        return false;
    }
    // ReadFields ignores unknown names in this context, so without this test a misspelled field
    // would look like success.
    if (!info->FindField(name)) {
        if (error) *error = info->name + " has no field '" + std::string(name) + "'";
        return false;
    }
    return true;
}

namespace Detail {
// Turns a type name spelled in source into the registry's form. " :: Engine :: Door" loses its
// spaces first, which brings the leading "::" to the front where it can be cut, giving
// "Engine::Door".
std::string CleanTypeName(const char* spelled) {
    std::string name;
    for (const char* c = spelled; *c; ++c) {
        if (*c != ' ') name += *c;
    }
    if (name.rfind("::", 0) == 0) name.erase(0, 2);
    return name;
}
}  // namespace Detail

}  // namespace Engine
