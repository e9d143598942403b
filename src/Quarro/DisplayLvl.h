#pragma once
// A level indicator in the world: coloured by danger, and faded out when it is too far ahead of the camera
// or too close to it along the course. Faded out altogether, its canvas is switched off so that the UI pass
// skips it: a course holds hundreds of them and only those near the runner show.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Color.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

namespace Quarro {

class DisplayLvl : public Engine::Component {
public:
    void SetColor(bool isDanger);
    // Neither good nor dangerous: what an item that changes nothing shows.
    void SetNeutral() { ColorImages(neutralColor); }
    // The alpha for a distance along the course from the camera.
    float AlphaAt(float distance) const;

    void Start() override;
    void Update() override;

    Engine::Color goodColor = Engine::Color::White();
    Engine::Color dangerColor = Engine::Color::White();
    Engine::Color neutralColor{0.55f, 0.58f, 0.64f, 1.0f};

private:
    ENGINE_REFLECTABLE();

    void ColorImages(const Engine::Color& color);

    float m_farDistance = 0.0f;
    float m_nearDistance = 0.0f;
    float m_fadeInterpolation = 0.0f;
    std::vector<Engine::Ref<Engine::Image>> m_coloredImages;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::Ref<Engine::Transform> m_cameraTransform;
    Engine::Ref<Engine::Canvas> m_canvas;  // the canvas group's own canvas, when it has one
    bool m_hidden = false;                 // faded out altogether at the last update
    bool m_placed = false;                 // updated once
};

}  // namespace Quarro
