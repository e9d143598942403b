/*
 * Records one swipe from Start to End, where angle, length and then direction are worked out from
 * the two points.
 */
#include "VantorTools/TouchInput/SwipeInfo.h"

#include <glm/geometric.hpp>

#include "engine/Math/Vector.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::TouchInput {

void SwipeInfo::Start(int fingerId, Engine::Vector2 pos) {
    cancelled = false;
    started = true;
    ended = false;
    id = fingerId;
    start = pos;
}

void SwipeInfo::End(Engine::Vector2 pos) {
    // The cancelled flag is left alone: a swipe that timed out stays cancelled after its release,
    // and the manager checks that before raising the event.
    started = false;
    ended = true;
    end = pos;
    angle = Angle();
    length = Length();
    direction = DirectionOf(angle);
}

void SwipeInfo::Cancel() {
    started = false;
    ended = false;
    cancelled = true;
    angle = 0.0f;
    start = end = Engine::Vector2(0.0f, 0.0f);
}

float SwipeInfo::Angle() const {
    const Engine::Vector2 move = end - start;
    const float fromUp = Engine::Angle(Engine::Vector3(0.0f, 1.0f, 0.0f), Engine::Vector3(move, 0.0f));
    // A move straight left measures 90 from up and becomes 270.
    return end.x < start.x ? 360.0f - fromUp : fromUp;
}

float SwipeInfo::Length() const { return glm::distance(start, end); }

SwipeInfo::Direction SwipeInfo::DirectionOf(float angleDegrees) {
    // UP spans the wrap at 0, so 350 and 10 both match; exactly 45 is RIGHT.
    if (angleDegrees >= 315.0f || angleDegrees < 45.0f) return Direction::UP;
    if (angleDegrees < 135.0f) return Direction::RIGHT;
    if (angleDegrees < 225.0f) return Direction::DOWN;
    return Direction::LEFT;
}

}  // namespace VantorTools::TouchInput

ENGINE_REGISTER_ENUM(VantorTools::TouchInput::SwipeInfo::Direction, {"UP", 0}, {"RIGHT", 1}, {"DOWN", 2}, {"LEFT", 3})
