/*
 * Keeps a list of options with one chosen index, mirrors the chosen text in a caption, and builds
 * a pop-up list from scratch at each opening. Show puts a transparent full-canvas blocker under
 * the list and makes one button per option; a click on a button goes through Choose, a click on
 * the blocker straight to Hide. Hide destroys what Show made but merely deactivates a template,
 * which is reused. m_expanded pairs the two, so repeated calls to either do nothing.
 */
#include "engine/UI/Dropdown.h"

#include <algorithm>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

// Accepts a reference that is empty or whose object is already going away, and leaves it empty, so
// Hide can call it whether or not a list was made.
void DestroyMade(Ref<SceneObject>& object) {
    if (SceneObject* made = object.Get(); made && !made->IsDestroyPending()) {
        made->SetActive(false);  // gone from the screen and from pointers now; freed at the end of the frame
        Destroy(*made);
    }
    object.Reset();
}

// Over the rest of its canvas.
void DrawOnTop(SceneObject& object, const Canvas& root) {
    // Components already there are reused: a template comes through here at every opening and must
    // not gather a second canvas or raycaster.
    Canvas* canvas = object.GetComponent<Canvas>();
    if (!canvas) canvas = &object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    // Blocker and list both get this order, one above the root canvas, so between the two the
    // hierarchy decides: the list has to come later to receive the clicks on its rows.
    canvas->SetSortingOrder(root.SortingOrder() + 1);
    if (!object.GetComponent<GraphicRaycaster>()) object.AddComponent<GraphicRaycaster>();
}

}  // namespace

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // The template is only a holder for the open list, so it stays hidden until Show activates it.
    if (RectTransform* list = m_template.Get()) list->Owner().SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // Closing here keeps the blocker, which lives under the root canvas and not under this object,
    // from outliving the drop-down on screen.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) m_options.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs a lower bound no greater than the upper, which would be -1 here.
    m_value = m_options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int before = m_value;
    SetValueWithoutNotify(value);
    // The comparison uses the clamped value: with the last of three options chosen, SetValue(9)
    // lands on 2 again and raises nothing.
    if (m_value != before) m_onValueChanged.Invoke(m_value);
}

void Dropdown::SetCaptionText(Label* label) {
    m_captionText = label;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Label* caption = m_captionText.Get();
    if (!caption) return;
    // An index outside the options, as with an empty list, gives an empty caption instead of
    // reading past the end.
    caption->SetText(m_value >= 0 && m_value < static_cast<int>(m_options.size())
                         ? m_options[static_cast<std::size_t>(m_value)].text
                         : std::string());
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (m_expanded) Hide();
    else Show();
}

std::vector<SceneObject*> Dropdown::Items() const {
    std::vector<SceneObject*> items;
    for (const Ref<SceneObject>& item : m_items) {
        // Rows destroyed by someone else are skipped, so the result can be shorter than the
        // options.
        if (SceneObject* object = item.Get()) items.push_back(object);
    }
    return items;
}

SceneObject& Dropdown::MakeItem(RectTransform& list, int index) {
    const DropdownOption& option = m_options[static_cast<std::size_t>(index)];
    SceneObject& item = SceneObject::Create("Item " + std::to_string(index) + ": " + option.text, &list);
    RectTransform& rect = item.UseTransform<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, m_itemHeight});
    // Rows hang from the top edge of the list: at a height of 100, the row with index 2 starts 200
    // below it.
    rect.SetAnchoredPosition({0.0f, -m_itemHeight * static_cast<float>(index)});
    Image& background = item.AddComponent<Image>();
    background.SetColor(index == m_value ? Color(0.85f, 0.85f, 0.85f) : Color::White());
    Button& button = item.AddComponent<Button>();
    button.OnClick().AddListener([this, index]() { Choose(index); }, this);

    // Running left edge of the free space. At a row height of 100 it starts at 10; an 80 wide icon
    // is placed at x = 50 and moves the edge to 100, where the label then begins. Without an icon
    // the label begins at 10.
    float left = 0.1f * m_itemHeight;
    if (Sprite* sprite = option.image.Get()) {
        SceneObject& icon = SceneObject::Create("Image", &rect);
        RectTransform& iconRect = icon.UseTransform<RectTransform>();
        iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        iconRect.SetSizeDelta({m_itemHeight * 0.8f, m_itemHeight * 0.8f});
        iconRect.SetAnchoredPosition({left + m_itemHeight * 0.4f, 0.0f});
        Image& image = icon.AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetPreserveAspect(true);
        // The icon, like the label below, lets pointers through to the background image of the
        // row's button.
        image.SetRaycastTarget(false);
        left += m_itemHeight * 0.9f;
    }
    SceneObject& text = SceneObject::Create("Label", &rect);
    RectTransform& textRect = text.UseTransform<RectTransform>();
    textRect.Stretch();
    textRect.SetOffsetMin({left, 0.0f});
    textRect.SetOffsetMax({-0.1f * m_itemHeight, 0.0f});
    Label& label = text.AddComponent<Label>();
    label.SetText(option.text);
    label.SetColor(Color(0.1f, 0.1f, 0.1f));
    label.SetFontSize(m_itemHeight * 0.45f);
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetRaycastTarget(false);
    return item;
}

void Dropdown::Show() {
    if (m_expanded || !IsActiveAndEnabled() || !IsInteractable()) return;
    const Canvas* own = Owner().GetComponentInParent<Canvas>();
    if (!own) return;
    const Canvas& root = own->RootCanvas();
    // The root canvas is used, not the nearest one, so that the blocker covers the whole canvas
    // even when the drop-down sits in a nested one.
    Transform& canvasTransform = root.GetTransform();
    m_expanded = true;

    SceneObject& blocker = SceneObject::Create("Dropdown Blocker", &canvasTransform);
    blocker.UseTransform<RectTransform>().Stretch();
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<Button>().OnClick().AddListener([this]() { Hide(); }, this);
    DrawOnTop(blocker, root);
    m_blocker = &blocker;

    const float height = m_itemHeight * static_cast<float>(m_options.size());
    RectTransform* list = m_template.Get();
    if (list) {
        list->Owner().SetActive(true);
        // Moves the template behind its siblings in the hierarchy, and so in front of them on
        // screen, the blocker included when they share a parent.
        list->GetTransform().SetAsLastSibling();
    } else {
        SceneObject& made = SceneObject::Create("Dropdown List", &canvasTransform);
        list = &made.UseTransform<RectTransform>();
        // With the pivot at the top left, placing the list at the drop-down's bottom-left corner
        // makes it hang below, as wide as the drop-down.
        list->SetPivot({0.0f, 1.0f});
        const RectTransform& self = GetRectTransform();
        const Vector3 bottomLeft = self.GetWorldCorners()[0];
        const Vector3 local = canvasTransform.InverseTransformPoint(bottomLeft);
        list->SetSizeDelta({self.Size().x, height});
        list->SetAnchoredPosition({local.x, local.y});
        made.AddComponent<Image>().SetColor(Color(0.2f, 0.2f, 0.2f));
        // Set only for a list made here, so Hide destroys that one and never the template.
        m_list = &made;
    }
    DrawOnTop(list->Owner(), root);
    for (int i = 0; i < static_cast<int>(m_options.size()); ++i) m_items.emplace_back(&MakeItem(*list, i));
}

void Dropdown::Hide() {
    if (!m_expanded) return;
    // Cleared first, so that a call back into Hide during the teardown returns at once.
    m_expanded = false;
    for (Ref<SceneObject>& item : m_items) DestroyMade(item);
    m_items.clear();
    DestroyMade(m_blocker);
    DestroyMade(m_list);
    if (RectTransform* list = m_template.Get()) list->Owner().SetActive(false);
}

void Dropdown::Choose(int index) {
    // Listeners of the value change run while the list is still open; if one of them closes it,
    // the Hide below does nothing. The clicked row is destroyed from within its own click, which
    // works because freeing waits for the end of the frame.
    SetValue(index);
    Hide();
}

}  // namespace Engine

ENGINE_REGISTER(Engine::DropdownOption) {
    type.Field("text", &Engine::DropdownOption::text);
    type.Field("image", &Engine::DropdownOption::image);
}

ENGINE_REGISTER(Engine::Dropdown) {
    type.Base<Engine::Selectable>();
    type.Field("m_options", &Engine::Dropdown::m_options);
    type.Field("m_value", &Engine::Dropdown::m_value);
    type.Field("m_captionText", &Engine::Dropdown::m_captionText);
    type.Field("m_template", &Engine::Dropdown::m_template);
    type.Field("m_itemHeight", &Engine::Dropdown::m_itemHeight);
    type.Field("m_onValueChanged", &Engine::Dropdown::m_onValueChanged);
    type.Method("SetValue", &Engine::Dropdown::SetValue, {"value"});
    type.Method("Show", &Engine::Dropdown::Show);
    type.Method("Hide", &Engine::Dropdown::Hide);
}
