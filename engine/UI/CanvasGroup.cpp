/*
 * Combines the alpha and input switches of canvas groups in two directions. Apply folds one group
 * into a result carried down from above, which the canvas service does while descending a canvas.
 * EffectOn starts at a transform and walks up, which gives a layer nested in another canvas its
 * starting state.
 */
#include "engine/UI/CanvasGroup.h"

#include <algorithm>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/CanvasService.h"

namespace Engine {

void CanvasGroup::OnEnable() { Runtime::Current().Service<CanvasService>().Attach(*this); }
void CanvasGroup::OnDisable() {
    if (auto* service = Runtime::Current().FindService<CanvasService>()) service->Detach(*this);
}

void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::Apply(const Effect& above) const {
    const Effect start = m_ignoreParentGroups ? Effect{} : above;
    // Clamped here as well, because m_alpha is a registered field and need not have come through
    // SetAlpha. A group at 0.5 below a result of 0.5 gives 0.25.
    return {start.alpha * std::clamp(m_alpha, 0.0f, 1.0f), start.interactable && m_interactable,
            start.blocksRaycasts && m_blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform& transform) {
    // The product and the conjunctions do not care about order, so walk up from the nearest group.
    Effect effect;
    for (const Transform* t = &transform; t; t = t->Parent()) {
        bool stop = false;
        for (const auto& component : t->Owner().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsActiveAndEnabled()) continue;
            effect.alpha *= std::clamp(group->m_alpha, 0.0f, 1.0f);
            effect.interactable = effect.interactable && group->m_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->m_blocksRaycasts;
            // Only noted here: the other groups on this object still count before the walk ends.
            stop = stop || group->m_ignoreParentGroups;
        }
        if (stop) break;
    }
    return effect;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::CanvasGroup) {
    type.Field("m_alpha", &Engine::CanvasGroup::m_alpha);
    type.Field("m_interactable", &Engine::CanvasGroup::m_interactable);
    type.Field("m_blocksRaycasts", &Engine::CanvasGroup::m_blocksRaycasts);
    type.Field("m_ignoreParentGroups", &Engine::CanvasGroup::m_ignoreParentGroups);
}
