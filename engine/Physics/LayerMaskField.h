/*
 * Lets reflection write a LayerMask as its raw bits and read one back from a number or an array of
 * names and indices. Both converters receive the field as an untyped address and cast it to
 * LayerMask. Reading fills a local mask and stores it only once the whole value is accepted, so a
 * failed read leaves the field as it was.
 */
#pragma once
// Layer masks in files: a number (the bits), or a list of layer names and numbers ["Ground", 11].
#include "engine/Core/Layers.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Reflection/TypeDesc.h"

namespace Engine {

template <>
struct TypeTraits<LayerMask> {
    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = TypeKind::Custom;
        d.name = "LayerMask";
        d.toJson = [](const void* address, const TypeDesc&, SerializeContext&) -> Json {
            return static_cast<const LayerMask*>(address)->value;
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc&, DeserializeContext& context,
                        const JsonPath& path) -> bool {
            LayerMask mask;
            if (value.is_number_unsigned() || value.is_number_integer()) {
                // Signed input works too, as the narrowing keeps the low 32 bits: -1 becomes
                // 0xFFFFFFFF, the mask of all layers.
                mask.value = static_cast<std::uint32_t>(value.get<long long>());
            } else if (value.is_array()) {
                for (const Json& item : value) {
                    // An item that is neither string nor integer becomes -1, so the range check
                    // below reports it.
                    const int layer = item.is_string() ? Layers::NameToLayer(item.get<std::string>())
                                                       : (item.is_number_integer() ? item.get<int>() : -1);
                    if (layer < 0 || layer >= LayerMask::LayerCount) {
                        context.Error(path, "unknown layer " + item.dump());
                        return false;
                    }
                    mask = mask.With(layer);
                }
            } else {
                context.Error(path, "expects a layer mask: a number or a list of layer names");
                return false;
            }
            *static_cast<LayerMask*>(address) = mask;
            return true;
        };
        return d;
    }
};

}  // namespace Engine
