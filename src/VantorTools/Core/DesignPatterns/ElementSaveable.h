#pragma once
// Saveable elements: each keeps its state in the store's save record under its identifier.
// ElementSaveableOf<TSave> does the JSON work; a subclass only maps itself to and from TSave, a registered
// plain struct (an empty state when the element was never saved).
#include <optional>

#include "VantorTools/Core/DesignPatterns/Element.h"
#include "VantorTools/Core/DesignPatterns/StoreSave.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/TypeRegistry.h"

namespace VantorTools::Core::DesignPatterns {

class ElementSaveable : public Element {
public:
    void SetStoreSave(StoreSave* _storeSave) { storeSave = _storeSave; }
    virtual void Save() {}

protected:
    StoreSave* storeSave = nullptr;  // owned by the store
};

template <typename TSave>
class ElementSaveableOf : public ElementSaveable {
public:
    void Initialize() override {
        std::optional<TSave> saved;
        const std::string text = storeSave ? storeSave->GetData(guid) : std::string();
        if (!text.empty()) saved = Parse(text);
        FromElementSave(saved ? &*saved : nullptr);
        Element::Initialize();
    }

    void Save() override {
        ElementSaveable::Save();
        if (!storeSave) return;
        const TSave state = ToElementSave();
        Engine::SerializeContext context;
        storeSave->SetData(guid, Engine::TypeRegistry::Instance().WriteFields(ClassInfo(), &state, context).dump());
    }

protected:
    // None when the element has no saved state.
    virtual void FromElementSave(const TSave* _elementSave) = 0;
    virtual TSave ToElementSave() const = 0;

private:
    static const Engine::ClassInfo& ClassInfo() {
        return *Engine::TypeRegistry::Instance().Find(std::type_index(typeid(TSave)));
    }
    std::optional<TSave> Parse(const std::string& text) const {
        const Engine::Json json = Engine::Json::parse(text, nullptr, false);
        if (!json.is_object()) {
            Engine::Log::Error("[Store] the saved state of element " + guid + " is not a JSON object");
            return std::nullopt;
        }
        TSave state{};
        Engine::DeserializeContext context;
        Engine::TypeRegistry::Instance().ReadFields(ClassInfo(), &state, json, context, Engine::JsonPath(guid));
        return state;
    }
};

}  // namespace VantorTools::Core::DesignPatterns
