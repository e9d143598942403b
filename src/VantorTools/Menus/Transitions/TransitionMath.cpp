/*
 * Works out where a channel stands at a given time and writes the result to the body. The setters
 * skip a body that lacks the part they need, so a channel can run on it without effect.
 */
#include "VantorTools/Menus/Transitions/TransitionMath.h"

#include "VantorTools/Menus/Body.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Mathf.h"

namespace VantorTools::Menus::Transitions {

float TransitionMath::Progress(double elapsed, float duration, const Engine::AnimationCurve& curve) {
    // A duration of zero or less counts as finished, which also avoids the division.
    const float t = duration > 0.0f ? static_cast<float>(elapsed / duration) : 1.0f;
    return curve.HasKeys() ? curve.Evaluate(t) : t;
}

TransitionMath::Phase TransitionMath::ChannelAt(double now, double channelStart, float duration,
                                                const Engine::AnimationCurve& curve, float& t) {
    // `t` is written only for Running, so callers must not read it otherwise. With a start of 0.1
    // and a duration of 0.3, a `now` of 0.25 gives 0.5 before the curve.
    if (!Reached(now, channelStart)) return Phase::Waiting;
    if (Reached(now, channelStart + duration)) return Phase::Ended;
    t = Progress(now - channelStart, duration, curve);
    return Phase::Running;
}

float TransitionMath::LerpClamped(float a, float b, float t) { return Engine::Mathf::Lerp(a, b, t); }

Engine::Vector2 TransitionMath::InBodySizes(const Engine::Vector2& position, const Body& body) {
    const Engine::RectTransform* rect = body.RectTransform();
    // Without a rectangle the size counts as zero, so the result is the origin.
    const Engine::Vector2 size = rect ? rect->Size() : Engine::Vector2{0.0f, 0.0f};
    return {position.x * size.x, position.y * size.y};
}

void TransitionMath::SetAlpha(Body& body, float alpha) {
    if (Engine::CanvasGroup* group = body.CanvasGroup()) group->SetAlpha(alpha);
}

void TransitionMath::SetAnchoredPosition(Body& body, const Engine::Vector2& position) {
    // The depth is written as 0 each time, replacing one set before.
    if (Engine::RectTransform* rect = body.RectTransform()) rect->SetAnchoredPosition3D({position.x, position.y, 0.0f});
}

void TransitionMath::SetLocalScale(Body& body, const Engine::Vector3& scale) {
    body.GetTransform().SetLocalScale(scale);
}

}  // namespace VantorTools::Menus::Transitions
