/*
 * Runs the inspector panel. Refresh() drops the old groups, scans the live components through
 * Talvex::Scan(), builds a group per record with its method and field agents, and leaves fonts and
 * layout to Rebuild() on the next frame. Agent() picks a field's control from its type and
 * Command. Engine messages reach Log() through a listener that lives from OnEnable() to
 * OnDisable(). Focus() lifts one rectangle out and hides the panel until UnFocus() puts it back;
 * meanwhile Toggle() and newly loaded scenes leave the panel alone.
 */
#include "VantorTools/Talvex/TalvexGUI.h"

#include <algorithm>

#include "engine/Assets/SceneFile.h"
#include "engine/Assets/SceneManager.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Reflection/Registration.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Text/StringFormat.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "VantorTools/Talvex/CounterAgent.h"
#include "VantorTools/Talvex/DropAgent.h"
#include "VantorTools/Talvex/InputFieldAgent.h"
#include "VantorTools/Talvex/MethodAgent.h"
#include "VantorTools/Talvex/Minion.h"
#include "VantorTools/Talvex/SliderAgent.h"
#include "VantorTools/Talvex/Talvex.h"
#include "VantorTools/Talvex/ToggleAgent.h"
#include "VantorTools/Talvex/TuningFile.h"
#include "VantorTools/Talvex/VectorAgent.h"

namespace VantorTools::Talvex {

using AgentBase = ::VantorTools::Talvex::Agent;

namespace {
std::string SizeText(float size) { return Engine::StringFormat::FloatText(size); }

// Switches the component's whole object, and takes null so that callers can pass an unset
// reference straight from Get().
void SetActive(Engine::Component* component, bool active) {
    if (component) component->Owner().SetActive(active);
}

// For a reference the class of the live object comes before the declared one, so a field declared
// as a base class is reported under the name of what it really holds. With no live object the
// declared target is named.
std::string TypeNameOf(const Engine::TypeDesc& type, const Engine::Json& value) {
    if (type.kind == Engine::TypeKind::ObjectRef) {
        if (const Engine::Object* object = Engine::ResolveLiveReference(value)) {
            if (const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().FindFor(*object)) return info->name;
        }
        return Engine::RegisteredName(type.target);
    }
    if (type.kind == Engine::TypeKind::Struct) return Engine::RegisteredName(type.target);
    return type.name;
}

// Bound as soon as it is made: the kind's own Load then finds the field valid, and the watch button is not hidden
// by it only to be shown again by the Load that follows.
template <typename T>
T* Bound(T* agent, Engine::Component& target, const std::string& field) {
    if (agent) {
        agent->target = &target;
        agent->field = field;
    }
    return agent;
}

// Only a null object reference counts as having no value. Refresh() uses this to tell an empty
// reference from a type that has no editor.
bool HasValue(const Engine::TypeDesc& type, const Engine::Json& value) {
    return !(type.kind == Engine::TypeKind::ObjectRef && value.is_null());
}
}  // namespace

void TalvexGUI::Start() {
    // Marked from the root, so the whole tree the panel sits in outlives a level change and can
    // refresh when the next scene arrives.
    Engine::DontDestroyOnLoad(GetTransform().Root().Owner());
    OpenAgents();
    Refresh();
}

void TalvexGUI::OnEnable() {
    m_logListener = Engine::Log::AddMessageListener(
        [ref = Engine::Ref<TalvexGUI>(this)](const std::string& message, Engine::LogType type) {
            // The game's debug chatter (every attack and haptic) stays out, as it does from the console.
            if (type == Engine::LogType::Debug) return;
            // The listener holds a reference and not a bare pointer, so a message that comes after
            // the panel is destroyed finds null and is dropped.
            if (TalvexGUI* gui = ref.Get()) gui->Log(message, {}, type);
        });
    // A level that comes in brings its own marked components.
    m_sceneLoaded = Engine::SceneManager::SceneLoaded().Add(
        [this](Engine::SceneId, Engine::LoadSceneMode) {
            // A hidden panel can wait, because Show() refreshes before it appears. During focus a
            // refresh would run Clear(), which could destroy the parent that UnFocus() needs.
            if (shown && !Focusing()) Refresh();
        },
        this);
}

// Zero stands for "not registered" in both handles. Resetting them makes a second call do nothing,
// and OnEnable() can register afresh.
void TalvexGUI::OnDisable() {
    if (m_logListener) Engine::Log::RemoveMessageListener(m_logListener);
    m_logListener = 0;
    if (m_sceneLoaded) Engine::SceneManager::SceneLoaded().Remove(m_sceneLoaded);
    m_sceneLoaded = 0;
}

void TalvexGUI::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::F1)) Toggle();
}

void TalvexGUI::OpenAgents() {
    SetActive(agentsPanel.Get(), true);
    SetActive(logsPanel.Get(), false);
    // Without settings the panels still switch; just the button colours stay as they were. The
    // open panel's button gets the button colour, the other one dark.
    if (settings) {
        if (agentsButtonImage) agentsButtonImage->SetColor(settings->button);
        if (logsButtonImage) logsButtonImage->SetColor(settings->dark);
    }
}

void TalvexGUI::OpenLogs() {
    SetActive(agentsPanel.Get(), false);
    SetActive(logsPanel.Get(), true);
    if (settings) {
        if (agentsButtonImage) agentsButtonImage->SetColor(settings->dark);
        if (logsButtonImage) logsButtonImage->SetColor(settings->button);
    }
}

std::string TalvexGUI::LogText(const std::string& log, Engine::LogType type, const std::tm& time) {
    std::string text;
    switch (type) {
        case Engine::LogType::Error: text = "<sprite name=error>"; break;
        case Engine::LogType::Warning: text = "<sprite name=warning>"; break;
        case Engine::LogType::Debug:
        case Engine::LogType::Log: text = "<sprite name=log>"; break;
    }
    // The parts of the time are not padded: five minutes and three seconds past nine reads 9:5:3.
    text += " [" + std::to_string(time.tm_hour) + ":" + std::to_string(time.tm_min) + ":" +
            std::to_string(time.tm_sec) + "] ";
    return text + log;
}

void TalvexGUI::Log(const std::string& log, const std::string&, Engine::LogType type) {
    // Making a line may itself log a message, which would come back here through the listener.
    // m_logging drops such nested messages, so one line cannot set off an endless chain.
    if (m_logging || !logAgent || !logsHolder) return;
    m_logging = true;
    std::tm now{};
    // A clock that has been set replaces the system time, which makes the stamp in a line
    // predictable.
    if (clock) {
        now = clock();
    } else {
        const std::time_t seconds = std::time(nullptr);
        localtime_r(&seconds, &now);
    }
    if (auto* line = Make<Engine::Label>(logAgent.Get(), logsHolder.Get())) {
        if (settings && settings->basic) line->SetFont(settings->basic.Get());
        // Without settings the line keeps the font size its template came with.
        line->SetFontSize(settings ? settings->HeaderSize() : line->FontSize());
        line->SetText(LogText(log, type, now));
        logs.emplace_back(line);
        // Checked after each new line, so the list holds at most MaxLogLines and the oldest line
        // goes first. Its label may already be gone, but its entry is removed either way.
        if (logs.size() > MaxLogLines) {
            if (Engine::Label* oldest = logs.front().Get()) Engine::Destroy(oldest->Owner());
            logs.erase(logs.begin());
        }
    }
    m_logging = false;
}

void TalvexGUI::ClearLogs() {
    for (const auto& line : logs) {
        if (line) Engine::Destroy(line->Owner());
    }
    // The entries go even where the label was already destroyed; otherwise dead references would
    // count towards MaxLogLines.
    logs.clear();
}

void TalvexGUI::Clear() {
    for (const auto& minion : minions) {
        if (minion) Engine::Destroy(minion->Owner());
    }
    minions.clear();
}

// Class and object names are set in the header size and bold, the words between them in the
// paragraph size. A component whose class is not registered shows a question mark.
std::string TalvexGUI::Title(const Engine::Component& component, float header, float paragraph) {
    const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().FindFor(component);
    const std::string H = SizeText(header);
    const std::string P = SizeText(paragraph);
    return "<size=" + P + ">Class </size><size=" + H + "><b>" + (info ? info->name : std::string("?")) +
           "</b></size><size=" + P + "> on </size><size=" + H + "><b>" + component.Owner().Name() + "</b></size>";
}

void TalvexGUI::Refresh() {
    Clear();
    if (self) {
        // Zero offsets stretch the panel to its anchors, and the last sibling is drawn over the
        // others.
        self->SetOffsetMin({0.0f, 0.0f});
        self->SetOffsetMax({0.0f, 0.0f});
        self->SetAsLastSibling();
    }
    const float size = SizeOrDefault();
    const float H = settings ? settings->HeaderSize() : 21.0f * size;
    const float P = settings ? settings->ParagraphSize() : 12.0f * size;

    // The components are gathered before anything is built, because the groups made below are
    // scene objects too and would change the set while it is being walked. Objects and components
    // waiting for destruction are left out, which also covers groups that Clear() has just given
    // up.
    std::vector<Engine::Component*> components;
    Engine::Runtime::Current().ForEachObject([&components](Engine::SceneObject& object) {
        if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
        for (const auto& component : object.Components()) {
            if (!component->IsDestroyPending()) components.push_back(component.get());
        }
    });
    Talvex::Scan(components);

    for (const Talvex::Minion& record : Talvex::minions) {
        Engine::Component* component = record.mono.Get();
        // The record holds a reference, not the component itself, so it is looked up again before
        // use.
        if (!component) continue;
        Minion* group = Make<Minion>(minionAgent.Get(), content.Get());
        if (!group) continue;
        group->manager = this;
        if (group->title) group->title->SetText(Title(*component, H, P));
        for (const Talvex::MethodReference& method : record.methods) {
            Engine::SceneObject* made =
                Instantiate(methodAgent.Get(), group->self ? group->self.Get() : &group->GetTransform());
            MethodAgent* agent = made ? made->GetComponent<MethodAgent>() : nullptr;
            if (!agent) {
                // A template without a MethodAgent still leaves an object behind, which has to be
                // removed or it would stay in the group as an empty row.
                if (made) Engine::Destroy(*made);
                Engine::Log::Error(
                    "Something went wrong when referencing VantorTools::Talvex::Talvex::MethodReference");
                continue;
            }
            // manager goes in before Load(), since MethodAgent::MakeEditor() hands it on to each
            // parameter's editor.
            agent->manager = group;
            agent->Load(*method.info, *component, method.attribute);
            group->agents.emplace_back(agent);
        }
        for (const Talvex::FieldReference& reference : record.fields) {
            // Made where it ends up: moving a laid-out rectangle costs as much again.
            m_agentParent = group->fieldHolder.Get();
            AgentBase* agent = Agent(*component, reference.field, reference.attribute);
            // Reset at once, so that a call to Agent() from elsewhere puts its control under
            // content and not in this group.
            m_agentParent.Reset();
            if (!agent) {
                const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().FindFor(*component);
                const Engine::FieldInfo* field = info ? info->FindField(reference.field) : nullptr;
                const std::optional<Engine::Json> value =
                    Engine::TypeRegistry::Instance().GetField(*component, reference.field);
                // Nothing was made, and this only chooses the warning: an empty reference is
                // reported as having no value, another field by the name of its type. The loop
                // then goes on, so one such field does not stop the rest.
                if (field && value && !HasValue(*field->type, *value)) {
                    Engine::Log::Warning("[Talvex] " + reference.field + " has no value to show in the inspector");
                } else if (field) {
                    Engine::Log::Warning(TypeNameOf(*field->type, value ? *value : Engine::Json()) +
                                         " isn't supported (yet) in the Talvex inspector :(");
                }
                continue;
            }
            agent->Owner().SetActive(true);
            agent->manager = group;
            if (group->fieldHolder && agent->GetTransform().Parent() != group->fieldHolder.Get())
                agent->GetTransform().SetParent(group->fieldHolder.Get(), false);
            group->agents.emplace_back(agent);
        }
        // A cell is 400 by 200 at size 1, so size 0.75 gives 300 by 150. Resize() uses the same
        // numbers, and the two must change together.
        if (group->fieldLayout) group->fieldLayout->SetCellSize({size * 400.0f, size * 200.0f});
        if (group->fieldHolder) {
            // Buttons first, then the grid; an empty grid takes no room.
            group->fieldHolder->SetAsLastSibling();
            group->fieldHolder->Owner().SetActive(!record.fields.empty());
        }
        group->Owner().SetActive(true);
        minions.emplace_back(group);
    }
    StartRoutine(Rebuild());
}

// Waits a frame after Refresh(), and content may be destroyed in that time, hence the check after
// the wait. Fonts are set before the layout is forced, because the font decides how much room a
// text takes; inactive labels get it as well.
Engine::Routine TalvexGUI::Rebuild() {
    co_await Engine::NextFrame{};
    if (!content) co_return;
    if (settings && settings->basic) {
        for (Engine::Label* label : content->Owner().GetComponentsInChildren<Engine::Label>(true)) {
            label->SetFont(settings->basic.Get());
        }
    }
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Gives null when the class has no such field, when its kind has no control, or when no control
// could be made; the caller does the reporting. On success the agent is active, bound to the field
// and loaded.
AgentBase* TalvexGUI::Agent(Engine::Component& m, const std::string& f, const Command& command) {
    const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().FindFor(m);
    const Engine::FieldInfo* fieldInfo = info ? info->FindField(f) : nullptr;
    if (!fieldInfo) return nullptr;
    const Engine::Vector2 rangeFloat = command.rangeFloat;
    // A range of 0 to 0 means that none was given. The float test compares the squared length with
    // a tiny limit instead of testing for exact zero.
    const bool hasFloatRange = rangeFloat.x * rangeFloat.x + rangeFloat.y * rangeFloat.y >= 1e-10f;
    const bool hasIntRange = command.rangeInt.x != 0 || command.rangeInt.y != 0;
    Engine::Transform* under = m_agentParent ? m_agentParent.Get() : static_cast<Engine::Transform*>(content.Get());
    AgentBase* made = nullptr;
    // For numbers a range comes before a step: a float with range 0 to 10 and step 0.5 gets a
    // slider, with the step alone a counter, with neither an input field. Int64 and Double fields
    // fall to the default and get nothing, although method parameters of those kinds do get an
    // input field.
    switch (fieldInfo->type->kind) {
        case Engine::TypeKind::Float:
            if (hasFloatRange) {
                if (auto* slider = Bound(Make<SliderAgent>(sliderAgent.Get(), under), m, f)) {
                    // The range goes in through the slider's own Load(); the plain Load() further
                    // down follows for this kind as for the others.
                    slider->Load(rangeFloat.x, rangeFloat.y);
                    made = slider;
                }
            } else if (command.stepFloat == 0.0f) {
                made = Bound(Make<InputFieldAgent>(fieldAgent.Get(), under), m, f);
            } else if (auto* counter = Bound(Make<CounterAgent>(counterAgent.Get(), under), m, f)) {
                counter->Load(command.stepFloat);
                made = counter;
            }
            break;
        case Engine::TypeKind::Int:
            if (hasIntRange) {
                if (auto* slider = Bound(Make<SliderAgent>(sliderAgent.Get(), under), m, f)) {
                    slider->Load(static_cast<float>(command.rangeInt.x), static_cast<float>(command.rangeInt.y));
                    made = slider;
                }
            } else if (command.stepInt != 0) {
                if (auto* counter = Bound(Make<CounterAgent>(counterAgent.Get(), under), m, f)) {
                    counter->Load(static_cast<float>(command.stepInt));
                    made = counter;
                }
            } else {
                made = Bound(Make<InputFieldAgent>(fieldAgent.Get(), under), m, f);
            }
            break;
        case Engine::TypeKind::String: made = Bound(Make<InputFieldAgent>(fieldAgent.Get(), under), m, f); break;
        case Engine::TypeKind::Bool: made = Bound(Make<ToggleAgent>(toggleAgent.Get(), under), m, f); break;
        case Engine::TypeKind::Enum: made = Bound(Make<DropAgent>(dropAgent.Get(), under), m, f); break;
        case Engine::TypeKind::Vec2:
        case Engine::TypeKind::Vec3:
            if (auto* vector = Bound(Make<VectorAgent>(vectorAgent.Get(), under), m, f)) {
                vector->Load();
                made = vector;
            }
            break;
        default: return nullptr;
    }
    if (!made) return nullptr;
    made->Owner().SetActive(true);
    made->target = &m;
    made->field = f;
    // For an InputFieldAgent this is the first Load(), where it learns from the bound field which
    // type typed text must have. target and field therefore have to be set by now.
    made->Load();
    return made;
}

void TalvexGUI::Show() {
    // Refreshed before the panel is switched on, so it opens with the components that are live now
    // and not with those of the last time.
    Refresh();
    SetActive(header.Get(), true);
    SetActive(background.Get(), true);
    shown = true;
}

// The groups stay in place; they are dropped by the Refresh() in the next Show().
void TalvexGUI::Hide() {
    SetActive(header.Get(), false);
    SetActive(background.Get(), false);
    shown = false;
}

void TalvexGUI::Toggle() {
    // Focus() has already hidden the panel and UnFocus() will show it, so a key press in between
    // must not change shown.
    if (Focusing()) return;
    if (shown) Hide();
    else Show();
}

void TalvexGUI::Resize(float size) {
    // Stored first, because HeaderSize() and ParagraphSize() multiply by the stored size. At size
    // 1 a header of 21 stays 21, at 0.5 it is 10.5. Method agents need no call here, as they read
    // the settings on every Tick().
    if (settings) settings->size = size;
    const float H = settings ? settings->HeaderSize() : 21.0f * size;
    const float P = settings ? settings->ParagraphSize() : 12.0f * size;
    for (std::size_t i = 0; i < Talvex::minions.size() && i < minions.size(); ++i) {
        Minion* group = minions[i].Get();
        if (!group) continue;
        if (group->fieldLayout) group->fieldLayout->SetCellSize({size * 400.0f, size * 200.0f});
        const Engine::Component* component = Talvex::minions[i].mono.Get();
        if (group->title && component) group->title->SetText(Title(*component, H, P));
    }
    for (const auto& line : logs) {
        if (line) line->SetFontSize(H);
    }
}

// A quarter per step, held at MaxSize: from 0.75 one step leads to 1.0 as long as the limit allows
// it.
void TalvexGUI::Grow() { Resize(std::min(MaxSize, SizeOrDefault() + 0.25f)); }

void TalvexGUI::Shrink() { Resize(std::max(MinSize, SizeOrDefault() - 0.25f)); }

void TalvexGUI::Destroy(Minion* minion) {
    if (!minion) return;
    // The entry leaves the list before the object is destroyed, and references that have already
    // gone dead are swept out with it.
    std::erase_if(minions, [minion](const Engine::Ref<Minion>& m) { return m.Get() == minion || !m; });
    Engine::Destroy(minion->Owner());
}

void TalvexGUI::Destroy(AgentBase* agent) {
    if (!agent) return;
    // The group is read before the agent is destroyed, because it is needed afterwards: a group
    // that loses its last agent is removed too.
    Minion* group = agent->manager.Get();
    if (group)
        std::erase_if(group->agents, [agent](const Engine::Ref<AgentBase>& a) { return a.Get() == agent || !a; });
    Engine::Destroy(agent->Owner());
    if (group && group->agents.empty()) Destroy(group);
}

void TalvexGUI::Focus(Engine::RectTransform* rect) {
    if (Focusing() || !rect) return;
    focused = rect;
    // Index and parent have to be saved before SetParent(), which changes both. UnFocus() can
    // restore the place only from these.
    index = rect->GetSiblingIndex();
    parent = rect->Parent();
    rect->SetParent(&GetTransform(), true);
    // The middle of the width and a quarter of the height: on a screen of 1920 by 1080 that is
    // 960, 270. The rectangle is then made 960 wide.
    rect->SetPosition(Engine::Vector3(static_cast<float>(Engine::Screen::Width() / 2),
                                      static_cast<float>(Engine::Screen::Height() / 4), 0.0f));
    width = rect->Size().x;
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                    static_cast<float>(Engine::Screen::Width() / 2));
    Hide();
}

void TalvexGUI::UnFocus() {
    Engine::RectTransform* rect = focused.Get();
    if (!rect) return;
    // Back under its parent before Show(), whose Refresh() destroys the groups with what is under
    // them. A rectangle that came from a group and was left here would stay on screen beside its
    // rebuilt copy.
    rect->SetParent(parent.Get(), false);
    rect->SetSiblingIndex(index);
    rect->SetLocalPosition(Engine::Vector3(0.0f));
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
    // Cleared before Show(), so the panel is no longer in focus when it opens and Toggle() works
    // again.
    focused.Reset();
    Show();
}

void TalvexGUI::Export() {
    // exportPath, when set, replaces the default file in the data directory. The message below is
    // logged just for a write that succeeded.
    const std::string path = exportPath.empty() ? Engine::DataDirectory::File("tuning.json").string() : exportPath;
    if (TuningFile::Write(path)) Engine::Log::Info("[Talvex] tuning written to " + path);
}

void TalvexGUI::RemoveOpener() {
    if (opener) Engine::Destroy(opener->Owner());
}

Engine::SceneObject* TalvexGUI::Instantiate(Engine::Prefab* prefab, Engine::Transform* under) {
    if (!prefab) return nullptr;
    Engine::SceneObject* made = Engine::Instantiate(*prefab, under);
    // Switched on explicitly, so a template that is stored inactive still gives a visible copy. A
    // null template gives null, which callers must check.
    if (made) made->SetActive(true);
    return made;
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::TalvexGUI) {
    using G = VantorTools::Talvex::TalvexGUI;
    // A Header attribute sits on the first field of each section, so moving a field across one of
    // these lines moves it to another section.
    type.Field("toggleAgent", &G::toggleAgent).Attr("Header", "Templates");
    type.Field("fieldAgent", &G::fieldAgent);
    type.Field("dropAgent", &G::dropAgent);
    type.Field("sliderAgent", &G::sliderAgent);
    type.Field("counterAgent", &G::counterAgent);
    type.Field("minionAgent", &G::minionAgent);
    type.Field("vectorAgent", &G::vectorAgent);
    type.Field("methodAgent", &G::methodAgent);
    type.Field("logAgent", &G::logAgent);
    type.Field("self", &G::self).Attr("Header", "Holders");
    type.Field("content", &G::content);
    type.Field("agentsPanel", &G::agentsPanel);
    type.Field("logsPanel", &G::logsPanel);
    type.Field("logsHolder", &G::logsHolder);
    type.Field("header", &G::header).Attr("Header", "Others");
    type.Field("background", &G::background);
    type.Field("agentsButtonImage", &G::agentsButtonImage);
    type.Field("logsButtonImage", &G::logsButtonImage);
    type.Field("opener", &G::opener);
    type.Field("settings", &G::settings).Attr("Header", "Settings");
    // Registered methods can be called by their text name through the type registry, as
    // MethodAgent::Execute() does, so a renamed method needs its string kept in step with whoever
    // calls it.
    type.Method("OpenAgents", &G::OpenAgents);
    type.Method("OpenLogs", &G::OpenLogs);
    type.Method("ClearLogs", &G::ClearLogs);
    type.Method("Refresh", &G::Refresh);
    type.Method("Show", &G::Show);
    type.Method("Hide", &G::Hide);
    type.Method("Toggle", &G::Toggle);
    type.Method("Grow", &G::Grow);
    type.Method("Shrink", &G::Shrink);
    type.Method("Export", &G::Export);
    type.Method("UnFocus", &G::UnFocus);
}
