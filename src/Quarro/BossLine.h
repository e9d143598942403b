#pragma once
// A finish at a boss: the player is walked to a fixed end position and stops in its finish pose, while the
// finish screen collects taps; the boss waits there showing a level one below the player's. The tap that
// finds the gauge full declares the win and plays the kills.
#include <string>

#include "Quarro/FinishLine.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Label.h"

namespace Quarro {

class BossLine : public FinishLine {
public:
    static constexpr const char* m_endFinishParam = "Kill";

    // The finish screen's tap listener: the tap that finds the gauge full ends the finish.
    void OnTap(bool isFinished);

    // The format of the boss's level label, taken from the label when the line is created.
    const std::string& LvlTextFormat() const { return m_lvlTextFormat; }
    // The boss's level for a player showing `playerLvl`: one below, never under 0.
    static int BossLvl(int playerLvl);

    void PlayEndAnimation() override;
    void OnPlayerTrigger(Engine::Collider& other) override;
    void Awake() override;

private:
    ENGINE_REFLECTABLE();

    void EndWalk();
    void ShowBossLvl(const Quarro::Player& player);

    Engine::Ref<Engine::Transform> m_endMovePosition;
    float m_endMoveDuration = 2.0f;
    Engine::Ref<Engine::Animator> m_finishAnimator;
    Engine::Ref<Engine::Animator> m_bossAnimator;
    Engine::Ref<Engine::Label> m_lvlText;
    Engine::Ref<Engine::SceneObject> m_BossLvlDisplay;
    std::string m_lvlTextFormat;
};

}  // namespace Quarro
