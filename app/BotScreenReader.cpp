/*
 * Finds a button the bot can press now by raycasting the UI at screen pixels. PressableButton
 * tries the finish, win and lose menus in that order, and TouchPoint picks a pixel on the button
 * that Reaches confirms. Nothing is kept between calls, so an answer holds only for the UI as it
 * stands at that moment.
 */
#include "BotScreenReader.h"

#include "Menus/FinishMenu.h"
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Core/SceneObject.h"
#include "engine/Math/Rect.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"

namespace Quarro::App {

std::optional<Engine::Vector2> BotScreenReader::ScreenPoint(const Engine::Button& button) {
    const Engine::Canvas* canvas = button.Owner().GetComponentInParent<Engine::Canvas>();
    const Engine::RectTransform* rect = Engine::RectTransform::Of(&button.GetTransform());
    if (!canvas || !canvas->IsScreenSpace() || !rect) return std::nullopt;
    // A screen-space canvas is laid over the screen in pixels, bottom-left origin, as touches are.
    return rect->WorldRect().center();
}

std::optional<Engine::Vector2> BotScreenReader::TouchPoint(const Engine::Button& button) {
    const std::optional<Engine::Vector2> centre = ScreenPoint(button);
    // Past this line the button is known to have a RectTransform, which is why the lookup below is
    // dereferenced without a check.
    if (!centre) return std::nullopt;
    if (Reaches(*centre, button)) return centre;
    // Something drawn over the middle (a label on a full-screen target): a finger goes elsewhere on it.
    const Engine::Rect rect = Engine::RectTransform::Of(&button.GetTransform())->WorldRect();
    // Fractions of width and height: on a 400x200 rect at (100, 50) the tries are (300, 100),
    // (300, 200), (200, 150) and (400, 150).
    for (const Engine::Vector2 fraction : {Engine::Vector2(0.5f, 0.25f), Engine::Vector2(0.5f, 0.75f),
                                           Engine::Vector2(0.25f, 0.5f), Engine::Vector2(0.75f, 0.5f)}) {
        const Engine::Vector2 point{rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y};
        if (Reaches(point, button)) return point;
    }
    return std::nullopt;
}

bool BotScreenReader::Reaches(Engine::Vector2 point, const Engine::Button& button) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!events) return false;
    Engine::SceneObject* hit = events->RaycastTop(point);
    // Compared by address: a click handler found on another object means the press would go there,
    // not to this button.
    return hit && Engine::EventSystem::FindHandler<Engine::IPointerClickHandler>(hit) == &button.Owner();
}

bool BotScreenReader::IsClear(Engine::Vector2 point) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    // With no event system there is no UI to hit, so the point counts as clear; Reaches answers
    // false in the same case.
    return !events || events->RaycastTop(point) == nullptr;
}

std::optional<BotScreenReader::Press> BotScreenReader::PressableButton() {
    const VantorTools::Menus::MenuManager* menus = VantorTools::Menus::MenuManager::Instance();
    if (!menus) return std::nullopt;
    using State = VantorTools::Menus::Menu::States;
    const auto pressable = [](const VantorTools::Menus::Menu* menu, const Engine::Button* button,
                              Screen screen) -> std::optional<Press> {
        // A menu in another state than Shown offers nothing, even if its button is already active.
        if (!menu || !button || menu->State() != State::Shown) return std::nullopt;
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
        const std::optional<Engine::Vector2> point = TouchPoint(*button);
        if (!point) return std::nullopt;
        return Press{screen, *point, button->InstanceId()};
    };
    const auto* finish = menus->GetMenu<::Menus::FinishMenu>();
    // A missing menu passes a null button on, which the lambda rejects. The first match returns,
    // so finish beats win and win beats lose.
    if (auto press = pressable(finish, finish ? finish->TapButton() : nullptr, Screen::Finish)) return press;
    const auto* win = menus->GetMenu<::Menus::WinMenu>();
    if (auto press = pressable(win, win ? win->NextButton() : nullptr, Screen::Win)) return press;
    const auto* lose = menus->GetMenu<::Menus::LoseMenu>();
    if (auto press = pressable(lose, lose ? lose->RestartButton() : nullptr, Screen::Lose)) return press;
    return std::nullopt;
}

}  // namespace Quarro::App
