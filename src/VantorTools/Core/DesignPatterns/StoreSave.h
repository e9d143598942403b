#pragma once
// StoreSave: the save record of a saveable store: one text per element identifier, each the JSON of that
// element's saved state. Stored as {"datas":[{"guid":"…","value":"<JSON text>"},…]}.
#include <string>
#include <string_view>
#include <vector>

#include "VantorTools/Core/Save/SaveData.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Core::DesignPatterns {

class StoreSave final : public Save::SaveData<StoreSave> {
public:
    struct Data {
        Data() = default;
        explicit Data(std::string _guid) : guid(std::move(_guid)) {}
        const std::string& Guid() const { return guid; }
        const std::string& Value() const { return value; }
        void SetValue(std::string _value) { value = std::move(_value); }

        std::string guid;
        std::string value;
    };

    const std::vector<Data>& Datas() const { return datas; }

    // "" when the identifier has no entry.
    std::string GetData(std::string_view _guid) const;
    // Replaces the entry's value, or appends an entry.
    void SetData(std::string_view _guid, std::string _data);

private:
    ENGINE_REFLECTABLE();

    std::vector<Data> datas;
};

}  // namespace VantorTools::Core::DesignPatterns
