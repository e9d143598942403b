#pragma once
// One entry of the player's preference store, named by key, with the value to use when it is absent.
// The store is read on every access: nothing is cached, so several properties (or other code) may share
// a key and always agree.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Reflection/TypeDesc.h"

namespace PrefsProperty {

template <typename T>
class PrefsProperty {
public:
    using DefaultValueType = T;

    virtual ~PrefsProperty() = default;

    std::string key;
    T defaultValue;

protected:
    PrefsProperty(std::string propertyKey, T propertyDefault)
        : key(std::move(propertyKey)), defaultValue(std::move(propertyDefault)) {}
    PrefsProperty(const PrefsProperty&) = default;
    PrefsProperty& operator=(const PrefsProperty&) = default;
};

}  // namespace PrefsProperty

namespace Engine {

// As a registered field a property writes what names it (key, default and, for arrays, the default size),
// never the stored value nor its listeners.
template <typename P>
struct TypeTraits<
    P, std::enable_if_t<std::is_base_of_v<::PrefsProperty::PrefsProperty<typename P::DefaultValueType>, P>>> {
    using Default = typename P::DefaultValueType;
    static constexpr bool kHasSize = requires(const P& p) { p.defaultSize; };

    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = TypeKind::Custom;
        d.name = "PrefsProperty<" + TypeOf<Default>().name + ">";
        d.toJson = [](const void* address, const TypeDesc&, SerializeContext& context) -> Json {
            const P& property = *static_cast<const P*>(address);
            Json json = Json::object();
            json["key"] = property.key;
            json["defaultValue"] = TypeOf<Default>().toJson(&property.defaultValue, TypeOf<Default>(), context);
            if constexpr (kHasSize) json["defaultSize"] = property.defaultSize;
            return json;
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc&, DeserializeContext& context,
                        const JsonPath& path) -> bool {
            if (!value.is_object()) return context.Error(path, "expects an object"), false;
            P& property = *static_cast<P*>(address);
            std::string key = property.key;
            Default defaultValue = property.defaultValue;
            if (const auto it = value.find("key"); it != value.end()) {
                if (!it->is_string()) return context.Error(path.Member("key"), "expects a string"), false;
                key = it->template get<std::string>();
            }
            if (const auto it = value.find("defaultValue"); it != value.end()) {
                const TypeDesc& type = TypeOf<Default>();
                if (!type.fromJson(&defaultValue, *it, type, context, path.Member("defaultValue"))) return false;
            }
            if constexpr (kHasSize) {
                int defaultSize = property.defaultSize;
                if (const auto it = value.find("defaultSize"); it != value.end()) {
                    const TypeDesc& type = TypeOf<int>();
                    if (!type.fromJson(&defaultSize, *it, type, context, path.Member("defaultSize"))) return false;
                }
                property.defaultSize = defaultSize;
            }
            property.key = std::move(key);
            property.defaultValue = std::move(defaultValue);
            return true;
        };
        return d;
    }
};

}  // namespace Engine
