#pragma once
// Alpha and input switches for a whole branch of UI: the alphas of the groups above an element multiply,
// and any of them turning interactable or blocksRaycasts off turns it off below. A group that ignores its
// parent groups starts the multiplication afresh.
#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class Transform;

class CanvasGroup final : public Component {
    ENGINE_REFLECTABLE();

public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on `transform` and above make of it.
    static Effect EffectOn(const Transform& transform);
    // Folds this group into what the groups above gave.
    Effect Apply(const Effect& above) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace Engine
