/*
 * Runs the boss finish from the player's entry into the trigger to the kill animations. Awake
 * hides the level display and keeps the label's text as a format. The trigger then starts the
 * walk, opens the finish screen and fills in the boss level in one pass, so taps can arrive while
 * the player is still walking. EndWalk closes the walk, and OnTap decides between a tap reaction
 * and the ending.
 */
#include "Quarro/BossLine.h"

#include <algorithm>

#include "Menus/FinishMenu.h"
#include "Quarro/Inventory.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/StringFormat.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

// The clamp keeps low levels from going negative: 5 gives 4, while 1 and 0 both give 0.
int BossLine::BossLvl(int playerLvl) { return std::max(0, playerLvl - 1); }

void BossLine::Awake() {
    FinishLine::Awake();
    if (Engine::SceneObject* display = m_BossLvlDisplay.Get()) display->SetActive(false);
    // The text must be read here, before ShowBossLvl overwrites the label with a formatted level.
    if (const Engine::Label* label = m_lvlText.Get()) {
        m_lvlTextFormat = label->Text();
    } else {
        Engine::Log::Error("[BossLine] " + Owner().Name() + " has no boss level label: the boss shows no level");
    }
    if (!m_finishAnimator) Engine::Log::Error("[BossLine] " + Owner().Name() + " has no finish animator");
    if (!m_bossAnimator) Engine::Log::Error("[BossLine] " + Owner().Name() + " has no boss animator");
}

void BossLine::OnPlayerTrigger(Engine::Collider& other) {
    Quarro::Player* player = ReceivePlayer(other);
    if (!player) return;

    if (const Engine::Transform* end = m_endMovePosition.Get()) {
        Engine::Tweens::LocalRotate(player->GetTransform(), end->Rotation(), m_endMoveDuration);
        // The player keeps its moving flag through the walk: the move tween has the last word on its position.
        player->Move(end->Position(), m_endMoveDuration).OnComplete([self = Engine::Ref<BossLine>(this)] {
            // The callback runs after the walk, when this line may already be gone, so it holds a
            // Ref and tests it.
            if (self) self->EndWalk();
        });
    } else {
        // Without a target no tween will complete, so EndWalk is called directly to clear the
        // moving flag and start the finish pose.
        Engine::Log::Error("[BossLine] " + Owner().Name() + " has no end position: the player stops where it is");
        EndWalk();
    }

    if (::Menus::FinishMenu* screen = FinishScreen()) {
        screen->AddOnTapListener(this, &BossLine::OnTap);
        screen->Show({}, false, nullptr, true);
    }
    ShowBossLvl(*player);
}

void BossLine::EndWalk() {
    if (Quarro::Player* player = Player()) {
        player->SetIsMoving(false);
        player->PlayStartFinish();
    }
    if (Engine::Animator* animator = m_finishAnimator.Get()) animator->SetBool(FinishParam, true);
}

void BossLine::ShowBossLvl(const Quarro::Player& player) {
    if (Engine::SceneObject* display = m_BossLvlDisplay.Get()) display->SetActive(true);
    Engine::Label* label = m_lvlText.Get();
    if (!label) return;
    const Inventory* main = Inventory::Main();
    // The main inventory's displayed level takes precedence; the player's own level is used only
    // when there is no main inventory.
    const int playerLvl = main ? main->CurrentLvlDisplayed() : player.Lvl();
    label->SetText(Engine::StringFormat::Format(m_lvlTextFormat, BossLvl(playerLvl)));
}

void BossLine::OnTap(bool isFinished) {
    if (isFinished) {
        PlayEndAnimation();
    } else if (Quarro::Player* player = Player()) {
        player->PlayFinishTap();
    }
}

// Finish and boss animators share one parameter name, so both controllers must define it.
void BossLine::PlayEndAnimation() {
    FinishLine::PlayEndAnimation();
    if (Engine::Animator* animator = m_finishAnimator.Get()) animator->SetBool(m_endFinishParam, true);
    if (Engine::Animator* animator = m_bossAnimator.Get()) animator->SetBool(m_endFinishParam, true);
    if (Quarro::Player* player = Player()) player->PlayEndFinish();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::BossLine) {
    using B = Quarro::BossLine;
    type.Base<Quarro::FinishLine>();
    type.Field("m_endMovePosition", &B::m_endMovePosition);
    type.Field("m_endMoveDuration", &B::m_endMoveDuration);
    type.Field("m_finishAnimator", &B::m_finishAnimator);
    type.Field("m_bossAnimator", &B::m_bossAnimator);
    type.Field("m_lvlText", &B::m_lvlText);
    type.Field("m_BossLvlDisplay", &B::m_BossLvlDisplay);
    // Awake replaces this value whenever the label is set.
    type.Field("m_lvlTextFormat", &B::m_lvlTextFormat);
    type.Method("OnTap", &B::OnTap, {"isFinished"});
}
