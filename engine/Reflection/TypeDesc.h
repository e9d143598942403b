/*
 * Converts C++ values to and from JSON through type-erased descriptions. TypeOf<T>() builds a
 * TypeDesc on first use from the matching TypeTraits specialisation, and callers then pass its
 * toJson or fromJson pointer a raw address, the description itself and a context. Lists forward
 * each element to the element's description, and plain structs are handed on by their type index,
 * so nesting works to any depth. The contexts carry what a value cannot know: how object
 * references are named, how they are found again, and the errors collected so far, so that one bad
 * value is reported with its path while its neighbours still load.
 */
#pragma once
// Type descriptions: how a value of a C++ type is written to and read from JSON. TypeOf<T>() gives the
// description of T; every field type of a registered class must have one.
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Json.h"

namespace Engine {

// A label for code that inspects a type. The conversions below never switch on it; they go through
// the function pointers of TypeDesc, so a new kind needs its own TypeTraits specialisation and not
// just an entry here.
enum class TypeKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Rgba,
    Rectangle,
    ObjectRef,
    List,
    Struct,
    Listener,
    Custom
};

// Where a value sits in a JSON document ("fields.entries[0].count"), built as text only for messages.
struct JsonPath {
    // Points at the caller's path, which usually lives on its stack. A path made by Member or
    // Index is therefore valid only while its parent is, and must not be stored beyond the call
    // that receives it. The chain costs no allocation while reading goes well.
    const JsonPath* parent = nullptr;
    std::string_view key;  // a member name, or empty for a list index
    long index = -1;

    JsonPath() = default;
    // Views the text without copying it, as the key of Member does, so the characters must outlive
    // the path.
    JsonPath(std::string_view root) : key(root) {}  // NOLINT: a root from a literal reads naturally
    JsonPath(const char* root) : key(root) {}       // NOLINT
    JsonPath Member(std::string_view member) const { return JsonPath(this, member, -1); }
    JsonPath Index(long position) const { return JsonPath(this, {}, position); }
    std::string ToString() const;

private:
    JsonPath(const JsonPath* up, std::string_view member, long position) : parent(up), key(member), index(position) {}
};

// How references to engine objects are written; the default names a live object of this process.
struct SerializeContext {
    std::function<Json(const Object&)> writeReference;
    Json WriteReference(const Object& object);
};

// Where references are resolved and errors collected while reading.
struct DeserializeContext {
    std::string fileName;
    std::function<Object*(const Json& reference, std::string& error)> resolveReference;
    // When set, a key that no field matches is added to errors like any other problem, which also
    // makes TypeRegistry::ReadObject return false.
    bool warnUnknownFields = false;
    // Grows during a read and is shared by nested values. TypeRegistry::ReadObject compares its
    // size before and after to learn whether it succeeded, so nothing may remove entries while a
    // read is under way.
    std::vector<std::string> errors;

    Object* ResolveReference(const Json& reference, std::string& error);
    void Error(const JsonPath& path, const std::string& message);
};

// One type's converters with the type erased. The address given to toJson or fromJson must point
// to a live value of exactly the described type, because the functions cast it back unchecked.
// Both also take the description as `self`: they are plain function pointers that cannot capture,
// so this is how a list reaches its element and a struct its target.
struct TypeDesc {
    TypeKind kind = TypeKind::Custom;
    std::string name;
    // Points at the static inside TypeOf, so it is not owned and stays valid as descriptions are
    // copied.
    const TypeDesc* element = nullptr;      // of a list
    // Stays typeid(void) for kinds that have no class or enum behind them, such as numbers,
    // strings and lists.
    std::type_index target = typeid(void);  // the class of a reference or struct, the enum type
    Json (*toJson)(const void* address, const TypeDesc& self, SerializeContext& context) = nullptr;
    // Returns false (after reporting into the context) when the value does not fit; the target keeps its value.
    bool (*fromJson)(void* address, const Json& value, const TypeDesc& self, DeserializeContext& context,
                     const JsonPath& path) = nullptr;
};

// The default: a registered plain data class, written as an object of its fields.
template <typename T, typename Enable = void>
struct TypeTraits {
    static TypeDesc Describe();
};

// Gives each T a description with a fixed address, built once on the first call, so pointers to it
// can be kept. Describing a list calls this for its element type first. Describing a struct does
// not visit its fields, so a class that holds a list of itself does not re-enter its own
// initialisation.
template <typename T>
const TypeDesc& TypeOf() {
    static const TypeDesc description = TypeTraits<std::remove_cv_t<T>>::Describe();
    return description;
}

// Writing and reading one value through its description (the Struct kind lives in the registry).
Json StructToJson(std::type_index type, const void* address, SerializeContext& context);
bool StructFromJson(std::type_index type, void* address, const Json& value, DeserializeContext& context,
                    const JsonPath& path);
const std::string& RegisteredName(std::type_index type);

// The enum registry's side of enum values.
Json EnumToJson(std::type_index type, long long value);
bool EnumFromJson(std::type_index type, const Json& value, long long& out, std::string& error);

// References that stay inside one process (cloning, listener arguments).
Json LiveReference(const Object& object);
Object* ResolveLiveReference(const Json& reference);

namespace Detail {
template <typename T>
Json ScalarToJson(const void* address, const TypeDesc&, SerializeContext&) {
    const T& value = *static_cast<const T*>(address);
    if constexpr (std::is_same_v<T, float>) return FloatToJson(value);
    else if constexpr (std::is_same_v<T, double>) return FiniteDoubleToJson(value);
    else return Json(value);
}

// Whether a JSON integer fits in T (which the library's get<T> would silently wrap).
template <typename T>
bool FitsInteger(const Json& value) {
    // The library stores whole numbers as either signed or unsigned, and each must be fetched as
    // what it is before comparing. For T = int, 3000000000 is held as unsigned and refused because
    // it exceeds 2147483647; for T = std::uint32_t it passes, while -1 takes the signed path and
    // is refused. The caller must already know that the value is an integer.
    if (value.is_number_unsigned()) return std::in_range<T>(value.get<std::uint64_t>());
    return std::in_range<T>(value.get<std::int64_t>());
}

// A JSON number as a finite T (float or double); false with a reason when it is out of T's range.
template <typename T>
bool FiniteNumber(const Json& value, T& out, std::string& reason) {
    const double number = value.get<double>();
    const T narrowed = static_cast<T>(number);
    // Both forms are checked because a number can be finite as a double and still not fit: 1e39 is
    // a valid double but narrows to infinity as a float. `out` is assigned only after this test,
    // so a refused number leaves the old value in place.
    if (!std::isfinite(number) || !std::isfinite(narrowed)) {
        reason = value.dump() + " is out of the " + (std::is_same_v<T, float> ? "float" : "double") + " range";
        return false;
    }
    out = narrowed;
    return true;
}
template <typename T>
bool ScalarFromJson(void* address, const Json& value, const TypeDesc& self, DeserializeContext& context,
                    const JsonPath& path) {
    T& out = *static_cast<T*>(address);
    // bool has to be handled before the integral branch, since it counts as an integral type too
    // and would otherwise accept numbers. With this order, 1 is refused for a bool and true is
    // refused for an int.
    if constexpr (std::is_same_v<T, bool>) {
        // The comma form reports the error and then yields false, so that one return statement
        // does both.
        if (!value.is_boolean()) return context.Error(path, "expects true or false"), false;
        out = value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return context.Error(path, "expects a string"), false;
        out = value.get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
        // Checks how the number is stored, not its value: 2 is accepted, but 2.0 is held as
        // floating point and refused. The type's name goes into the message because several
        // integer types share this code.
        if (!value.is_number_integer()) return context.Error(path, "expects a whole number (" + self.name + ")"), false;
        if (!FitsInteger<T>(value))
            return context.Error(path, value.dump() + " is out of the " + self.name + " range"), false;
        out = value.get<T>();
    } else {
        // Whole numbers are accepted as well, so 3 in a file reads as 3.0.
        if (!value.is_number()) return context.Error(path, "expects a number"), false;
        std::string reason;
        if (!FiniteNumber(value, out, reason)) return context.Error(path, reason), false;
    }
    return true;
}

template <typename T, int N>
Json FloatsToJson(const float* values) {
    Json array = Json::array();
    for (int i = 0; i < N; ++i) array.push_back(FloatToJson(values[i]));
    return array;
}
bool FloatsFromJson(const Json& value, float* out, int count, DeserializeContext& context, const JsonPath& path);
}  // namespace Detail

// Stamps out a full specialisation per scalar type, with Kind as the inspectable label and Name as
// the text shown in messages and in list names such as "List<int>".
#define ENGINE_SCALAR_TYPE(Type, Kind, Name)            \
    template <>                                         \
    struct TypeTraits<Type> {                           \
        static TypeDesc Describe() {                    \
            TypeDesc d;                                 \
            d.kind = TypeKind::Kind;                    \
            d.name = Name;                              \
            d.toJson = &Detail::ScalarToJson<Type>;     \
            d.fromJson = &Detail::ScalarFromJson<Type>; \
            return d;                                   \
        }                                               \
    };
// std::uint32_t is given the Int64 kind because its upper half, above 2147483647, does not fit in
// an Int. The name "uint" tells it apart from "long", and the range check still uses the real
// type.
ENGINE_SCALAR_TYPE(bool, Bool, "bool")
ENGINE_SCALAR_TYPE(int, Int, "int")
ENGINE_SCALAR_TYPE(std::int64_t, Int64, "long")
ENGINE_SCALAR_TYPE(std::uint32_t, Int64, "uint")
ENGINE_SCALAR_TYPE(float, Float, "float")
ENGINE_SCALAR_TYPE(double, Double, "double")
ENGINE_SCALAR_TYPE(std::string, String, "string")
#undef ENGINE_SCALAR_TYPE

// Raw JSON values (free-form arguments) are kept as they are.
template <>
struct TypeTraits<Json> {
    // Without this specialisation Json would fall to the default below and be treated as a
    // registered struct. Reading accepts every JSON value, null included, and so cannot fail.
    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = TypeKind::Custom;
        d.name = "json";
        d.toJson = [](const void* address, const TypeDesc&, SerializeContext&) -> Json {
            return *static_cast<const Json*>(address);
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc&, DeserializeContext&, const JsonPath&) {
            *static_cast<Json*>(address) = value;
            return true;
        };
        return d;
    }
};

// Fixed-size float tuples: vectors, quaternions (x, y, z, w), colours (r, g, b, a; "#RRGGBB" also read),
// rectangles (x, y, width, height).
template <typename T>
struct FloatTuple;
// Defines FloatTuple for one type. The primary template is only declared, so FloatTuple<T>::N
// exists for the listed types alone, and that is what the TypeTraits specialisation further down
// tests to select itself.
#define ENGINE_FLOAT_TUPLE(Type, Count, Kind)            \
    template <>                                          \
    struct FloatTuple<Type> {                            \
        static constexpr int N = Count;                  \
        static constexpr TypeKind kind = TypeKind::Kind; \
        static constexpr const char* name = #Type;       \
    };
ENGINE_FLOAT_TUPLE(Vector2, 2, Vec2)
ENGINE_FLOAT_TUPLE(Vector3, 3, Vec3)
ENGINE_FLOAT_TUPLE(Vector4, 4, Vec4)
ENGINE_FLOAT_TUPLE(Quaternion, 4, Quat)
ENGINE_FLOAT_TUPLE(Color, 4, Rgba)
ENGINE_FLOAT_TUPLE(Rect, 4, Rectangle)
#undef ENGINE_FLOAT_TUPLE

namespace Detail {
// Fills the first FloatTuple<T>::N entries of `out` in the order the file uses. FloatsToTuple must
// undo exactly this order, so the two have to change together.
template <typename T>
void TupleToFloats(const T& value, float* out) {
    if constexpr (std::is_same_v<T, Quaternion>) {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.z;
        out[3] = value.w;
    } else if constexpr (std::is_same_v<T, Color>) {
        out[0] = value.r;
        out[1] = value.g;
        out[2] = value.b;
        out[3] = value.a;
    } else if constexpr (std::is_same_v<T, Rect>) {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.width;
        out[3] = value.height;
    } else {
        for (int i = 0; i < FloatTuple<T>::N; ++i) out[i] = value[i];
    }
}
template <typename T>
void FloatsToTuple(const float* in, T& value) {
    if constexpr (std::is_same_v<T, Quaternion>) {
        // The constructor takes w first while the JSON order puts it last. The list [0, 0, 0, 1]
        // thus becomes Quaternion(1, 0, 0, 0), the identity rotation.
        value = Quaternion(in[3], in[0], in[1], in[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
        value = Color(in[0], in[1], in[2], in[3]);
    } else if constexpr (std::is_same_v<T, Rect>) {
        value = Rect{in[0], in[1], in[2], in[3]};
    } else {
        for (int i = 0; i < FloatTuple<T>::N; ++i) value[i] = in[i];
    }
}
bool ColorFromHex(const Json& value, float* out);
}  // namespace Detail

// Chosen when FloatTuple<T>::N is a valid expression; for other types the substitution fails and
// the compiler moves on to the remaining specialisations or the default.
template <typename T>
struct TypeTraits<T, std::void_t<decltype(FloatTuple<T>::N)>> {
    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = FloatTuple<T>::kind;
        d.name = FloatTuple<T>::name;
        d.toJson = [](const void* address, const TypeDesc&, SerializeContext&) -> Json {
            // Four floats hold the longest tuple; a shorter one fills and writes only its first N.
            float values[4];
            Detail::TupleToFloats(*static_cast<const T*>(address), values);
            return Detail::FloatsToJson<T, FloatTuple<T>::N>(values);
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc&, DeserializeContext& context,
                        const JsonPath& path) -> bool {
            // Values are gathered here first and copied to the target only once the whole tuple
            // has been read, so a failure halfway cannot leave a vector with mixed old and new
            // parts. The last entry starts at 1, which for a colour means opaque unless the reader
            // sets it.
            float values[4] = {0, 0, 0, 1};
            if constexpr (std::is_same_v<T, Color>) {
                // Only a colour may also be a string. Any other JSON form falls through to the
                // list reader, which reports what does not fit.
                if (value.is_string()) {
                    if (!Detail::ColorFromHex(value, values)) return context.Error(path, "expects a colour"), false;
                    Detail::FloatsToTuple(values, *static_cast<T*>(address));
                    return true;
                }
            }
            if (!Detail::FloatsFromJson(value, values, FloatTuple<T>::N, context, path)) return false;
            Detail::FloatsToTuple(values, *static_cast<T*>(address));
            return true;
        };
        return d;
    }
};

// Enums are written by value name (registered with ENGINE_REGISTER_ENUM); a number is read too.
template <typename T>
struct TypeTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = TypeKind::Enum;
        d.name = "enum";
        d.target = typeid(T);
        d.toJson = [](const void* address, const TypeDesc&, SerializeContext&) -> Json {
            // Widened to long long so that one registry function can serve enums of every
            // underlying type.
            return EnumToJson(typeid(T), static_cast<long long>(*static_cast<const T*>(address)));
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc&, DeserializeContext& context,
                        const JsonPath& path) -> bool {
            long long raw = 0;
            std::string error;
            if (!EnumFromJson(typeid(T), value, raw, error)) return context.Error(path, error), false;
            using Underlying = std::underlying_type_t<T>;
            // The cast below would wrap a number that is too large: with an 8-bit unsigned
            // underlying type, 300 would turn into 44. Such a value is reported instead and the
            // target keeps what it had.
            if (!std::in_range<Underlying>(raw)) {
                return context.Error(path, std::to_string(raw) + " is out of the enum's range"), false;
            }
            *static_cast<T*>(address) = static_cast<T>(raw);
            return true;
        };
        return d;
    }
};

template <typename T>
struct TypeTraits<std::vector<T>> {
    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = TypeKind::List;
        // Describes the element first, since the list's own name is built from it; nested lists
        // come out as "List<List<int>>".
        d.element = &TypeOf<T>();
        d.name = "List<" + d.element->name + ">";
        d.toJson = [](const void* address, const TypeDesc& self, SerializeContext& context) -> Json {
            const auto& list = *static_cast<const std::vector<T>*>(address);
            Json array = Json::array();
            for (const T& item : list) array.push_back(self.element->toJson(&item, *self.element, context));
            return array;
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc& self, DeserializeContext& context,
                        const JsonPath& path) -> bool {
            if (!value.is_array()) return context.Error(path, "expects a list"), false;
            // Reads into a fresh vector and swaps it in at the end, so the old contents are
            // replaced and never merged. For a list of int, [1, "x", 3] gives 1, 0, 3 plus an
            // error at index 1. The result is still true, so callers who need to know about bad
            // elements must look at the context's errors.
            std::vector<T> result(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                // A bad element keeps its default; the rest of the list still loads.
                self.element->fromJson(&result[i], value[i], *self.element, context, path.Index(static_cast<long>(i)));
            }
            *static_cast<std::vector<T>*>(address) = std::move(result);
            return true;
        };
        return d;
    }
};

template <typename T>
struct TypeTraits<Ref<T>> {
    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = TypeKind::ObjectRef;
        d.target = typeid(T);
        d.name = "Ref";
        d.toJson = [](const void* address, const TypeDesc&, SerializeContext& context) -> Json {
            const T* object = static_cast<const Ref<T>*>(address)->Get();
            return object ? context.WriteReference(*object) : Json(nullptr);
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc&, DeserializeContext& context,
                        const JsonPath& path) -> bool {
            auto& ref = *static_cast<Ref<T>*>(address);
            // An explicit null is a valid value that empties the reference, matching what toJson
            // writes for an empty one. It is not reported as an error.
            if (value.is_null()) {
                ref.Reset();
                return true;
            }
            std::string error;
            Object* object = context.ResolveReference(value, error);
            // A reference that cannot be resolved is emptied and does not keep its former object,
            // unlike a scalar, which stays as it was after a failed read.
            if (!object) {
                ref.Reset();
                return context.Error(path, error.empty() ? "unresolved reference" : error), false;
            }
            // The resolver only promises some Object, so the wanted class has to be checked at run
            // time. A null here is not yet a failure, because the object and component detours
            // below may still find a match.
            T* typed = dynamic_cast<T*>(object);
            // A reference written as an object's id reaches that object's component of the wanted type,
            // and a component's id reaches its object.
            if constexpr (std::is_base_of_v<Component, T>) {
                if (!typed) {
                    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) typed = sceneObject->GetComponent<T>();
                }
            } else if constexpr (std::is_same_v<T, SceneObject>) {
                if (!typed) {
                    if (auto* component = dynamic_cast<Component*>(object)) typed = &component->Owner();
                }
            }
            if (!typed) {
                ref.Reset();
                return context.Error(path, "the referenced object is not a " + RegisteredName(typeid(T))), false;
            }
            // Reached only with a non-null pointer of the right class, whether it came directly or
            // through the owner or component.
            ref = Ref<T>(typed);
            return true;
        };
        return d;
    }
};

template <typename T, typename Enable>
TypeDesc TypeTraits<T, Enable>::Describe() {
    // Stops the build when a field's type has no description, for example a raw pointer, or an
    // engine object held by value. It is checked only when this default is really used for T.
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Object, T>,
                  "fields holding engine objects must be Ref<T>; other types need a TypeTraits specialisation");
    TypeDesc d;
    d.kind = TypeKind::Struct;
    // Only the type index is stored, and the class is looked up from it at each conversion. The
    // description can therefore be built before the class itself has registered.
    d.target = typeid(T);
    d.name = "struct";
    d.toJson = [](const void* address, const TypeDesc& self, SerializeContext& context) -> Json {
        return StructToJson(self.target, address, context);
    };
    d.fromJson = [](void* address, const Json& value, const TypeDesc& self, DeserializeContext& context,
                    const JsonPath& path) -> bool {
        return StructFromJson(self.target, address, value, context, path);
    };
    return d;
}

}  // namespace Engine
