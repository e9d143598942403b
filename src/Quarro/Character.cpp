/*
 * Keeps the state that characters share: one attack at a time, a delayed destruction on death, and
 * a size read from a table of level rows. Grow picks the size and hands it to SetGrowScale or
 * TweenGrowScale, which scale the visual and counter-scale the level display from the scale saved
 * in Start. Start therefore has to run before Grow, or the display is sized from the default of 1.
 */
#include "Quarro/Character.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

Engine::Collider* Character::Collider() {
    if (!m_collider) m_collider = Owner().GetComponent<Engine::Collider>();
    return m_collider.Get();
}

bool Character::Attack() {
    if (m_isAttacking) return false;
    Engine::Log::Debug("Attack");
    m_isAttacking = true;
    return true;
}

void Character::Die() {
    m_onDeath.Invoke();
    if (Engine::Collider* collider = Collider()) collider->SetEnabled(false);
    Engine::Tweens::DelayedCall(
        m_deathDelay,
        [self = Engine::Ref<Character>(this)] {
            // The character may already be gone when the delay ends, so the reference is tested
            // before its owner is destroyed.
            if (self) Engine::Destroy(self->Owner());
        },
        false);
}

void Character::Grow(int currentLvl, Engine::Transform& visual, bool tweaning) {
    if (m_grows.empty()) return;
    // The last row whose level has been reached.
    int row = -1;
    // Scanning from the end finds the highest reached row only if the rows are sorted by rising
    // level.
    for (int i = static_cast<int>(m_grows.size()) - 1; i >= 0; --i) {
        if (m_grows[static_cast<std::size_t>(i)].lvl <= currentLvl) {
            row = i;
            break;
        }
    }
    // Below the first row's level the visual keeps its present scale.
    if (row < 0) return;
    const SGrowListElement& reached = m_grows[static_cast<std::size_t>(row)];
    if (!m_growInterpolation) {
        if (tweaning) TweenGrowScale(reached.size, visual);
        else SetGrowScale(reached.size, visual);
        return;
    }
    float scale = reached.size;
    if (row + 1 < static_cast<int>(m_grows.size())) {
        const SGrowListElement& next = m_grows[static_cast<std::size_t>(row + 1)];
        const int span = next.lvl - reached.lvl;
        // With rows (1, 1.0) and (5, 2.0), level 3 gives t = 2 / 4 = 0.5 and a scale of 1.5. On
        // the last row there is no next one, so its size holds for higher levels too.
        const float t =
            span == 0 ? 0.0f
                      : std::clamp(static_cast<float>(currentLvl - reached.lvl) / static_cast<float>(span), 0.0f, 1.0f);
        scale = reached.size + (next.size - reached.size) * t;
    }
    // Interpolated sizes are set at once, whatever tweaning says.
    SetGrowScale(scale, visual);
}

void Character::Start() {
    if (const Engine::Transform* display = m_lvlDisplay.Get()) m_lvlDisplayStartScale = display->LocalScale();
}

void Character::SetGrowScale(float scale, Engine::Transform& visual) {
    visual.SetLocalScale(Engine::Vector3(scale));
    // At scale 2 the display gets half its starting scale, so a display parented under the visual
    // keeps its apparent size.
    if (Engine::Transform* display = m_lvlDisplay.Get()) display->SetLocalScale(m_lvlDisplayStartScale / scale);
}

void Character::TweenGrowScale(float scale, Engine::Transform& visual) {
    // Stops a running tween first, so that two sequences do not pull the same scales toward
    // different sizes.
    if (m_growSequence.IsActive()) m_growSequence.Kill(false);
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Insert(0.0f, Engine::Tweens::Scale(visual, Engine::Vector3(scale), m_growTweenDuration));
    if (Engine::Transform* display = m_lvlDisplay.Get()) {
        sequence.Insert(0.0f, Engine::Tweens::Scale(*display, m_lvlDisplayStartScale / scale, m_growTweenDuration));
    }
    sequence.SetTarget(*this).OnComplete([self = Engine::Ref<Character>(this)] {
        if (self) self->m_growSequence = Engine::Sequence();
    });
    m_growSequence = sequence;
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::Character::SGrowListElement) {
    type.Field("lvl", &Quarro::Character::SGrowListElement::lvl);
    type.Field("size", &Quarro::Character::SGrowListElement::size);
}

ENGINE_REGISTER(Quarro::Character) {
    using C = Quarro::Character;
    type.Field("m_onDeath", &C::m_onDeath);
    type.Field("m_deathDelay", &C::m_deathDelay);
    type.Field("m_inventory", &C::m_inventory);
    type.Field("m_lvlDisplay", &C::m_lvlDisplay);
    type.Field("m_grows", &C::m_grows);
    type.Field("m_growInterpolation", &C::m_growInterpolation);
    type.Field("m_growTweenDuration", &C::m_growTweenDuration);
    type.Method("Die", &C::Die);
}
