/*
 * Runs one level from preparation to result. Init connects the level to the finish line, the
 * player's death and the first touch, builds the navigation mesh and collects the chunks and
 * enemies. The first touch starts the clock and the player, Update measures progress along x, and
 * the finish line or a death leads to Win or Lose. Those two share one ended flag and go through
 * End, which raises the finish event. The analytics methods read the same progress and start time
 * to tell where and when something happened.
 */
#include "Quarro/Level.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Menus/ControlTutoMenu.h"
#include "Menus/InGameMenu.h"
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "Quarro/CourseSleep.h"
#include "Quarro/Enemy.h"
#include "Quarro/GameManager.h"
#include "Quarro/LootItem.h"
#include "VantorTools/CameraManager/CameraManager.h"
#include "VantorTools/CameraManager/ManagedCamera.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/NimboManager/Analytics.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Cameras/Camera.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

namespace {

using VantorTools::Core::DesignPatterns::EventBus;
using VantorTools::Menus::MenuManager;
using VantorTools::TouchInput::TouchInputHandler;

// The level's calls into the screens: the menu's own (or the manager's) transition, input blocked.
void ShowScreen(VantorTools::Menus::Menu* menu) {
    if (menu) menu->Show({}, false, nullptr, true);
}
void HideScreen(VantorTools::Menus::Menu* menu) {
    if (menu) menu->Hide({}, nullptr, true);
}

// Every finished run adds a listener that hides the end screen to its button. The screens outlive the
// levels, so the listener is added once per screen: adding it at every run would pile up listeners.
struct ScreensWithHideListener final : Engine::RuntimeService {
    std::vector<Engine::Ref<Engine::Component>> screens;
};

// Answers and records in one step: the first call for a screen returns true and remembers it,
// later calls return false. A caller that gets true must therefore add the listener.
bool NeedsHideListener(Engine::Component& screen) {
    std::vector<Engine::Ref<Engine::Component>>& screens =
        Engine::Runtime::Current().Service<ScreensWithHideListener>().screens;
    // Screens destroyed since the last call leave the list, so it does not grow with dead entries.
    std::erase_if(screens, [](const Engine::Ref<Engine::Component>& known) { return !known; });
    for (const Engine::Ref<Engine::Component>& known : screens) {
        if (known.Get() == &screen) return false;
    }
    screens.emplace_back(&screen);
    return true;
}

std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // Each pass searches from the start again, so repeated suffixes go too: "Orc(Clone)(Clone)"
    // becomes "Orc".
    for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}

// Cuts towards zero instead of rounding: 57.9 gives "57" and -3.7 gives "-3".
std::string Truncated(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

Level* Level::InScene(Engine::SceneId scene) {
    for (Engine::SceneObject* root : Engine::Runtime::Current().RootObjects(scene)) {
        if (Level* level = root->GetComponent<Level>()) return level;
    }
    return nullptr;
}

Chunk* Level::CurrentChunk() const {
    // An empty course is caught here as well, since index 0 is not below a size of 0.
    if (m_currentChunkIndex < 0 || m_currentChunkIndex >= static_cast<int>(m_chunks.size())) return nullptr;
    return m_chunks[static_cast<std::size_t>(m_currentChunkIndex)].Get();
}

void Level::Awake() {
    // A level scene played on its own initialises itself; otherwise its level data does once it is in.
    if (!GameManager::Instance()) Init();
}

void Level::Init() {
    if (m_initialised) return;
    // Set before any work, so that a repeated call cannot register the listeners below a second
    // time.
    m_initialised = true;

    if (auto* preset = m_renderSettingsData.Get()) preset->Apply();
    Quarro::Player* player = m_player.Get();
    // The player is held still until StartGameplay releases it at the first touch.
    if (player) player->SetIsMoving(false);
    if (FinishLine* finish = m_finishLine.Get()) {
        // The two signals are separate steps: the trigger switches camera and screens through
        // StartFinish, and only the finish signal wins the run.
        finish->AddOnTriggerListener(this, &Level::StartFinish);
        finish->AddOnFinishListener(this, &Level::Win);
    } else {
        Engine::Log::Error("[Level] " + Owner().Name() + " has no finish line: the run can only be lost");
    }
    m_levelStarted = false;
    m_currentChunkIndex = 0;
    // Stays registered until the first touch or, if none comes, until OnDestroy.
    TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Add(this, &Level::StartGameplay);

    m_chunks.clear();
    if (Engine::Transform* root = m_chunkRoot.Get()) {
        // The surface is looked up on the chunk root's own object. Without one the error is logged
        // and the chunks are still collected.
        if (auto* surface = root->Owner().GetComponent<Engine::NavMeshSurface>()) {
            surface->BuildNavMesh();
            surface->UpdateNavMesh();
        } else {
            Engine::Log::Error("[Level] The chunk root " + root->Owner().Name() + " has no navigation surface");
        }
        std::vector<Chunk*> found = root->Owner().GetComponentsInChildren<Chunk>();
        // Hierarchy order below one root: depth-first order already is, the sort keeps siblings by index.
        std::stable_sort(found.begin(), found.end(), [](const Chunk* a, const Chunk* b) {
            return a->GetTransform().GetSiblingIndex() < b->GetTransform().GetSiblingIndex();
        });
        m_chunks.assign(found.begin(), found.end());
    }
    if (player) {
        player->AddOnDeathListener(this, &Level::Lose);
        CourseSleep::Watch(player->GetTransform());
    }
    if (Engine::Camera* camera = Engine::Camera::Main()) CourseSleep::Watch(camera->GetTransform());
    if (MenuManager* menus = MenuManager::Instance()) {
        ShowScreen(menus->menuList.ControlTutoMenu());
    } else {
        Engine::Log::Error(
            "[Level] No menu manager: the control tutorial, in-game, win and lose screens are not shown");
    }
    // A snapshot: enemies created after this point are not added by the level.
    m_enemies.clear();
    for (Enemy* enemy : Engine::FindObjectsOfType<Enemy>()) m_enemies.emplace_back(enemy);
}

void Level::StartGameplay(const VantorTools::TouchInput::FingerTouch&) {
    if (MenuManager* menus = MenuManager::Instance()) {
        HideScreen(menus->menuList.ControlTutoMenu());
        if (::Menus::InGameMenu* inGame = menus->menuList.InGameMenu()) {
            if (const GameManager* game = GameManager::Instance()) inGame->SetLevelNumber(game->FakeLevelIndex());
            ShowScreen(inGame);
        }
    }
    // Makes the start happen once. Were the listener kept, every later touch would reset the start
    // time and set the player moving again.
    if (auto* manager = TouchInputHandler::ExistingTouchManager())
        manager->OnTouchDown.Remove(this, &Level::StartGameplay);
    // Zero point for both the duration in End and the time piece of the analytics strings.
    m_startTime = static_cast<float>(Engine::Time::TimeSinceStart());
    m_levelStarted = true;
    if (Quarro::Player* player = m_player.Get()) player->SetIsMoving(true);
}

void Level::Update() {
    const Quarro::Player* player = m_player.Get();
    const FinishLine* finish = m_finishLine.Get();
    if (player && finish) {
        const float finishX = finish->TriggerPosition().x;
        // The ratio takes x 0 as the start of the course: a player at 30 with the finish at 120 is
        // at 0.25. It is not clamped, so it passes 1 beyond the finish and is negative behind the
        // start. A finish at x 0 would divide by zero, so the last value is kept.
        if (finishX != 0.0f) m_progression = player->Position().x / finishX;
    }
    if (MenuManager* menus = MenuManager::Instance()) {
        if (::Menus::InGameMenu* inGame = menus->menuList.InGameMenu()) inGame->UpdateProgression(m_progression);
    }
}

void Level::StartFinish() {
    if (auto* cameras = VantorTools::CameraManager::CameraManager::Instance()) {
        // A level that has a camera manager but no camera of this name simply keeps its current
        // view.
        if (auto* finishCamera = cameras->GetManagedCamera(c_finishCamera)) finishCamera->Transition({});
    } else {
        Engine::Log::Error(std::string("[Level] No camera manager: ") + Owner().Name() + " cannot switch to " +
                           c_finishCamera);
    }
    if (MenuManager* menus = MenuManager::Instance()) HideScreen(menus->menuList.InGameMenu());
}

void Level::Win() {
    // An ended run keeps its screen: a death after the win (or a finish after a death) changes nothing.
    if (m_ended) return;
    if (MenuManager* menus = MenuManager::Instance()) {
        if (::Menus::WinMenu* win = menus->menuList.WinMenu()) {
            if (NeedsHideListener(*win)) {
                // The listener outlives this level, so it captures a reference to the screen and
                // nothing of the level itself.
                win->AddOnNextButtonListener(
                    [screen = Engine::Ref<::Menus::WinMenu>(win)] { HideScreen(screen.Get()); });
            }
            ShowScreen(win);
        }
        HideScreen(menus->menuList.InGameMenu());
    }
    // Reached even without a menu manager, so the outcome is reported whether or not a screen
    // could be shown.
    End(StandardSaveData::ERunStatus::WON);
}

void Level::Lose() {
    // Shares its flag with Win, so whichever comes first decides the run and the finish event is
    // raised once.
    if (m_ended) return;
    if (MenuManager* menus = MenuManager::Instance()) {
        if (::Menus::LoseMenu* lose = menus->menuList.LoseMenu()) {
            if (NeedsHideListener(*lose)) {
                lose->AddOnRestartButtonListener(
                    [screen = Engine::Ref<::Menus::LoseMenu>(lose)] { HideScreen(screen.Get()); });
            }
            ShowScreen(lose);
        }
        HideScreen(menus->menuList.InGameMenu());
    }
    End(StandardSaveData::ERunStatus::LOST);
}

void Level::End(StandardSaveData::ERunStatus status) {
    // Set before the event goes out, so a listener that calls Win or Lose in response finds the
    // run already over.
    m_ended = true;
    // A first touch at 12.5 seconds and an end at 47 give a duration of 34.5.
    const float duration = static_cast<float>(Engine::Time::TimeSinceStart()) - m_startTime;
    if (auto* onFinish = EventBus::Get<OnFinish>()) onFinish->Invoke(OnFinishArgs(status, duration));
}

void Level::OnDestroy() {
    // Matters for a level destroyed before its first touch: StartGameplay has not run, so the
    // listener is still registered.
    if (auto* manager = TouchInputHandler::ExistingTouchManager())
        manager->OnTouchDown.Remove(this, &Level::StartGameplay);
}

std::string Level::RunPieces(const std::string& name, char separator) const {
    const GameManager* game = GameManager::Instance();
    const auto* levels = VantorTools::LevelManager::LevelManager::Instance();
    const VantorTools::LevelManager::LevelData* active = levels ? levels->ActiveLevelData() : nullptr;
    // With round "R", level id "L", name "Spike", separator '.' and a progress of 0.25 this gives
    // "R:L:Spike.25". A missing manager or active level leaves its piece empty, but the colons
    // stay, so the pieces keep their places.
    return (game ? game->FormatedRound() : std::string()) + ":" + (active ? active->Id() : std::string()) + ":" + name +
           separator + Truncated(m_progression * 100.0f);
}

std::string Level::RunTimePiece() const {
    // Whole seconds, ties to the even number.
    const double elapsed = Engine::Time::TimeSinceStart() - static_cast<double>(m_startTime);
    // Under the default rounding mode 2.5 seconds become "2" and 3.5 become "4".
    return std::to_string(static_cast<long long>(std::nearbyint(elapsed)));
}

void Level::SendCustomPlayerDamageEvent(const std::string& elementName, const Engine::Vector3& elementPosition) {
    if (!GameManager::Instance()) return;
    const int playerLvl = m_player ? m_player->Lvl() : 0;
    // Joins the shared start, the element's z, the player's level and the time. After
    // "R:L:Spike.25", a z of 3.8, level 12 and 40 seconds add ".3.12.40". The name is used as
    // passed in, with no clone suffix removed.
    VantorTools::NimboManager::Analytics::CustomEvent("custom_player_damage:" + RunPieces(elementName, '.') + "." +
                                                      Truncated(elementPosition.z) + "." + std::to_string(playerLvl) +
                                                      "." + RunTimePiece());
}

void Level::SendCustomEnemyKillEvent(const Enemy& enemy) {
    if (!GameManager::Instance()) return;
    const int playerLvl = m_player ? m_player->Lvl() : 0;
    // The separator after the name is a colon here, not the dot of the damage event. The enemy's
    // level comes before the player's.
    VantorTools::NimboManager::Analytics::CustomEvent(
        "custom_enemy_kill:" + RunPieces(WithoutClone(enemy.Owner().Name()), ':') + "." +
        Truncated(enemy.Position().z) + "." + std::to_string(enemy.Lvl()) + "." + std::to_string(playerLvl) + "." +
        RunTimePiece());
}

void Level::SendCustomItemEvent(const LootItem& item) {
    if (!GameManager::Instance()) return;
    const int playerLvl = m_player ? m_player->Lvl() : 0;
    // Built like the kill event, with the item's type name added between the item's level and the
    // player's.
    VantorTools::NimboManager::Analytics::CustomEvent(
        "custom_item:" + RunPieces(WithoutClone(item.Owner().Name()), ':') + "." +
        Truncated(item.GetTransform().Position().z) + "." + std::to_string(item.Lvl()) + "." + TypeName(item.Type()) +
        "." + std::to_string(playerLvl) + "." + RunTimePiece());
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::Level) {
    using L = Quarro::Level;
    type.Base<VantorTools::LevelManager::SceneLevel>();
    type.Field("m_renderSettingsData", &L::m_renderSettingsData);
    type.Field("m_player", &L::m_player);
    type.Field("m_chunkRoot", &L::m_chunkRoot);
    type.Field("m_finishLine", &L::m_finishLine);
    type.Field("m_chunks", &L::m_chunks);
    type.Field("m_enemies", &L::m_enemies);
    // Registering these three makes them reachable by name through reflection, so a rename has to
    // keep the string in step with whatever looks it up.
    type.Method("Win", &L::Win);
    type.Method("Lose", &L::Lose);
    type.Method("Init", &L::Init);
}
