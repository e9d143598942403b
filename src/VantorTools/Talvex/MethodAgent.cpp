/*
 * Lets the inspector call a component's method. Load() takes the method, gives each parameter a
 * starting value in parametorObjects and, where its type has one, an editor; an edit writes the
 * editor's value into the parameter's slot. A click on the button runs Execute(), which passes the
 * slots to the type registry in the order of the parameters. Slots and parameters match by index,
 * so a parameter without an editor still keeps its slot.
 */
#include "VantorTools/Talvex/MethodAgent.h"

#include "engine/Assets/Prefab.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Text/StringFormat.h"
#include "VantorTools/Talvex/DropAgent.h"
#include "VantorTools/Talvex/InputFieldAgent.h"
#include "VantorTools/Talvex/Settings.h"
#include "VantorTools/Talvex/TalvexGUI.h"
#include "VantorTools/Talvex/ToggleAgent.h"
#include "VantorTools/Talvex/VectorAgent.h"

namespace VantorTools::Talvex {

Engine::Json MethodAgent::InitialValue(const Engine::ParameterInfo& parameter) {
    if (parameter.hasDefault) return parameter.defaultValue;
    // A parameter whose type is unknown is treated as Custom and ends up null.
    switch (parameter.type ? parameter.type->kind : Engine::TypeKind::Custom) {
        case Engine::TypeKind::Bool: return false;
        case Engine::TypeKind::Int:
        case Engine::TypeKind::Int64: return 0;
        // 0.0 and not 0, since the kind of JSON number picks the parser in
        // InputFieldAgent::InputEdit(): with an integer there, "1.5" would be refused.
        case Engine::TypeKind::Float:
        case Engine::TypeKind::Double: return 0.0;
        case Engine::TypeKind::String: return "string";
        case Engine::TypeKind::Vec2: return Engine::Json::array({0.0, 0.0});
        case Engine::TypeKind::Vec3: return Engine::Json::array({0.0, 0.0, 0.0});
        case Engine::TypeKind::Enum: {
            const Engine::EnumInfo* info = Engine::TypeRegistry::Instance().FindEnum(parameter.type->target);
            // front() needs at least one value, so an enum that is unregistered or empty gives
            // null.
            if (!info || info->values.empty()) return nullptr;
            return DropAgent::ValuesOf(*info).front().first;
        }
        default: return nullptr;
    }
}

void MethodAgent::Load(const Engine::MethodInfo& method, Engine::Component& component, const Command& command) {
    parametorObjects.clear();
    target = &component;
    field = method.name;
    m_method = method.name;
    description = command.description;
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
        const Engine::ParameterInfo& parameter = method.parameters[i];
        // Pushed before MakeEditor(), which reads this slot for the editor's first value. A null
        // editor leaves the value in place, and it is still passed to the method.
        parametorObjects.push_back(InitialValue(parameter));
        if (Agent* editor = MakeEditor(parameter, i)) {
            editor->linked = true;
            editor->field = parameter.name;
            if (editor->noon) editor->noon->SetText(parameter.name);
        }
    }
    Agent::Load();
    if (executeButton) {
        // The editors were added under this same transform, so the button is moved behind them.
        // Old listeners go first; otherwise a second Load() would make one click run the method
        // twice.
        executeButton->GetTransform().SetAsLastSibling();
        executeButton->OnClick().RemoveAllListeners();
        executeButton->OnClick().AddListener([this] { Execute(); }, this);
    }
}

Agent* MethodAgent::MakeEditor(const Engine::ParameterInfo& parameter, std::size_t slot) {
    TalvexGUI* gui = Gui();
    if (!gui || !parameter.type) return nullptr;
    const Engine::Json& initial = parametorObjects[slot];
    Agent* editor = nullptr;
    switch (parameter.type->kind) {
        case Engine::TypeKind::Bool: {
            auto* toggle = gui->Make<ToggleAgent>(gui->toggleAgent.Get(), &GetTransform());
            if (!toggle) return nullptr;
            toggle->manager = manager;
            toggle->value = initial;
            if (toggle->niceToggle) {
                toggle->niceToggle->value = initial.is_boolean() && initial.get<bool>();
                // Teleport() and not Refresh(): the knob starts at the value's end with no slide.
                toggle->niceToggle->Teleport();
            }
            toggle->Load();
            editor = toggle;
            break;
        }
        case Engine::TypeKind::Float:
        case Engine::TypeKind::Double:
        case Engine::TypeKind::Int:
        case Engine::TypeKind::Int64:
        case Engine::TypeKind::String: {
            auto* input = gui->Make<InputFieldAgent>(gui->fieldAgent.Get(), &GetTransform());
            if (!input) return nullptr;
            input->manager = manager;
            // The value is set before Load(), where InputFieldAgent keeps Value() as the type that
            // typed text must match.
            input->value = initial;
            if (input->input) input->input->SetTextWithoutNotify(Text(initial));
            input->Load();
            editor = input;
            break;
        }
        case Engine::TypeKind::Enum: {
            auto* drop = gui->Make<DropAgent>(gui->dropAgent.Get(), &GetTransform());
            if (!drop) return nullptr;
            drop->manager = manager;
            drop->type = Engine::TypeRegistry::Instance().FindEnum(parameter.type->target);
            drop->values = drop->type ? DropAgent::ValuesOf(*drop->type) : decltype(drop->values){};
            drop->Load();
            editor = drop;
            break;
        }
        case Engine::TypeKind::Vec2:
        case Engine::TypeKind::Vec3: {
            auto* vector = gui->Make<VectorAgent>(gui->vectorAgent.Get(), &GetTransform());
            if (!vector) return nullptr;
            vector->manager = manager;
            vector->value = initial;
            vector->Load();
            editor = vector;
            break;
        }
        default: return nullptr;
    }
    editor->onEdit.Add(
        [this, editor, slot] {
            // slot is checked at each edit, since a new Load() clears the list while an older
            // editor may still report a change.
            if (slot < parametorObjects.size()) parametorObjects[slot] = editor->value;
        },
        this);
    return editor;
}

bool MethodAgent::Execute() {
    Engine::Component* component = target.Get();
    // The component can be destroyed while its button is still on screen, so the reference is
    // looked up at every call.
    if (!component || component->IsDestroyPending()) {
        Engine::Log::Warning("[Talvex] " + m_method + " cannot run: its component is gone");
        return false;
    }
    std::string error;
    if (!Engine::TypeRegistry::Instance().Invoke(*component, m_method, parametorObjects, nullptr, &error)) {
        Engine::Log::Error("[Talvex] " + m_method + " failed: " + error);
        return false;
    }
    return true;
}

void MethodAgent::Tick() {
    // The label is rebuilt on every Tick(), so a new size shows without a Load(). With size 0.75 a
    // header of 21 becomes 15.75 and a description of 12 becomes 9.
    const Settings* settings = GetSettings();
    const float size = settings ? settings->size : 0.75f;
    const float header = (settings ? settings->headerFontSize : 21.0f) * size;
    const float paragraph = (settings ? settings->parapgraphFontSize : 12.0f) * size;
    SetLabel(noon.Get(), "<size=" + Engine::StringFormat::FloatText(header) + ">" + m_method + "</size>\n<size=" +
                             Engine::StringFormat::FloatText(paragraph) + "><color=#808080>" + description + "</size>");
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::MethodAgent) {
    using M = VantorTools::Talvex::MethodAgent;
    type.Base<VantorTools::Talvex::Agent>();
    type.Field("executeButton", &M::executeButton);
}
