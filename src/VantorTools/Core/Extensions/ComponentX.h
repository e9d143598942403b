#pragma once
#include <typeinfo>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/TypeRegistry.h"

namespace VantorTools::Core::Extensions {

class ComponentX {
public:
    // Copies every registered field of `other` into `comp` when both are of the same class; none otherwise.
    // A field that cannot be copied is logged "GetCopyOf error" and the others still are.
    template <typename T>
    static T* CopyFieldsOf(T& comp, const T& other) {
        if (typeid(comp) != typeid(other)) return nullptr;
        if (!Engine::TypeRegistry::Instance().CopyFields(other, comp)) Engine::Log::Error("GetCopyOf error");
        return &comp;
    }
};

}  // namespace VantorTools::Core::Extensions
