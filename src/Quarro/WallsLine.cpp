/*
 * Turns the shown level into a number of blocks and breaks them in a timed chain. Update previews
 * that number on the label until OnPlayerTrigger takes over; from then on BreakNext reschedules
 * itself for each block and finally calls PlayEndAnimation.
 */
#include "Quarro/WallsLine.h"

#include <algorithm>

#include "Quarro/Inventory.h"
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/StringFormat.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

int WallsLine::BlockCount() const {
    const Engine::Transform* wall = m_wall.Get();
    return wall ? wall->ChildCount() : 0;
}

// The product is taken in 64 bits so it can't overflow before the cap: level 4 at 3 blocks per
// level wants 12, but a wall of 10 gives 10. A negative level or rate counts as 0.
int WallsLine::BlocksBroken(int lvl) const {
    const long long wanted = static_cast<long long>(std::max(lvl, 0)) * std::max(m_blocksPerLvl, 0);
    return static_cast<int>(std::min<long long>(wanted, BlockCount()));
}

int WallsLine::ShownLvl() const {
    if (const Inventory* main = Inventory::Main()) return main->CurrentLvlDisplayed();
    const Quarro::Player* player = Player();
    return player ? player->Lvl() : 0;
}

void WallsLine::Awake() {
    FinishLine::Awake();
    // Read before Update first overwrites the label, or the {0} pattern would be lost.
    if (const Engine::Label* label = m_countText.Get()) m_countTextFormat = label->Text();
}

void WallsLine::Update() {
    // Until the runner arrives the label follows its level, so the stake is seen on the way.
    if (m_triggered) return;
    if (Engine::Label* label = m_countText.Get()) {
        label->SetText(Engine::StringFormat::Format(m_countTextFormat, BlocksBroken(ShownLvl())));
    }
}

void WallsLine::OnPlayerTrigger(Engine::Collider& other) {
    if (m_triggered || !ReceivePlayer(other)) return;
    // Set before the chain starts, so a second contact can't start another and Update stops
    // writing the label.
    m_triggered = true;
    BreakNext(BlocksBroken(ShownLvl()));
}

// With 3 blocks and the default times, blocks go at 0, 0.12 and 0.24 s, and the end animation
// starts at about 0.86 s.
void WallsLine::BreakNext(int remaining) {
    if (remaining <= 0) {
        Engine::Tweens::DelayedCall(
            m_endDelay,
            [self = Engine::Ref<WallsLine>(this)] {
                if (self) self->PlayEndAnimation();
            },
            false);
        return;
    }
    if (Engine::Transform* wall = m_wall.Get()) {
        if (Engine::Transform* block = wall->GetChild(m_brokenSoFar)) {
            for (auto* animation : block->Owner().GetComponents<TweenAnimations::TweenAnimation>())
                animation->PlayForward();
        }
    }
    ++m_brokenSoFar;
    if (Engine::Label* label = m_countText.Get()) {
        label->SetText(Engine::StringFormat::Format(m_countTextFormat, remaining - 1));
    }
    Engine::Tweens::DelayedCall(
        m_breakInterval,
        [self = Engine::Ref<WallsLine>(this), remaining] {
            if (self) self->BreakNext(remaining - 1);
        },
        false);
}

void WallsLine::PlayEndAnimation() {
    FinishLine::PlayEndAnimation();
    if (Quarro::Player* player = Player()) player->PlayEndFinish();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::WallsLine) {
    using W = Quarro::WallsLine;
    type.Base<Quarro::FinishLine>();
    type.Field("m_wall", &W::m_wall);
    type.Field("m_blocksPerLvl", &W::m_blocksPerLvl).Attr("Command", {{"step", 1}});
    type.Field("m_breakInterval", &W::m_breakInterval);
    type.Field("m_endDelay", &W::m_endDelay);
    type.Field("m_countText", &W::m_countText);
}
