/*
 * Converts references, structs and enums between C++ values and JSON. Structs and enums look their
 * type up in the registry, and structs leave their fields to it. References go through a hook on
 * the context if one is set, and otherwise through a slot and generation pair. Failed reads return
 * false or null, most with a text in the context or in the caller's error string.
 */
#include "engine/Reflection/TypeDesc.h"

#include "engine/Reflection/TypeRegistry.h"

namespace Engine {

Json SerializeContext::WriteReference(const Object& object) {
    return writeReference ? writeReference(object) : LiveReference(object);
}

Object* DeserializeContext::ResolveReference(const Json& reference, std::string& error) {
    if (resolveReference) return resolveReference(reference, error);
    Object* object = ResolveLiveReference(reference);
    if (!object) error = "no live object for the reference " + reference.dump();
    return object;
}

void DeserializeContext::Error(const JsonPath& path, const std::string& message) {
    errors.push_back((fileName.empty() ? std::string() : fileName + ": ") + path.ToString() + ": " + message);
}

// Writes the parents' part first and then its own step, so "objects", index 2 and "speed" give
// objects[2].speed. Parents are held by pointer and must still exist.
std::string JsonPath::ToString() const {
    std::string text = parent ? parent->ToString() : std::string();
    if (index >= 0) {
        text += "[" + std::to_string(index) + "]";
    } else {
        if (!text.empty()) text += '.';
        text += key;
    }
    return text;
}

Json LiveReference(const Object& object) {
    return Json{{"instance", object.SlotIndex()}, {"generation", object.SlotGeneration()}};
}

Object* ResolveLiveReference(const Json& reference) {
    if (!reference.is_object() || !reference.contains("instance") || !reference.contains("generation")) return nullptr;
    const auto& index = reference["instance"];
    const auto& generation = reference["generation"];
    // Negative and fractional numbers stop here, before they could be turned into an index.
    if (!index.is_number_unsigned() || !generation.is_number_unsigned()) return nullptr;
    const auto slot = index.get<std::uint64_t>();
    if (slot == 0 || slot >= Detail::g_objectSlots.size()) return nullptr;
    const Detail::ObjectSlot& entry = Detail::g_objectSlots[slot];
    // A slot that was reused has another generation: a reference to slot 7, generation 3 gives
    // nullptr once slot 7 is at generation 4.
    return entry.generation == generation.get<std::uint32_t>() ? entry.object : nullptr;
}

const std::string& RegisteredName(std::type_index type) {
    static const std::string unknown = "(unregistered type)";
    const ClassInfo* info = TypeRegistry::Instance().Find(type);
    return info ? info->name : unknown;
}

Json StructToJson(std::type_index type, const void* address, SerializeContext& context) {
    const ClassInfo* info = TypeRegistry::Instance().Find(type);
    // An unregistered struct is written as an empty object, while reading one is an error.
    if (!info) return Json::object();
    return TypeRegistry::Instance().WriteFields(*info, address, context);
}

bool StructFromJson(std::type_index type, void* address, const Json& value, DeserializeContext& context,
                    const JsonPath& path) {
    const ClassInfo* info = TypeRegistry::Instance().Find(type);
    if (!info) return context.Error(path, "the type is not registered"), false;
    if (!value.is_object()) return context.Error(path, "expects an object of " + info->name), false;
    // The result stays true whatever happens to single fields; false is for a value that can't be
    // used as a whole.
    TypeRegistry::Instance().ReadFields(*info, address, value, context, path);
    return true;
}

Json EnumToJson(std::type_index type, long long value) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    if (info) {
        if (const std::string* name = info->NameOf(value)) return *name;
    }
    return value;  // an unnamed value (flags, or an unregistered enum) is kept as its number
}

bool EnumFromJson(std::type_index type, const Json& value, long long& out, std::string& error) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    if (value.is_number_integer()) {
        // Checked before the conversion, because an unsigned number above the long long range
        // would wrap.
        if (!Detail::FitsInteger<long long>(value)) {
            error = value.dump() + " is out of the enum's range";
            return false;
        }
        // Written before the name check, so `out` counts only when the function returns true.
        out = value.get<long long>();
        // A registered enum holds only its named values; an unregistered one takes any number.
        if (info && !info->NameOf(out)) {
            error = value.dump() + " is not a value of " + info->name;
            return false;
        }
        return true;
    }
    if (value.is_string() && info) {
        if (auto found = info->ValueOf(value.get<std::string>())) {
            out = *found;
            return true;
        }
        error = "'" + value.get<std::string>() + "' is not a value of " + info->name;
        return false;
    }
    // Reached by fractions, other JSON kinds, and names for an unregistered enum, which has no
    // list to look them up in.
    error = "expects an enum value name or number";
    return false;
}

namespace Detail {

// Fills `out` as it goes: if the last of 3 numbers is bad, the first two are already written, so
// `out` counts only after true. A number that FiniteNumber refuses is reported at its own index,
// the other errors at the list's path.
bool FloatsFromJson(const Json& value, float* out, int count, DeserializeContext& context, const JsonPath& path) {
    if (!value.is_array() || static_cast<int>(value.size()) != count) {
        context.Error(path, "expects a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const Json& item = value[static_cast<std::size_t>(i)];
        if (!item.is_number()) {
            context.Error(path, "expects a list of " + std::to_string(count) + " numbers");
            return false;
        }
        std::string reason;
        if (!FiniteNumber(item, out[i], reason)) {
            context.Error(path.Index(i), reason);
            return false;
        }
    }
    return true;
}

// Needs a JSON string, since get<std::string> throws on other kinds, and room for four floats in
// `out`, which stays untouched if the text is no color.
bool ColorFromHex(const Json& value, float* out) {
    const auto color = Color::FromHex(value.get<std::string>());
    if (!color) return false;
    out[0] = color->r;
    out[1] = color->g;
    out[2] = color->b;
    out[3] = color->a;
    return true;
}

}  // namespace Detail
}  // namespace Engine
