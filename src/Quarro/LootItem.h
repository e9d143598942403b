#pragma once
// A piece of equipment. Loose on the course it shows how much better or worse it is than what the player
// wears in its slot; worn, it hides and the inventory shows the character's renderers for it instead.
#include <string>
#include <vector>

#include "Quarro/DisplayLvl.h"
#include "Quarro/Inventory.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Label.h"
#include "engine/UI/SpriteSetAsset.h"

namespace Quarro {

// "Armor", "Helmet" or "Weapon", as the analytics strings spell the kinds.
const char* TypeName(Inventory::ELootType type);

class LootItem : public Engine::Component {
public:
    static constexpr const char* SPRITE_ASSET_TXT = " <sprite index=0>";

    Inventory::ELootType Type() const { return m_type; }
    int Lvl() const { return m_lvl; }
    const std::string& Id() const { return Owner().Name(); }
    Engine::Collider* PickupCollider() const { return m_collider.Get(); }

    void GetEquiped();
    // Loose again, upright; the pickup collider comes back after `colliderActivationDelay` (while it flies).
    void GetRemoved(float colliderActivationDelay, bool minimalDisplay);
    void SetLvl(int lvl);
    void SetFtue(bool draw);
    void OnPlayerLevelUpdate(int lvl);
    // Drops a copy suffix such as " (1)" or "(Clone)" so the name matches the renderer ids.
    void CorrectName();
    void InitTypeIcon(Inventory::ELootType type);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Set up by code (tests, spawners).
    void SetType(Inventory::ELootType type) { m_type = type; }
    void SetViews(Engine::SceneObject* graphic, Engine::SceneObject* lvlUI, Engine::Label* lvlText) {
        m_graphic = graphic;
        m_lvlUI = lvlUI;
        m_lvlText = lvlText;
    }
    void SetMarkers(std::vector<Engine::Ref<Engine::SceneObject>> better,
                    std::vector<Engine::Ref<Engine::SceneObject>> lower) {
        m_better = std::move(better);
        m_lower = std::move(lower);
    }

private:
    ENGINE_REFLECTABLE();

    void SetObjectsActive(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool active);

    Inventory::ELootType m_type = Inventory::ELootType::Armor;
    int m_lvl = 1;
    float m_minimalScale = 0.5f;
    bool m_drawFtue = false;
    Engine::Ref<Engine::SceneObject> m_graphic;
    Engine::Ref<Engine::SceneObject> m_lvlUI;
    Engine::Ref<Engine::Label> m_lvlText;
    Engine::Ref<DisplayLvl> m_displayLvl;
    Engine::Ref<Engine::SpriteSetAsset> m_helmetIcon;
    Engine::Ref<Engine::SpriteSetAsset> m_shieldIcon;
    Engine::Ref<Engine::SpriteSetAsset> m_weaponIcon;
    Engine::Ref<Engine::SceneObject> m_ftue;
    std::vector<Engine::Ref<Engine::SceneObject>> m_effects;
    std::vector<Engine::Ref<Engine::SceneObject>> m_better;
    std::vector<Engine::Ref<Engine::SceneObject>> m_lower;
    Engine::Ref<Engine::Collider> m_collider;
    Engine::Ref<Inventory> m_listenedInventory;
    Engine::Tween m_colliderActivation;
    // What the label shows now; -1 before the first refresh.
    int m_shownDifference = -1;
    bool m_shownWorse = false;
};

}  // namespace Quarro
