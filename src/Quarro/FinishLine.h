#pragma once
// The end of a course. When the player crosses its trigger the finish camera is aimed at the player's model
// and the trigger listeners are told (the level switches to the finish); when the finish has played out the
// finish listeners are told (the level's win). A plain line ends through PlayEndAnimation, which the scene
// calls from a timed animation event: the line's animator enters its finish state when the player crosses.
#include <functional>
#include <optional>

#include "Quarro/Player.h"
#include "Quarro/TriggerEvent.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Cameras/VirtualCameraBase.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"

namespace Menus {
class FinishMenu;
}

namespace Quarro {

class FinishLine : public Engine::Component {
public:
    // The bool that starts the line's finish state.
    static constexpr const char* FinishParam = "Finish";

    template <typename R>
    void AddOnTriggerListener(R* receiver, void (R::*method)()) {
        m_onTriggerEvent.AddListener(receiver, method);
    }
    void AddOnTriggerListener(std::function<void()> action, const Engine::Object* owner = nullptr) {
        m_onTriggerEvent.AddListener(std::move(action), owner);
    }
    template <typename R>
    void AddOnFinishListener(R* receiver, void (R::*method)()) {
        m_onFinishEvent.AddListener(receiver, method);
    }
    void AddOnFinishListener(std::function<void()> action, const Engine::Object* owner = nullptr) {
        m_onFinishEvent.AddListener(std::move(action), owner);
    }
    // World position of the finish trigger.
    Engine::Vector3 TriggerPosition() const;
    // The player that entered, none before.
    Quarro::Player* Player() const { return m_player.Get(); }
    TriggerEvent* Trigger() const { return m_trigger.Get(); }
    Engine::VirtualCameraBase* FinishCam() const { return m_finishCam.Get(); }

    // Raises the finish listeners and hides the finish screen.
    virtual void PlayEndAnimation();
    virtual void OnPlayerTrigger(Engine::Collider& other);
    void Awake() override;

protected:
    void SetPlayer(Quarro::Player* player) { m_player = player; }
    // The steps every line takes when something crosses: only a player on the "Player" layer is taken; the
    // finish camera is aimed at its model and the trigger listeners are raised. None for anything else.
    Quarro::Player* ReceivePlayer(Engine::Collider& other);
    // The menu manager's finish screen; none without a menu manager.
    static ::Menus::FinishMenu* FinishScreen();

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::VirtualCameraBase> m_finishCam;
    Engine::Ref<TriggerEvent> m_trigger;
    Engine::ListenerList<> m_onTriggerEvent;
    Engine::Ref<Quarro::Player> m_player;
    Engine::ListenerList<> m_onFinishEvent;
    Engine::Ref<Engine::Animator> m_endAnimator;
    // The finish camera's offsets as the scene set them, for an ungrown runner.
    struct Framing {
        Engine::Vector3 followOffset;
        Engine::Vector3 trackedObjectOffset;
    };
    std::optional<Framing> m_framing;
};

}  // namespace Quarro
