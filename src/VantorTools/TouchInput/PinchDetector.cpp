/*
 * Turns a frame with exactly two touches into a pinch distance, a turn angle and the change in
 * each, left in static fields for the caller. Previous positions are rebuilt from each touch's
 * delta, so no state is carried between frames.
 */
#include "VantorTools/TouchInput/PinchDetector.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Core/RuntimeInitialize.h"
#include "engine/Input/Input.h"
#include "engine/Math/Mathf.h"

namespace VantorTools::TouchInput {

namespace {
[[maybe_unused]] const bool g_pinchResetsWithEachRuntime = Engine::RuntimeInitialize::Register(
    Engine::InitializePhase::RuntimeStart, 0, [] { PinchDetector::ResetResults(); });
}  // namespace

void PinchDetector::ResetResults() { pinchDistanceDelta = pinchDistance = turnAngleDelta = turnAngle = 0.0f; }

void PinchDetector::CalculatePinch() {
    // Clearing first means that both early returns below report no pinch instead of the last
    // frame's.
    ResetResults();

    const std::vector<Engine::Touch>& touches = Engine::Input::Touches();
    if (touches.size() != 2) return;
    const Engine::Touch& first = touches[0];
    const Engine::Touch& second = touches[1];
    if (first.phase != Engine::TouchPhase::Moved && second.phase != Engine::TouchPhase::Moved) return;

    const Engine::Vector2 p1 = first.position;
    const Engine::Vector2 p2 = second.position;
    const Engine::Vector2 before1 = p1 - first.deltaPosition;
    const Engine::Vector2 before2 = p2 - second.deltaPosition;

    pinchDistance = glm::distance(p1, p2);
    pinchDistanceDelta = pinchDistance - glm::distance(before1, before2);
    // Fingers 200 apart now and 200.05 before give -0.05, under the 0.1 threshold, so both
    // distances become zero.
    if (!(std::abs(pinchDistanceDelta) > minPinchDistance)) pinchDistance = pinchDistanceDelta = 0.0f;

    turnAngle = Angle(p1, p2);
    // Takes the short way round: from 359 to 1 degree is +2, not -358.
    turnAngleDelta = Engine::Mathf::DeltaAngle(Angle(before1, before2), turnAngle);
    if (std::abs(turnAngleDelta) > minTurnAngle) {
        turnAngleDelta *= pinchTurnRatio;
    } else {
        turnAngleDelta = turnAngle = 0.0f;
    }
}

float PinchDetector::Angle(Engine::Vector2 pos1, Engine::Vector2 pos2) {
    const Engine::Vector2 from = pos2 - pos1;
    const float a = Engine::Angle(Engine::Vector3(from, 0.0f), Engine::Vector3(1.0f, 0.0f, 0.0f));
    // The angle between vectors is unsigned, so downward directions are mirrored: straight down
    // measures 90 and becomes 270.
    return from.y < 0.0f ? 360.0f - a : a;
}

}  // namespace VantorTools::TouchInput
