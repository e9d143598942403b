#pragma once
// Base of the player and the enemies: inventory, level display, size by level, the attacking flag and the
// death sequence.
#include <functional>
#include <vector>

#include "Quarro/Inventory.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Sequence.h"

namespace Quarro {

class Character : public Engine::Component {
public:
    struct SGrowListElement {
        int lvl = 0;
        float size = 1.0f;  // uniform scale factor
    };

    // World position of the character's root.
    Engine::Vector3 Position() const { return GetTransform().Position(); }
    // The collider on the character's object, looked up on first use.
    Engine::Collider* Collider();
    bool IsAttacking() const { return m_isAttacking; }

    template <typename R>
    void AddOnDeathListener(R* receiver, void (R::*method)()) {
        m_onDeath.AddListener(receiver, method);
    }
    void AddOnDeathListener(std::function<void()> action, const Engine::Object* owner = nullptr) {
        m_onDeath.AddListener(std::move(action), owner);
    }

    // False while an attack runs; otherwise starts one.
    virtual bool Attack();
    // Raises the death listeners, disables the collider and destroys the object after the death delay.
    virtual void Die();
    // Sizes `visual` for the level from the growth table.
    virtual void Grow(int currentLvl, Engine::Transform& visual, bool tweaning);

    void Start() override;

    // Tuning and content set up by code (tests, spawners).
    void SetGrows(std::vector<SGrowListElement> grows, bool interpolation) {
        m_grows = std::move(grows);
        m_growInterpolation = interpolation;
    }
    void SetDeathDelay(float seconds) { m_deathDelay = seconds; }

protected:
    void SetIsAttacking(bool value) { m_isAttacking = value; }
    Engine::Transform* LvlDisplay() const { return m_lvlDisplay.Get(); }
    Inventory* CharacterInventory() const { return m_inventory.Get(); }

private:
    ENGINE_REFLECTABLE();

    void SetGrowScale(float scale, Engine::Transform& visual);
    void TweenGrowScale(float scale, Engine::Transform& visual);

    Engine::ListenerList<> m_onDeath;
    float m_deathDelay = 0.0f;
    Engine::Ref<Inventory> m_inventory;
    Engine::Ref<Engine::Transform> m_lvlDisplay;
    std::vector<SGrowListElement> m_grows;
    bool m_growInterpolation = true;
    float m_growTweenDuration = 0.25f;
    Engine::Ref<Engine::Collider> m_collider;
    Engine::Sequence m_growSequence;
    Engine::Vector3 m_lvlDisplayStartScale{1.0f};
    bool m_isAttacking = false;
};

}  // namespace Quarro
