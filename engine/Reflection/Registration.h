/*
 * Builds the registry's description of a class or enum from its C++ types, and generates the code
 * that later calls a method with JSON arguments. The macros define a constant whose initializer
 * registers the type during static initialization. For a class, an entry goes into the registry
 * first, then the body written after the macro fills it through a builder. Each registered method
 * stores a closure that reads JSON into typed slots, fills gaps with defaults, makes the call and
 * turns the result back into JSON.
 */
#pragma once
// Registering a class with the type registry, once, in its source file at namespace scope:
//
//   ENGINE_REGISTER(Quarro::Player) {
//       type.Base<Quarro::Character>();
//       type.Field("m_forwardSpeed", &Quarro::Player::m_forwardSpeed).Attr("Command", {{"step", 0.5}});
//       type.Method("Jump", &Quarro::Player::Jump, {"jumpPosition"});
//   }
//   ENGINE_REGISTER_ENUM(Quarro::ELootType, {"Armor", 0}, {"Helmet", 1}, {"Weapon", 2})
//
// A class whose private fields are registered declares ENGINE_REFLECTABLE() in its body.
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Reflection/TypeRegistry.h"

namespace Engine {

namespace Detail {

std::string CleanTypeName(const char* spelled);

// Method arguments: JSON to a C++ value through the parameter's type description.
template <typename P>
struct ArgumentSlot {
    using Value = std::remove_cvref_t<P>;
    Value value{};
    bool Read(const Json& json, std::string* error) {
        DeserializeContext context;
        // References inside an argument are slot and generation pairs of running objects, as they
        // are for object parameters.
        context.resolveReference = [](const Json& reference, std::string&) { return ResolveLiveReference(reference); };
        if (!TypeOf<Value>().fromJson(&value, json, TypeOf<Value>(), context, JsonPath("argument"))) {
            if (error && !context.errors.empty()) *error = context.errors.front();
            return false;
        }
        return true;
    }
    Value& Get() { return value; }
};

// Engine objects are passed by reference or pointer and travel as live references.
template <typename P>
requires std::is_base_of_v<Object, std::remove_cvref_t<std::remove_pointer_t<P>>>
struct ArgumentSlot<P> {
    using Target = std::remove_cvref_t<std::remove_pointer_t<P>>;
    Target* value = nullptr;
    bool Read(const Json& json, std::string* error) {
        // Null JSON, a destroyed object and an object of another class all end up as nullptr here.
        // A pointer parameter takes that as its value, while a reference parameter fails, since
        // there is nothing to refer to.
        value = json.is_null() ? nullptr : dynamic_cast<Target*>(ResolveLiveReference(json));
        if (!value && !std::is_pointer_v<P>) {
            if (error) *error = "the argument is not a live object of the expected type";
            return false;
        }
        return true;
    }
    // decltype(auto) keeps the reference, so the method works on the object itself and not on a
    // copy.
    decltype(auto) Get() {
        if constexpr (std::is_pointer_v<P>) return value;
        else return (*value);
    }
};

// Object parameters are described as a Ref whichever way they are passed: Player& and Player* both
// give the description of Ref<Player>. Return types use the same mapping.
template <typename P>
const TypeDesc* ParameterType() {
    using Value = std::remove_cvref_t<std::remove_pointer_t<P>>;
    if constexpr (std::is_base_of_v<Object, Value>) return &TypeOf<Ref<Value>>();
    else return &TypeOf<std::remove_cvref_t<P>>();
}

template <typename R>
Json ResultToJson(R&& value) {
    using Value = std::remove_cvref_t<R>;
    if constexpr (std::is_pointer_v<Value> && std::is_base_of_v<Object, std::remove_pointer_t<Value>>) {
        return value ? LiveReference(*value) : Json(nullptr);
    } else {
        SerializeContext context;
        return TypeOf<Value>().toJson(&value, TypeOf<Value>(), context);
    }
}

// Reads every argument before calling the method, so a bad one means no call at all. For
// parameters a and b, with a default of 2 for b, the list [7] calls with 7 and 2, and an empty
// list fails with "missing argument 'a'". Arguments past the last parameter are not looked at.
template <typename C, typename R, typename... A, std::size_t... I>
bool CallWithJson(C& self, auto method, [[maybe_unused]] const std::vector<Json>& arguments,
                  [[maybe_unused]] const std::vector<ParameterInfo>& params, Json* result, std::string* error,
                  std::index_sequence<I...>) {
    // The slots own the converted values, which keeps reference parameters valid until the call
    // has returned.
    std::tuple<ArgumentSlot<A>...> slots;
    bool ok = true;
    [[maybe_unused]] auto read = [&](auto& slot, std::size_t index) {
        // After the first failure the remaining slots are left alone, so its message is not
        // overwritten.
        if (!ok) return;
        const Json* value = nullptr;
        if (index < arguments.size()) value = &arguments[index];
        else if (params[index].hasDefault) value = &params[index].defaultValue;
        if (!value) {
            ok = false;
            if (error) *error = "missing argument '" + params[index].name + "'";
            return;
        }
        ok = slot.Read(*value, error);
    };
    (read(std::get<I>(slots), I), ...);
    if (!ok) return false;
    if constexpr (std::is_void_v<R>) {
        (self.*method)(std::get<I>(slots).Get()...);
        if (result) *result = nullptr;
    } else {
        auto&& value = (self.*method)(std::get<I>(slots).Get()...);
        if (result) *result = ResultToJson(std::forward<decltype(value)>(value));
    }
    return true;
}

}  // namespace Detail

// Fills the ClassInfo it was given; the body of ENGINE_REGISTER receives one as `type`. There is
// no final step: each call writes to the entry at once.
template <typename C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

    template <typename B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>, "Base<B>() needs a base class");
        m_info.baseType = typeid(B);
        // The pointer has to become C* before B*: with several bases the B part may sit at another
        // address, and a direct cast from void* would miss that offset.
        m_info.toBase = [](void* instance) -> void* { return static_cast<B*>(static_cast<C*>(instance)); };
        return *this;
    }

    // Refers to an element of the fields vector, which may move when another field is added, so
    // chain Attr straight onto Field and don't keep the builder. MethodBuilder has the same limit.
    class FieldBuilder {
    public:
        explicit FieldBuilder(FieldInfo& field) : m_field(field) {}
        FieldBuilder& Attr(std::string name, Json value = {}) {
            m_field.attributes.push_back({std::move(name), std::move(value)});
            return *this;
        }

    private:
        FieldInfo& m_field;
    };

    template <typename T, typename Owner>
    FieldBuilder Field(std::string name, T Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>, "the field must belong to the class or a base of it");
        FieldInfo field;
        field.name = std::move(name);
        field.type = &TypeOf<T>();
        // `instance` must point at a C even for a member declared in a base: the cast goes to C,
        // and the member pointer then finds the base's part.
        field.address = [member](void* instance) -> void* { return &(static_cast<C*>(instance)->*member); };
        m_info.fields.push_back(std::move(field));
        return FieldBuilder(m_info.fields.back());
    }

    class MethodBuilder {
    public:
        explicit MethodBuilder(MethodInfo& method) : m_method(method) {}
        MethodBuilder& Attr(std::string name, Json value = {}) {
            m_method.attributes.push_back({std::move(name), std::move(value)});
            return *this;
        }

    private:
        MethodInfo& m_method;
    };

    // Parameter names, then defaults for the trailing parameters.
    template <typename R, typename Owner, typename... A>
    MethodBuilder Method(std::string name, R (Owner::*method)(A...), std::vector<std::string> names = {},
                         std::vector<Json> defaults = {}) {
        return AddMethod<R, Owner, A...>(std::move(name), method, std::move(names), std::move(defaults));
    }
    template <typename R, typename Owner, typename... A>
    MethodBuilder Method(std::string name, R (Owner::*method)(A...) const, std::vector<std::string> names = {},
                         std::vector<Json> defaults = {}) {
        return AddMethod<R, Owner, A...>(std::move(name), method, std::move(names), std::move(defaults));
    }

    ClassBuilder& Attr(std::string name, Json value = {}) {
        m_info.attributes.push_back({std::move(name), std::move(value)});
        return *this;
    }

    // Files that still name the class as it was called before it was renamed or moved keep loading.
    ClassBuilder& FormerName(const std::string& name) {
        TypeRegistry::Instance().AddFormerName(name, m_info);
        return *this;
    }

private:
    // M is the plain or the const member pointer, so both Method overloads share this body.
    template <typename R, typename Owner, typename... A, typename M>
    MethodBuilder AddMethod(std::string name, M method, std::vector<std::string> names, std::vector<Json> defaults) {
        static_assert(std::is_base_of_v<Owner, C>, "the method must belong to the class or a base of it");
        MethodInfo info;
        info.name = std::move(name);
        // The closing nullptr keeps the array from having zero length when there are no
        // parameters.
        const TypeDesc* types[] = {Detail::ParameterType<A>()..., nullptr};
        constexpr std::size_t count = sizeof...(A);
        // Defaults belong to the last parameters: with 3 parameters and 1 default this is 3 - 1 =
        // 2, so only index 2 gets it. With 5 defaults for 3 parameters it is 0, and the last two
        // defaults go unused.
        const std::size_t firstDefault = count - std::min(defaults.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            ParameterInfo parameter;
            parameter.name = i < names.size() ? names[i] : "arg" + std::to_string(i);
            parameter.type = types[i];
            if (i >= firstDefault) {
                parameter.defaultValue = defaults[i - firstDefault];
                parameter.hasDefault = true;
            }
            info.parameters.push_back(std::move(parameter));
        }
        if constexpr (!std::is_void_v<R>) info.returnType = Detail::ParameterType<R>();
        // The closure keeps its own copy, because `info` is moved into the vector and may move
        // again as more methods are added.
        std::vector<ParameterInfo> params = info.parameters;
        info.invoke = [method, params](void* instance, const std::vector<Json>& arguments, Json* result,
                                       std::string* error) {
            return Detail::CallWithJson<C, R, A...>(*static_cast<C*>(instance), method, arguments, params, result,
                                                    error, std::index_sequence_for<A...>{});
        };
        m_info.methods.push_back(std::move(info));
        return MethodBuilder(m_info.methods.back());
    }

    ClassInfo& m_info;
};

template <typename C>
struct TypeRegistrar {
    static void Describe(ClassBuilder<C>& type);

    // Adds the entry before describing it, because the builder writes into the registry's own
    // ClassInfo and FormerName passes that entry on. The result is always true; it gives the
    // macro's constant something to be initialized with.
    static bool Register(const char* spelledName) {
        ClassInfo info;
        info.name = Detail::CleanTypeName(spelledName);
        info.type = typeid(C);
        if constexpr (std::is_base_of_v<Object, C>) {
            info.kind = std::is_base_of_v<Component, C> ? ClassKind::Component : ClassKind::Object;
            info.fromObject = [](Object* object) -> void* { return static_cast<C*>(object); };
            // Without a default constructor, or when abstract, a class keeps an empty `create`: it
            // is described but can't be made through it.
            if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
                info.create = []() -> std::unique_ptr<Object> {
                    auto object = std::make_unique<C>();
                    if constexpr (std::is_base_of_v<Component, C>) ComponentSetup::Prepare<C>(*object);
                    return object;
                };
            }
        }
        ClassInfo& added = TypeRegistry::Instance().Add(std::move(info));
        ClassBuilder<C> builder(added);
        Describe(builder);
        return true;
    }
};

template <typename E>
bool RegisterEnum(const char* spelledName, std::vector<std::pair<std::string, long long>> values) {
    EnumInfo info;
    info.name = Detail::CleanTypeName(spelledName);
    info.type = typeid(E);
    info.values = std::move(values);
    TypeRegistry::Instance().AddEnum(std::move(info));
    return true;
}

}  // namespace Engine

// Two steps are needed so that __COUNTER__ becomes its number before it is pasted. In one step
// each constant would be named engineRegistered__COUNTER__, and a second class registered in the
// same file would clash.
#define ENGINE_REFLECT_CONCAT_INNER(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_INNER(a, b)

// Describe is declared first because Register uses it, and a specialization must be declared
// before its first use. The last line is the head of its definition, so the braces after the macro
// become the body.
#define ENGINE_REGISTER(Class)                                                                                       \
    template <>                                                                                                      \
    void Engine::TypeRegistrar<Class>::Describe(Engine::ClassBuilder<Class>& type);                                  \
    namespace {                                                                                                      \
    [[maybe_unused]] const bool ENGINE_REFLECT_CONCAT(engineRegistered,                                              \
                                                      __COUNTER__) = Engine::TypeRegistrar<Class>::Register(#Class); \
    }                                                                                                                \
    template <>                                                                                                      \
    void Engine::TypeRegistrar<Class>::Describe([[maybe_unused]] Engine::ClassBuilder<Class>& type)

// The preprocessor splits the {name, value} pairs at their commas; __VA_ARGS__ puts them back
// together as the list of values.
#define ENGINE_REGISTER_ENUM(Enum, ...)                                                                                \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool ENGINE_REFLECT_CONCAT(engineEnumRegistered,                                            \
                                                      __COUNTER__) = Engine::RegisterEnum<Enum>(#Enum, {__VA_ARGS__}); \
    }
