#pragma once
// Base of the inspector's editing widgets. An agent is bound to one field of one component (`target`,
// `field`): it reads the field every frame and writes edits straight back into it through the type
// registry. Values travel as JSON, the registry's own form (ints stay whole numbers, floats are numbers
// with a fraction part, enums their value names, vectors arrays).
#include <string>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/ClassInfo.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "VantorTools/Talvex/SizeAnimation.h"

namespace VantorTools::Talvex {

class Minion;
class TalvexGUI;
class Settings;

class Agent : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<SizeAnimation> sizeAnim;
    Engine::Ref<Engine::Button> watchButton;
    Engine::Ref<Engine::Image> watchButtonBack;
    Engine::Ref<Engine::Image> watchButtonIcon;
    Engine::Ref<Engine::Label> noon;
    Engine::Ref<Minion> manager;
    Engine::Ref<Engine::Component> target;  // none for parameter editors
    bool linked = false;                    // belongs to another agent and has no target
    std::string field;
    Engine::Json value;  // the last value written through the agent
    Engine::Event<> onEdit;

    virtual void Load();
    virtual void Watch();
    virtual void UnWatch();
    // Into the field when bound (a float rounded to even for an int field); pulses when `v` is new.
    virtual void Write(Engine::Json v);
    // Stores, writes and tells onEdit: the user changed the value.
    virtual void Edit(Engine::Json v);
    // The field's current value when bound, else the stored one.
    virtual Engine::Json Value();
    virtual void Tick();

    // The registry's description of the bound field; none when unbound or not found.
    const Engine::FieldInfo* Field();
    bool Valid() const;

    // The GUI that made the agent's group, and its settings.
    TalvexGUI* Gui() const;
    Settings* GetSettings() const;

    void Update() override { Tick(); }

    // Value text as the panel shows it: floats in their shortest form, booleans True/False.
    static std::string Text(const Engine::Json& v);

protected:
    // The address of the bound field in the target, with its description; none when not bound.
    void* FieldAddress(const Engine::FieldInfo** info);
    void WriteValue(Engine::Json v, bool stored);
    void SetLabel(Engine::Label* label, const std::string& text);

private:
    void ResolveField();

    Engine::Vector2 pOffsetMin{0.0f};
    Engine::Vector2 pOffsetMax{0.0f};
    Engine::Vector2 pAnchorMin{0.0f};
    Engine::Vector2 pAnchorMax{0.0f};
    Engine::Vector2 pPivot{0.0f};
    Engine::Vector2 pSize{0.0f};

    // The bound field, looked up once per binding.
    Engine::Ref<Engine::Component> m_resolvedTarget;
    std::string m_resolvedField;
    const Engine::ClassInfo* m_class = nullptr;
    const Engine::ClassInfo* m_declaring = nullptr;
    const Engine::FieldInfo* m_field = nullptr;
};

}  // namespace VantorTools::Talvex
