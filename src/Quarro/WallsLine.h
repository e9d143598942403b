#pragma once
// A finish through a line of walls. The line's label shows how many of its blocks the runner's level
// breaks; when the runner crosses, it smashes that many, one after the other, and the finish ends once the
// last one has gone (a runner at level 0 breaks none and ends at once). The end also plays the player's
// final animation.
#include <string>

#include "Quarro/FinishLine.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Label.h"

namespace Quarro {

class WallsLine : public FinishLine {
public:
    // Blocks broken at a shown level: blocks per level times the level, at most every block of the wall.
    int BlocksBroken(int lvl) const;
    int BlockCount() const;
    int BlocksBrokenSoFar() const { return m_brokenSoFar; }

    void PlayEndAnimation() override;
    void OnPlayerTrigger(Engine::Collider& other) override;
    void Awake() override;
    void Update() override;

private:
    ENGINE_REFLECTABLE();

    void BreakNext(int remaining);
    int ShownLvl() const;

    Engine::Ref<Engine::Transform> m_wall;  // its children are the blocks, broken in that order
    int m_blocksPerLvl = 1;
    float m_breakInterval = 0.12f;           // seconds between two blocks
    float m_endDelay = 0.5f;                 // seconds from the last block to the end
    Engine::Ref<Engine::Label> m_countText;  // its text is a format with {0}
    std::string m_countTextFormat;
    int m_brokenSoFar = 0;
    bool m_triggered = false;
};

}  // namespace Quarro
