/*
 * Runs a piece of equipment through its two states, loose and worn. Start subscribes the item to
 * the main inventory, whose level changes make it compare itself with the item worn in its slot
 * and refresh its label, colour and markers. GetEquiped hides it and turns its collider off;
 * GetRemoved shows it again and gives the collider back after a delay. That delayed call is shared
 * state: equipping, dropping again and destruction each cancel the one still pending.
 */
#include "Quarro/LootItem.h"

#include <cstdlib>

#include "Quarro/CourseSleep.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

const char* TypeName(Inventory::ELootType type) {
    switch (type) {
        case Inventory::ELootType::Armor: return "Armor";
        case Inventory::ELootType::Helmet: return "Helmet";
        case Inventory::ELootType::Weapon: return "Weapon";
    }
    // Reached only by a value outside the three kinds; callers then get an empty string, not null.
    return "";
}

void LootItem::Awake() {
    m_collider = Owner().GetComponent<Engine::Collider>();
    if (!m_collider) Engine::Log::Error("[LootItem] " + Owner().Name() + " has no collider: it can never be picked up");
    CorrectName();
}

void LootItem::Start() {
    // A copy's name gets its suffix after creation; the id must match the renderer ids.
    CorrectName();
    if (Inventory* main = Inventory::Main()) {
        main->OnLevelUpdated.Add(this, &LootItem::OnPlayerLevelUpdate);
        // Remembered so that OnDestroy unsubscribes from this very inventory, even if another one
        // is the main one by then.
        m_listenedInventory = main;
    }
    InitTypeIcon(m_type);
    // A real difference is never negative, so -1 matches nothing and forces the refresh below past
    // its early return.
    m_shownDifference = -1;  // views set up by code after creation are refreshed too
    OnPlayerLevelUpdate(0);
    SetFtue(m_drawFtue);
    // Worn items go where their wearer goes; a loose one stands where it lies.
    if (!Owner().GetComponentInParent<Inventory>(true)) CourseSleep::Join(Owner());
}

void LootItem::OnDestroy() {
    if (Inventory* main = m_listenedInventory.Get()) main->OnLevelUpdated.Remove(this, &LootItem::OnPlayerLevelUpdate);
    // The item is going away, so its collider must not be switched on later.
    if (m_colliderActivation.IsActive()) m_colliderActivation.Kill(false);
}

void LootItem::CorrectName() {
    std::string name = Owner().Name();
    // With "Helmet_3 (1)" the cut at the bracket leaves "Helmet_3 " and the trim gives "Helmet_3".
    // Without a bracket find returns npos and the whole name is kept, so calling this twice does
    // no harm.
    name = name.substr(0, name.find('('));
    const auto first = name.find_first_not_of(" \t\r\n");
    const auto last = name.find_last_not_of(" \t\r\n");
    // A name with nothing but blanks before the bracket becomes empty; substr with npos as its
    // start would throw.
    Owner().SetName(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
}

void LootItem::InitTypeIcon(Inventory::ELootType type) {
    Engine::Label* label = m_lvlText.Get();
    if (!label) return;
    switch (type) {
        case Inventory::ELootType::Armor: label->SetSpriteSet(m_shieldIcon.Get()); break;
        case Inventory::ELootType::Helmet: label->SetSpriteSet(m_helmetIcon.Get()); break;
        case Inventory::ELootType::Weapon: label->SetSpriteSet(m_weaponIcon.Get()); break;
    }
}

// The argument is ignored: the comparison reads the worn item itself, which lets Start pass 0 and
// SetLvl pass the item's own level. An empty slot counts as level 0. Level 3 against a worn 5
// shows "-" and twice the scale with the lower markers on; equal levels show "+0" with both marker
// sets off.
void LootItem::OnPlayerLevelUpdate(int) {
    const Inventory* main = Inventory::Main();
    const LootItem* worn = main ? main->EquipedItem(m_type) : nullptr;
    const int wornLvl = worn ? worn->Lvl() : 0;
    const int difference = std::abs(m_lvl - wornLvl) * Inventory::FakeIncreaseLevelScale;
    const bool worse = m_lvl < wornLvl;
    // Every loose item hears every change of the player's level; most of them show the same as before.
    if (difference == m_shownDifference && worse == m_shownWorse) return;
    m_shownDifference = difference;
    m_shownWorse = worse;
    // An item as good as the worn one raises nothing: no arrow, and neither the good nor the danger colour.
    const bool same = difference == 0;
    if (DisplayLvl* display = m_displayLvl.Get()) {
        if (same) display->SetNeutral();
        else display->SetColor(worse);
    }
    if (Engine::Label* label = m_lvlText.Get()) {
        label->SetText((worse ? "-" : "+") + std::to_string(difference) + SPRITE_ASSET_TXT);
    }
    SetObjectsActive(m_lower, worse);
    SetObjectsActive(m_better, !worse && !same);
}

void LootItem::SetLvl(int lvl) {
    m_lvl = lvl;
    // The item's own level has changed, not the player's, so the refresh is called directly.
    OnPlayerLevelUpdate(lvl);
}

void LootItem::SetFtue(bool draw) {
    m_drawFtue = draw;
    if (Engine::SceneObject* ftue = m_ftue.Get()) ftue->SetActive(draw);
}

void LootItem::GetEquiped() {
    if (Engine::SceneObject* graphic = m_graphic.Get()) graphic->SetActive(false);
    if (Engine::SceneObject* lvlUI = m_lvlUI.Get()) lvlUI->SetActive(false);
    // A drop shortly before may still have its delayed call waiting; left alive, it would turn the
    // collider of a worn item back on.
    if (m_colliderActivation.IsActive()) m_colliderActivation.Kill(false);
    if (Engine::Collider* collider = m_collider.Get()) collider->SetEnabled(false);
    SetObjectsActive(m_effects, false);
}

void LootItem::GetRemoved(float colliderActivationDelay, bool minimalDisplay) {
    if (Engine::SceneObject* graphic = m_graphic.Get()) graphic->SetActive(true);
    // The minimal display keeps the level label hidden, leaves the effects as they are and shrinks
    // the item to m_minimalScale.
    if (Engine::SceneObject* lvlUI = m_lvlUI.Get()) lvlUI->SetActive(!minimalDisplay);
    if (m_colliderActivation.IsActive()) m_colliderActivation.Kill(false);
    // The reference is checked when the call fires, as the item may be gone by then. A second drop
    // restarts the delay, because the earlier call was cancelled just above.
    m_colliderActivation = Engine::Tweens::DelayedCall(
        colliderActivationDelay,
        [self = Engine::Ref<LootItem>(this)] {
            if (!self) return;
            if (Engine::Collider* collider = self->m_collider.Get()) collider->SetEnabled(true);
            // Landed where it was dropped: it stands there now.
            CourseSleep::Join(self->Owner());
        },
        false);
    if (!minimalDisplay) SetObjectsActive(m_effects, true);
    GetTransform().SetLocalScale(Engine::Vector3(minimalDisplay ? m_minimalScale : 1.0f));
    // It leaves its wearer's turn behind, so that it lies upright with its label facing the camera.
    GetTransform().SetRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void LootItem::SetObjectsActive(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool active) {
    for (const Engine::Ref<Engine::SceneObject>& object : objects) {
        // Entries whose object no longer exists, or was never assigned, are skipped.
        if (Engine::SceneObject* live = object.Get()) live->SetActive(active);
    }
}

}  // namespace Quarro

// The collider, the listened inventory and the last shown values are left out: they are run-time
// state, set in Awake and afterwards.
ENGINE_REGISTER(Quarro::LootItem) {
    using L = Quarro::LootItem;
    type.Field("m_type", &L::m_type);
    type.Field("m_lvl", &L::m_lvl);
    type.Field("m_minimalScale", &L::m_minimalScale);
    type.Field("m_drawFtue", &L::m_drawFtue);
    type.Field("m_graphic", &L::m_graphic);
    type.Field("m_lvlUI", &L::m_lvlUI);
    type.Field("m_lvlText", &L::m_lvlText);
    type.Field("m_displayLvl", &L::m_displayLvl);
    type.Field("m_helmetIcon", &L::m_helmetIcon);
    type.Field("m_shieldIcon", &L::m_shieldIcon);
    type.Field("m_weaponIcon", &L::m_weaponIcon);
    type.Field("m_ftue", &L::m_ftue);
    type.Field("m_effects", &L::m_effects);
    type.Field("m_better", &L::m_better);
    type.Field("m_lower", &L::m_lower);
    type.Method("SetLvl", &L::SetLvl, {"lvl"});
}
