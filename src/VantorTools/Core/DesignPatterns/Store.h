/*
 * Keeps references to elements in a list and searches it linearly, skipping empty references. The
 * first match wins, so a duplicate identifier or name hides the later element.
 */
#pragma once
// Store<T>: a data asset holding a list of elements, found by identifier or name.
#include <string_view>
#include <type_traits>
#include <vector>

#include "VantorTools/Core/DesignPatterns/Element.h"
#include "engine/Assets/Asset.h"
#include "engine/Core/Ref.h"

namespace VantorTools::Core::DesignPatterns {

// Non-template base, so code can refer to a store without knowing its element type.
class Store : public Engine::Asset {};

template <typename T>
class StoreOf : public Store {
    static_assert(std::is_base_of_v<Element, T>, "a store holds elements");

public:
    const std::vector<Engine::Ref<T>>& Elements() const { return elements; }
    // An element added here after Initialize has run is not initialised by the store.
    std::vector<Engine::Ref<T>>& Elements() { return elements; }

    T* GetElementByGuid(std::string_view _guid) const {
        for (const auto& element : elements) {
            if (T* e = element.Get(); e && e->Guid() == _guid) return e;
        }
        return nullptr;
    }
    T* GetElementByName(std::string_view _name) const {
        for (const auto& element : elements) {
            if (T* e = element.Get(); e && e->Name() == _name) return e;
        }
        return nullptr;
    }

    // Runs in list order. Saveable elements read their state here, so they need SetStoreSave
    // beforehand; without it they start empty.
    virtual void Initialize() {
        for (const auto& element : elements) {
            if (T* e = element.Get()) e->Initialize();
        }
    }

protected:
    std::vector<Engine::Ref<T>> elements;
};

}  // namespace VantorTools::Core::DesignPatterns
