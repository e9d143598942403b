/*
 * Fades a level display by its distance from the camera along x and tints its images. Start
 * resolves the canvas and the camera, and Update turns the distance into an alpha through AlphaAt.
 * The flags m_hidden and m_placed remember the last result, so that the canvas is switched only at
 * the first update or on a change.
 */
#include "Quarro/DisplayLvl.h"

#include <cmath>

#include "engine/Cameras/Camera.h"
#include "engine/Math/Mathf.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void DisplayLvl::SetColor(bool isDanger) { ColorImages(isDanger ? dangerColor : goodColor); }

void DisplayLvl::ColorImages(const Engine::Color& color) {
    for (const Engine::Ref<Engine::Image>& image : m_coloredImages) {
        if (Engine::Image* target = image.Get()) target->SetColor(color);
    }
}

float DisplayLvl::AlphaAt(float distance) const {
    const float band = m_fadeInterpolation;
    // Without a band the fade is a cut: a zero width would divide by zero.
    if (distance > m_farDistance) {
        // With a far distance of 20 and a band of 4, distance 21 gives (24 - 21) / 4 = 0.75, and
        // from 24 on the alpha is 0.
        return band > 0.0f ? Engine::Mathf::Clamp01((m_farDistance + band - distance) / band) : 0.0f;
    }
    if (distance < m_nearDistance) {
        // The near fade lies below the near distance: with near 5 and a band of 2, distance 4
        // gives (4 - 3) / 2 = 0.5, and at 3 or less the alpha is 0.
        return band > 0.0f ? Engine::Mathf::Clamp01((distance - (m_nearDistance - band)) / band) : 0.0f;
    }
    return 1.0f;
}

void DisplayLvl::Start() {
    if (const Engine::CanvasGroup* group = m_canvasGroup.Get())
        m_canvas = group->Owner().GetComponent<Engine::Canvas>();
    if (m_cameraTransform) return;
    if (Engine::Camera* camera = Engine::Camera::Main()) m_cameraTransform = &camera->GetTransform();
}

void DisplayLvl::Update() {
    const Engine::Transform* camera = m_cameraTransform.Get();
    if (!camera) return;
    // The absolute value makes displays behind the camera fade like those ahead.
    const float alpha = AlphaAt(std::abs(GetTransform().Position().x - camera->Position().x));
    const bool hidden = alpha <= 0.0f;
    // Still out of view: nothing of it needs touching, and most of a course's displays are.
    if (hidden && m_hidden) return;
    Engine::CanvasGroup* group = m_canvasGroup.Get();
    if (!group) return;
    group->SetAlpha(alpha);
    // m_hidden starts false, so without m_placed a display in view at its first update would not
    // get its canvas enabled.
    if (hidden != m_hidden || !m_placed) {
        if (Engine::Canvas* canvas = m_canvas.Get()) canvas->SetEnabled(!hidden);
    }
    m_hidden = hidden;
    m_placed = true;
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::DisplayLvl) {
    using D = Quarro::DisplayLvl;
    type.Field("m_farDistance", &D::m_farDistance);
    type.Field("m_nearDistance", &D::m_nearDistance);
    type.Field("m_fadeInterpolation", &D::m_fadeInterpolation);
    type.Field("goodColor", &D::goodColor);
    type.Field("dangerColor", &D::dangerColor);
    type.Field("neutralColor", &D::neutralColor);
    type.Field("m_coloredImages", &D::m_coloredImages);
    type.Field("m_canvasGroup", &D::m_canvasGroup);
    type.Field("m_cameraTransform", &D::m_cameraTransform);
    type.Method("SetColor", &D::SetColor, {"isDanger"});
}
