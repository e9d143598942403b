#pragma once
// The lose screen. What the level flow needs of it so far: the listeners of its restart button.
#include <functional>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"

namespace Menus {

class LoseMenu : public Engine::Component {
public:
    void AddOnRestartButtonListener(std::function<void()> action) { m_restartButtonClick.Add(std::move(action)); }
    // What a click on the restart button raises.
    const Engine::CallbackList<>& RestartButtonClick() const { return m_restartButtonClick; }

private:
    Engine::CallbackList<> m_restartButtonClick;
};

}  // namespace Menus
