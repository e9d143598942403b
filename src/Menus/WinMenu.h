#pragma once
// The win screen. What the level flow needs of it so far: the listeners of its next button.
#include <functional>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"

namespace Menus {

class WinMenu : public Engine::Component {
public:
    void AddOnNextButtonListener(std::function<void()> action) { m_nextButtonClick.Add(std::move(action)); }
    // What a click on the next button raises.
    const Engine::CallbackList<>& NextButtonClick() const { return m_nextButtonClick; }

private:
    Engine::CallbackList<> m_nextButtonClick;
};

}  // namespace Menus
