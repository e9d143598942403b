#pragma once
// A level indicator in the world: coloured by danger, and faded out when it is too far ahead of the camera
// or too close to it along the course.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Color.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

namespace Quarro {

class DisplayLvl : public Engine::Component {
public:
    void SetColor(bool isDanger);
    // The alpha for a distance along the course from the camera.
    float AlphaAt(float distance) const;

    void Start() override;
    void Update() override;

    Engine::Color goodColor = Engine::Color::White();
    Engine::Color dangerColor = Engine::Color::White();

private:
    ENGINE_REFLECTABLE();

    void ColorImages(const Engine::Color& color);

    float m_farDistance = 0.0f;
    float m_nearDistance = 0.0f;
    float m_fadeInterpolation = 0.0f;
    std::vector<Engine::Ref<Engine::Image>> m_coloredImages;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::Ref<Engine::Transform> m_cameraTransform;
};

}  // namespace Quarro
