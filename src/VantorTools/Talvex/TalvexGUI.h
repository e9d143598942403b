#pragma once
// The inspector's on-screen panel: one group per component with marked members and its agents, a tab of
// the log's messages, one agent focused full-width while the rest hides, shown, hidden and resized. It
// survives scene loads. Templates are prefabs; a small corner control and the F1 key toggle the panel.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/Assets/Prefab.h"
#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "VantorTools/Talvex/Command.h"
#include "VantorTools/Talvex/Settings.h"

namespace VantorTools::Talvex {

class Agent;
class Minion;

class TalvexGUI final : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    // Log lines kept in the logs tab; the oldest go first.
    static constexpr std::size_t MaxLogLines = 200;

    // Templates.
    Engine::Ref<Engine::Prefab> toggleAgent;
    Engine::Ref<Engine::Prefab> fieldAgent;
    Engine::Ref<Engine::Prefab> dropAgent;
    Engine::Ref<Engine::Prefab> sliderAgent;
    Engine::Ref<Engine::Prefab> counterAgent;
    Engine::Ref<Engine::Prefab> minionAgent;
    Engine::Ref<Engine::Prefab> vectorAgent;
    Engine::Ref<Engine::Prefab> methodAgent;
    Engine::Ref<Engine::Prefab> logAgent;
    // Holders.
    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::RectTransform> agentsPanel;
    Engine::Ref<Engine::RectTransform> logsPanel;
    Engine::Ref<Engine::RectTransform> logsHolder;
    // Others.
    Engine::Ref<Engine::RectTransform> header;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> agentsButtonImage;
    Engine::Ref<Engine::Image> logsButtonImage;
    Engine::Ref<Engine::Button> opener;  // the corner control
    // Settings.
    Engine::Ref<Settings> settings;

    // The local clock of the log lines' times (tests set their own).
    std::function<std::tm()> clock;

    void OpenAgents();
    void OpenLogs();
    void Log(const std::string& log, const std::string& trace, Engine::LogType type);
    void ClearLogs();
    void Refresh();
    void Clear();
    // A bound, loaded agent for a marked field, or none for a value the inspector cannot edit.
    ::VantorTools::Talvex::Agent* Agent(Engine::Component& component, const std::string& fieldName,
                                        const Command& command);
    void Hide();
    void Show();
    void Toggle();
    void Resize(float size);
    void Destroy(Minion* minion);
    void Destroy(::VantorTools::Talvex::Agent* agent);
    bool Focusing() const { return static_cast<bool>(focused); }
    void Focus(Engine::RectTransform* rect);
    void UnFocus();

    // Beyond the panel's own controls: the size buttons, and the export of tuned values.
    static constexpr float MinSize = 0.25f;
    static constexpr float MaxSize = 1.25f;
    void Grow();
    void Shrink();
    void Export();
    // Where Export writes (the data directory's "tuning.json" unless set).
    std::string exportPath;

    bool IsShown() const { return shown; }
    const std::vector<Engine::Ref<Minion>>& Minions() const { return minions; }
    const std::vector<Engine::Ref<Engine::Label>>& Logs() const { return logs; }
    // Removes the corner control (the player's --no-inspector).
    void RemoveOpener();

    // A template's copy under `parent`, activated; its component of type T, or none.
    template <typename T>
    T* Make(Engine::Prefab* prefab, Engine::Transform* parent);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The title of a group: class and object names in the panel's sizes.
    static std::string Title(const Engine::Component& component, float header, float paragraph);
    // A log line's text: the type's sprite, the local time without leading zeros, the message.
    static std::string LogText(const std::string& log, Engine::LogType type, const std::tm& time);

private:
    float SizeOrDefault() const { return settings ? settings->size : 0.75f; }
    Engine::SceneObject* Instantiate(Engine::Prefab* prefab, Engine::Transform* parent);
    Engine::Routine Rebuild();

    bool shown = false;
    std::vector<Engine::Ref<Minion>> minions;
    std::vector<Engine::Ref<Engine::Label>> logs;
    Engine::Ref<Engine::RectTransform> focused;
    Engine::Ref<Engine::Transform> parent;
    float width = 0.0f;
    int index = 0;

    Engine::Ref<Engine::Transform> m_agentParent;  // where the factory makes agents during a refresh
    Engine::Log::ListenerId m_logListener = 0;
    std::uint64_t m_sceneLoaded = 0;
    bool m_logging = false;  // a line being added: what it logs itself is not added again
};

template <typename T>
T* TalvexGUI::Make(Engine::Prefab* prefab, Engine::Transform* under) {
    Engine::SceneObject* made = Instantiate(prefab, under);
    if (!made) return nullptr;
    T* component = made->GetComponent<T>();
    if (!component) Engine::Destroy(*made);
    return component;
}

}  // namespace VantorTools::Talvex
