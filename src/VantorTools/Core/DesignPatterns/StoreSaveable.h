#pragma once
// StoreSaveable<T>: a store whose elements keep their state in one save file, <data directory>/<saveName>.save.
// Initialize reads the file and lets every element load its state; Save lets every element write its state
// and rewrites the file.
#include <memory>
#include <string>
#include <type_traits>

#include "VantorTools/Core/DesignPatterns/ElementSaveable.h"
#include "VantorTools/Core/DesignPatterns/Store.h"
#include "VantorTools/Core/DesignPatterns/StoreSave.h"

namespace VantorTools::Core::DesignPatterns {

template <typename T>
class StoreSaveable : public StoreOf<T> {
    static_assert(std::is_base_of_v<ElementSaveable, T>, "a saveable store holds saveable elements");

public:
    const std::string& SaveName() const { return saveName; }
    StoreSave* GetStoreSave() const { return storeSave.get(); }

    void Initialize() override {
        storeSave = StoreSave::Create(saveName);
        storeSave->Load();  // a missing file leaves the list empty
        for (const auto& element : this->elements) {
            if (T* e = element.Get()) e->SetStoreSave(storeSave.get());
        }
        StoreOf<T>::Initialize();
    }

    void Save() {
        if (!storeSave) return;
        for (const auto& element : this->elements) {
            if (T* e = element.Get()) e->Save();
        }
        storeSave->Save();
    }

protected:
    std::unique_ptr<StoreSave> storeSave;
    std::string saveName = Element::NewGuid();
};

}  // namespace VantorTools::Core::DesignPatterns
