/*
 * Binds a widget to a component's field and carries JSON values both ways. An edit stores the
 * value, writes it through the registry's description of the field and then tells the listeners;
 * reads go to the field while the target is valid and to the stored value otherwise. Access to the
 * field depends on a lookup cached per target and field name. Each tick refreshes the name label
 * or, once an agent that is not linked has lost its target, removes the agent. Watch and UnWatch
 * alternate on one button and share the saved layout.
 */
#include "VantorTools/Talvex/Agent.h"

#include <cmath>
#include <limits>

#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Text/StringFormat.h"
#include "VantorTools/Talvex/Minion.h"
#include "VantorTools/Talvex/Settings.h"
#include "VantorTools/Talvex/TalvexGUI.h"

namespace VantorTools::Talvex {

namespace {
// A float to the nearest int, halves to the even neighbour (the platform's default rounding).
Engine::Json RoundToInt(double v) {
    const double rounded = std::nearbyint(v);
    // Written as a negation so that NaN, which fails every comparison, also ends at the minimum
    // instead of reaching the cast, where it would be undefined. Too large values end at the
    // nearest limit in the same way.
    if (!(rounded >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}
}  // namespace

// Shows the watch button just for an agent whose target is valid at this moment; later ticks do
// not revisit that choice.
void Agent::Load() {
    if (watchButton) {
        watchButton->Owner().SetActive(Valid());
        // Replaced rather than added: a second Watch from one click would save the focused layout as the old one.
        watchButton->OnClick().RemoveAllListeners();
        watchButton->OnClick().AddListener(this, &Agent::Watch);
    }
    if (noon) noon->SetText(field);
}

// Focuses the agent, turns the button into a close button and saves the layout before changing it.
// Without a rectangle the button still switches, but there is no layout to save.
void Agent::Watch() {
    if (TalvexGUI* gui = Gui(); gui && self) gui->Focus(self.Get());
    if (watchButton) {
        watchButton->OnClick().RemoveAllListeners();
        watchButton->OnClick().AddListener(this, &Agent::UnWatch);
    }
    if (const Settings* settings = GetSettings()) {
        if (watchButtonBack) watchButtonBack->SetColor(settings->back);
        if (watchButtonIcon) watchButtonIcon->SetSprite(settings->close.Get());
    }
    if (!self) return;
    Engine::RectTransform& rect = *self;
    // All six values have to be read before the first setter below, because UnWatch puts back
    // exactly what is stored here.
    pAnchorMin = rect.AnchorMin();
    pAnchorMax = rect.AnchorMax();
    pOffsetMin = rect.OffsetMin();
    pOffsetMax = rect.OffsetMax();
    pPivot = rect.Pivot();
    pSize = rect.SizeDelta();
    // Docks the rectangle to the parent's bottom edge: stretched across the width with 25 units
    // free on each side, raised by 25 and 200 high. With the pivot at the bottom, the height grows
    // upwards.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 0.0f});
    rect.SetOffsetMin({25.0f, 0.0f});
    rect.SetOffsetMax({-25.0f, 0.0f});
    rect.SetLocalPosition(rect.LocalPosition() + Engine::Vector3(0.0f, 25.0f, 0.0f));
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, 200.0f);
}

// Expects an earlier Watch: the saved layout is zero until then, and would be applied as it is.
void Agent::UnWatch() {
    if (TalvexGUI* gui = Gui()) gui->UnFocus();
    if (watchButton) {
        watchButton->OnClick().RemoveAllListeners();
        watchButton->OnClick().AddListener(this, &Agent::Watch);
    }
    if (const Settings* settings = GetSettings()) {
        if (watchButtonBack) watchButtonBack->SetColor(settings->forward);
        if (watchButtonIcon) watchButtonIcon->SetSprite(settings->focus.Get());
    }
    if (self) {
        Engine::RectTransform& rect = *self;
        rect.SetAnchorMin(pAnchorMin);
        rect.SetAnchorMax(pAnchorMax);
        rect.SetPivot(pPivot);
        rect.SetOffsetMin(pOffsetMin);
        rect.SetOffsetMax(pOffsetMax);
        rect.SetSizeDelta(pSize);
    }
    // The saved layout is used up; the next Watch fills it again.
    pAnchorMin = pAnchorMax = pOffsetMin = pOffsetMax = pPivot = pSize = Engine::Vector2(0.0f);
}

void Agent::Write(Engine::Json v) { WriteValue(std::move(v), false); }

// The value is stored before the write and the listeners run last, so a listener calling Value()
// already sees the new state.
void Agent::Edit(Engine::Json v) {
    value = v;
    WriteValue(std::move(v), true);
    onEdit.Invoke();
}

// `stored` says that the caller has already put `v` into `value`; if so, the pulse and the second
// store are skipped.
void Agent::WriteValue(Engine::Json v, bool stored) {
    const Engine::FieldInfo* info = nullptr;
    if (void* address = FieldAddress(&info)) {
        const Engine::TypeKind kind = info->type->kind;
        // Example: Edit(2.5) on an int field first stores 2.5; here it becomes 2, and clearing
        // `stored` makes the code below replace the stored 2.5 and play the pulse.
        if (kind == Engine::TypeKind::Int && v.is_number_float()) {
            v = RoundToInt(v.get<double>());
            stored = false;  // a new value, not the one the edit stored
        }
        if (kind == Engine::TypeKind::Float && v.is_number()) {
            *static_cast<float*>(address) = v.get<float>();
        } else if (kind == Engine::TypeKind::Int && v.is_number_integer()) {
            *static_cast<int*>(address) = v.get<int>();
        } else {
            // Other kinds, and JSON that does not fit the kind, such as a string for an int, go to
            // the type's own reader. References in the JSON are looked up among live objects.
            Engine::DeserializeContext context;
            context.resolveReference = [](const Engine::Json& reference, std::string&) {
                return Engine::ResolveLiveReference(reference);
            };
            info->type->fromJson(address, v, *info->type, context, Engine::JsonPath("value"));
        }
    }
    if (!stored) {
        if (sizeAnim) sizeAnim->Play(true);
        value = std::move(v);
    }
}

Engine::Json Agent::Value() {
    const Engine::FieldInfo* info = nullptr;
    void* address = FieldAddress(&info);
    // Not bound, or no such field: the last value written stands in for it.
    if (!address) return value;
    // The common kinds are read directly: agents read their field every frame.
    switch (info->type->kind) {
        case Engine::TypeKind::Bool: return *static_cast<const bool*>(address);
        case Engine::TypeKind::Int: return *static_cast<const int*>(address);
        case Engine::TypeKind::Float: return static_cast<double>(*static_cast<const float*>(address));
        case Engine::TypeKind::Double: return *static_cast<const double*>(address);
        case Engine::TypeKind::String: return *static_cast<const std::string*>(address);
        default: {
            Engine::SerializeContext context;
            return info->type->toJson(address, *info->type, context);
        }
    }
}

// A linked agent has no target by design, so it stays. Others go through the GUI when the group
// still leads to one, and otherwise destroy their owner directly.
void Agent::Tick() {
    if (Valid()) {
        SetLabel(noon.Get(), field);
    } else if (!linked) {
        if (TalvexGUI* gui = Gui()) gui->Destroy(this);
        else Engine::Destroy(Owner());
    }
}

const Engine::FieldInfo* Agent::Field() {
    ResolveField();
    return m_field;
}

// A target waiting for destruction already counts as gone, so its field is no longer read or
// written.
bool Agent::Valid() const {
    const Engine::Component* component = target.Get();
    return component && !component->IsDestroyPending();
}

// Null as soon as one link of the chain is unset, so callers have to check the result.
TalvexGUI* Agent::Gui() const {
    const Minion* group = manager.Get();
    return group ? group->manager.Get() : nullptr;
}

Settings* Agent::GetSettings() const {
    const TalvexGUI* gui = Gui();
    return gui ? gui->settings.Get() : nullptr;
}

std::string Agent::Text(const Engine::Json& v) {
    switch (v.type()) {
        case Engine::Json::value_t::boolean: return v.get<bool>() ? "True" : "False";
        case Engine::Json::value_t::number_integer: return std::to_string(v.get<long long>());
        case Engine::Json::value_t::number_unsigned: return std::to_string(v.get<unsigned long long>());
        // Narrowed to float first: a float field holding 0.1 arrives as the double 0.10000000149,
        // and would show those digits otherwise.
        case Engine::Json::value_t::number_float: return Engine::StringFormat::FloatText(v.get<float>());
        case Engine::Json::value_t::string: return v.get<std::string>();
        case Engine::Json::value_t::null: return {};
        // Null gives empty text. Arrays recurse, so [1, 2.5] reads "(1, 2.5)".
        case Engine::Json::value_t::array: {
            std::string text = "(";
            for (std::size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + Text(v[i]);
            return text + ")";
        }
        default: return v.dump();
    }
}

void* Agent::FieldAddress(const Engine::FieldInfo** info) {
    if (!Valid()) return nullptr;
    ResolveField();
    if (!m_field) return nullptr;
    *info = m_field;
    Engine::Component* component = target.Get();
    // The field may be declared in a base class, so the pointer is first moved to the declaring
    // class's part of the object; the field's address is worked out from there.
    void* part = m_class->UpcastTo(m_class->fromObject(component), *m_declaring);
    return part ? m_field->address(part) : nullptr;
}

void Agent::ResolveField() {
    // The key is stored before the lookup, so a failed search is remembered too and is not
    // repeated every frame until the target or the name changes.
    if (m_resolvedTarget == target && m_resolvedField == field) return;
    m_resolvedTarget = target;
    m_resolvedField = field;
    m_class = m_declaring = nullptr;
    m_field = nullptr;
    const Engine::Component* component = target.Get();
    if (!component) return;
    m_class = Engine::TypeRegistry::Instance().FindFor(*component);
    if (!m_class || !m_class->fromObject) return;
    // The loop runs to the end, so if several fields share the name, the last one listed is used.
    for (const auto& [candidate, declaring] : m_class->AllFields()) {
        if (candidate->name != field) continue;
        m_field = candidate;
        m_declaring = declaring;
    }
}

// Called every frame, so the label is set just when its text really differs.
void Agent::SetLabel(Engine::Label* label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

}  // namespace VantorTools::Talvex

// The manager, target, stored value and onEdit are not registered; code has to set up the binding.
ENGINE_REGISTER(VantorTools::Talvex::Agent) {
    using A = VantorTools::Talvex::Agent;
    type.Field("self", &A::self);
    type.Field("sizeAnim", &A::sizeAnim);
    type.Field("watchButton", &A::watchButton);
    type.Field("watchButtonBack", &A::watchButtonBack);
    type.Field("watchButtonIcon", &A::watchButtonIcon);
    type.Field("noon", &A::noon);
    type.Field("linked", &A::linked);
    type.Field("field", &A::field);
}
